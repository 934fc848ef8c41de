// GameComments: comment lines of game records as book paragraphs, captions and choices.
#include "book/GameComments.h"

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "book/FigureMarks.h"
#include "book/FlowBook.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "foundation/List.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

constexpr const char* kWordJoiner = "\xE2\x81\xA0";
constexpr const char* kLeftQuote = "\xE2\x80\x9C";   // “
constexpr const char* kRightQuote = "\xE2\x80\x9D";  // ”

bool IsLineSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The bytes of text from first to its end.
String8 Rest(const String8& text, int first) {
    String8 out;
    if (first < text.Length()) out.AssignBytes(text.Text() + first, text.Length() - first);
    return out;
}

// The bytes of text in first..end (end excluded).
String8 Slice(const String8& text, int first, int end) {
    String8 out;
    if (end > first) out.AssignBytes(text.Text() + first, end - first);
    return out;
}

// Index of the first occurrence of needle at or after from; -1 when none.
int FindFrom(const String8& text, const char* needle, int from) {
    const std::string_view bytes(text.Text(), size_t(text.Length()));
    const size_t found = bytes.find(needle, size_t(std::max(from, 0)));
    return found == std::string_view::npos ? -1 : int(found);
}

// In place: a line may be a whole comment of hundreds of megabytes.
void TrimLineSpace(String8& line) {
    int first = 0;
    int end = line.Length();
    while (first < end && IsLineSpace(line[first])) ++first;
    while (end > first && IsLineSpace(line[end - 1])) --end;
    (void)line.Truncate(end);
    (void)line.Delete(0, first);
}

// Gives flow the pending page break, if one is due.
void TakePendingBreak(bool& pendingBreak, FlowPara* para) {
    if (!pendingBreak || para == nullptr) return;
    pendingBreak = false;
    para->pageBreak = true;
}

}  // namespace

bool NextCommentLine(const String8& comment, int& position, String8& line) {
    const int length = comment.Length();
    if (position >= length) return false;
    int end = position;
    while (end < length && comment[end] != '\n') ++end;
    line.AssignBytes(comment.Text() + position, end - position);
    position = end < length ? end + 1 : end;
    int first = 0;
    int last = 0;
    int after = 0;
    if (ParseMoveRange(line, first, last, after)) (void)line.Delete(0, after);
    TrimLineSpace(line);
    line.ReplaceText("\xE2\x88\x86", "^T");  // ∆
    line.ReplaceText("\xC3\x86", "^T");      // Æ
    return true;
}

void ExpandStringRefs(String8& line) {
    if (line.FindChar('^') < 0) return;
    String8 out;
    const int length = line.Length();
    for (int i = 0; i < length;) {
        if (line[i] == '^' && i + 1 < length && textbytes::IsDigit(line[i + 1])) {
            int end = i + 1;
            int64_t id = 0;
            while (end < length && textbytes::IsDigit(line[end]) && id <= INT_MAX)
                id = id * 10 + (line[end++] - '0');
            if (id <= INT_MAX && (end >= length || !textbytes::IsDigit(line[end]))) {
                out.Append(Translate(int(id)));
                i = end;
                continue;
            }
            // Too many digits for a string id: the whole number stays as text.
            while (end < length && textbytes::IsDigit(line[end])) ++end;
            out.Append(Slice(line, i, end));
            i = end;
            continue;
        }
        out.AppendChar(line[i++]);
    }
    line.Swap(out);
}

void QuotedCaption(const String8& line, int position, String8& text) {
    text.Clear();
    const int quote = FindFrom(line, "\"", position);
    if (quote >= 0) {
        const int close = FindFrom(line, "\"", quote + 1);
        text = Slice(line, quote + 1, close >= 0 ? close : line.Length());
        return;
    }
    const int left = FindFrom(line, kLeftQuote, position);
    const int right = left >= 0 ? FindFrom(line, kRightQuote, left + 3) : -1;
    if (right >= 0) text = Slice(line, left + 3, right);
}

bool IsImageReference(const String8& line, String8& fileName, String8& caption) {
    fileName.Clear();
    caption.Clear();
    const int length = line.Length();
    if (length < 2 || line[0] != '(' || line[length - 1] != ')') return false;
    const bool quoted = line.FindChar('"') >= 0 || line.FindText(kLeftQuote) >= 0;
    const int blank = line.FindChar(' ');
    int end;
    if (blank >= 0 && quoted) {
        end = blank;
    } else {
        end = FindFrom(line, ")", 1);
    }
    fileName = Slice(line, 1, end);
    QuotedCaption(line, end, caption);
    return fileName.EndsWith(".png", true) || fileName.EndsWith(".jpg", true);
}

bool IsCaptionLine(const String8& line, String8& text) {
    const int length = line.Length();
    if (length < 2 || line[0] != '"' || line[length - 1] != '"') return false;
    text = Slice(line, 1, length - 1);
    return true;
}

bool IsHeadingLine(const String8& line, String8& text, int& level) {
    if (line.IsEmpty() || line[0] != '#') return false;
    int hashes = 0;
    while (hashes < line.Length() && line[hashes] == '#') ++hashes;
    if (hashes > 5 || hashes >= line.Length() || (line[hashes] != ' ' && line[hashes] != '\t'))
        return false;
    String8 rest = Rest(line, hashes + 1);
    if (rest.IsEmpty()) return false;
    text.Swap(rest);
    level = hashes;
    return true;
}

bool IsChoicesLine(const String8& line, String8& text) {
    const int length = line.Length();
    if (length < 2 || line[0] != '|' || line[length - 1] != '|') return false;
    text = Slice(line, 1, length - 1);
    return true;
}

void AddCommentParagraphs(const String8& comment, FlowBook* book, FlowDiagram* diagram,
                          bool& pendingBreak) {
    if (book == nullptr) return;
    bool textAdded = false;
    int position = 0;
    String8 line;
    while (NextCommentLine(comment, position, line)) {
        if (line.IsEmpty()) continue;
        ExpandStringRefs(line);
        String8 text;
        String8 caption;
        int level = 0;
        if (IsImageReference(line, text, caption)) continue;
        if (IsCaptionLine(line, text)) {
            if (diagram != nullptr) diagram->SetCaptionText(text);
            continue;
        }
        if (IsHeadingLine(line, text, level)) {
            Flow* before = diagram != nullptr && !textAdded ? diagram : nullptr;
            TakePendingBreak(pendingBreak,
                             AddBookParagraph(book, std::move(text), level, before, nullptr));
            continue;
        }
        if (IsChoicesLine(line, text)) {
            if (diagram == nullptr) continue;
            diagram->isProblem = true;
            diagram->diagram.SetChoices(text, false);
            pendingBreak = true;
            continue;
        }
        if (diagram != nullptr) {
            GoDiagram& model = diagram->diagram;
            List points;
            (void)line.FindBoardPoints(model.BoardSize(), points);
            for (ListIterator it(points); it; ++it) {
                const int point = int(*it);
                if (model.LetterAt(point) == 0) model.AddLabel(model.NextFreeLetter(), point);
            }
        }
        line.ReplaceFirst("Black: ", "**Black:** ");
        line.ReplaceFirst("White: ", "**White:** ");
        line.ReplaceFirst("Date: ", "**Date:** ");
        FlowPara* para = AddBookParagraph(book, std::move(line), 0, nullptr, diagram);
        TakePendingBreak(pendingBreak, para);
        textAdded = textAdded || para != nullptr;
    }
}

void AddNodeComment(const Node* node, FlowBook* book, FlowDiagram* diagram, bool& pendingBreak) {
    String8 holder;
    if (const String8* comment = ValidStoredText(node, prop::comment, holder))
        AddCommentParagraphs(*comment, book, diagram, pendingBreak);
}

const String8* ValidStoredText(const Node* node, int id, String8& holder) {
    holder.Clear();
    const auto* stored = dynamic_cast<const TextProperty*>(Node::Get(node, PropID(id)));
    if (stored != nullptr && id < prop::firstTag && !(Node::IsRoot(node) && RootNode::IsMember(PropID(id))) &&
        stored->Text().IsValidUTF8())
        return &stored->Text();
    if (!Node::GetText(node, PropID(id), holder)) return nullptr;
    (void)holder.ReplaceInvalidUTF8();
    return &holder;
}

FlowPara* AddBookParagraph(FlowBook* book, String8&& text, int level, Flow* before,
                           FlowGoData* diagram) {
    text.TrimRight();
    if (text.IsWhiteSpace()) return nullptr;
    return book->InsertParagraphTaking(text, level, before, diagram);
}

String8 PlainMarkupText(const String8& text) {
    String8 out;
    const int length = text.Length();
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        out.AppendChar(c);
        if (i + 1 >= length) continue;
        const char next = text[i + 1];
        const bool pair = (c == '*' || c == '_' || c == '=') && next == c;
        if (c == '^' || c == '<' || pair) out.Append(kWordJoiner);
    }
    return out;
}
