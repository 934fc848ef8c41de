// The comment of the current node as the comment view shows and edits it: coordinates replaced
// by the labels on those points, letters for the points a comment names, and an edited text
// written back into the node it was shown for.
#include <optional>

#include "board/GoBoard.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/CommentText.h"
#include "game/GameChangeScope.h"
#include "game/GameFigure.h"
#include "game/GameRecord.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// Blank, tab and line ends trimmed at the ends of a part of a combined root comment.
bool IsTrimmed(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void TrimEnd(String8& text) {
    int n = text.Length();
    while (n > 0 && IsTrimmed(text[n - 1])) --n;
    (void)text.Truncate(n);
}

void TrimStart(String8& text) {
    int n = 0;
    while (n < text.Length() && IsTrimmed(text[n])) ++n;
    (void)text.Delete(0, n);
}

String8 TextOf(const Node* node, PropID id) {
    String8 text;
    (void)Node::GetText(node, id, text);
    return text;
}

// The comment phrase's sentence starts: index 0, or after one of ".!?" and a blank.
bool IsSentenceStart(const String8& text, int i) {
    if (i == 0) return true;
    if (i < 2) return false;
    const char blank = text[i - 1];
    const char stop = text[i - 2];
    return (blank == '\t' || blank == '\v' || blank == '\f' || blank == ' ') &&
           (stop == '!' || stop == '.' || stop == '?');
}

}  // namespace

void GameRecord::ScanCommentCoordinates(const String8& text, List* points, String8* out) const {
    if (out != nullptr) out->Clear();
    const int size = ReplayBoard().size;
    const bool bRow = Options::GetInt(kOptCommentCleanupBRow) != 0;
    const int n = text.Length();
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && !IsCommentSeparator(static_cast<unsigned char>(text[i]))) continue;
        const int point = CommentWordPoint(text.Text() + start, i - start, size, bRow);
        if (point != 0) {
            if (points != nullptr && !points->Contains(point)) points->Append(point);
            if (out != nullptr) {
                String8 label;
                if (m_view.LabelTextAt(point, label)) {
                    (void)label.RemoveChar('?');
                    (void)label.RemoveChar('!');
                    out->Append(label);
                }
            }
        } else if (out != nullptr) {
            out->AppendBytes(text.Text() + start, i - start);
        }
        if (out != nullptr && i < n) out->AppendChar(text[i]);
        start = i + 1;
    }
}

void GameRecord::CommentPoints(List& points) const {
    points.Clear();
    if (Options::GetInt(kOptCommentCleanup) == 0 || m_current == nullptr) return;
    String8 text;
    if (Node::GetText(m_current, prop::comment, text) && !text.IsEmpty())
        ScanCommentCoordinates(text, &points, nullptr);
}

void GameRecord::LetterCommentPoints(const List& points) {
    for (ListIterator it(points); it; ++it) {
        const int p = int(*it);
        if (p < 1 || p >= kNumPointSlots || !m_view.labels[p].IsEmpty()) continue;
        m_view.SetLabel(p, String8(m_view.NextFreeLetter(true)));
    }
}

void GameRecord::CommentDisplayText(Node* node, String8& text) {
    text = TextOf(node, prop::comment);
    if (text.IsEmpty()) return;
    if (Options::GetInt(kOptCommentCleanup) != 0) {
        UpdateView();
        String8 shown;
        ScanCommentCoordinates(text, nullptr, &shown);
        text = shown;
    }
    if (Options::GetInt(kOptCommentTranslate) != 0) TranslateComment(text);
    if (Options::GetInt(kOptCommentTypography) != 0) (void)text.ApplyTypography(CurrentLanguage());
}

bool GameRecord::StoreCommentText(String8& text, bool& changed, bool raw, bool figureComment) {
    const String8 given = text;
    changed = false;
    if (m_commentNode != nullptr && m_commentRaw) {
        Node* node = m_commentNode;
        // One bracket around every change of this store, opened at the first one: an
        // unchanged text sends no notice.
        std::optional<GameChangeScope> scope;
        const auto willChange = [&] {
            changed = true;
            if (!scope) scope.emplace(Node::Root(node));
        };
        String8 comment = text;
        const String8& separator = Translate(kStrGameCommentLine);
        const int at = Node::IsRoot(node) && !separator.IsEmpty() ? text.FindText(separator.Text()) : -1;
        if (at >= 0) {
            String8 gameComment;
            if (at > 0) (void)text.SubString(0, at - 1, gameComment);
            TrimEnd(gameComment);
            (void)text.RestFrom(at + separator.Length(), comment);
            TrimStart(comment);
            if (gameComment != TextOf(node, prop::gameComment)) {
                willChange();
                Node::SetText(node, prop::gameComment, gameComment);
            }
        }
        String8 old;
        const bool had = Node::GetText(node, prop::comment, old);
        if (had && comment.IsEmpty()) {
            if (!old.IsEmpty()) willChange();
            (void)Node::DeleteProp(node, prop::comment);
        } else if (had && comment != old) {
            willChange();
            Node::SetText(node, prop::comment, comment);
            if (Property* c = Node::Get(node, prop::comment)) {
                c->SetFlagByte(c->FlagByte() | Property::kUserFlag);
                Node::AddMarks(node, kNodeUserChanged);
            }
        } else if (!had && !comment.IsEmpty()) {
            willChange();
            Node::SetText(node, prop::comment, comment);
        }
    }

    Node* c = m_current;
    text.Clear();
    if (c != nullptr) {
        if (raw) {
            text = TextOf(c, prop::comment);
        } else {
            Node* shown = c;
            if (figureComment && Node::HasProp(c, prop::figure) &&
                (FigureFlagsAndPrintMode(c, nullptr) & figflag::kEndMarkup) != 0)
                shown = FigureEndNode(c);
            CommentDisplayText(shown, text);
        }
        const String8 gameComment = Node::IsRoot(c) ? TextOf(c, prop::gameComment) : String8();
        if (!gameComment.IsEmpty()) {
            if ((Node::FlagsOf(c) & kNodeLoaded) != 0 && !raw) {
                text = gameComment;
            } else {
                String8 joined = gameComment;
                joined.Append("\r\n\r\n");
                joined.Append(Translate(kStrGameCommentLine));
                joined.Append("\r\n\r\n");
                joined.Append(text);
                text = joined;
            }
        }
    }
    m_commentNode = c;
    m_commentRaw = raw;
    return text != given;
}

void GameRecord::SetCommentFromText(int stringId) {
    ForgetCommentNode();
    if (m_current == nullptr) return;
    String8 text = Translate(stringId);
    const bool black = ReplayBoard().toPlay != White;
    for (int i = 0; i < text.Length(); ++i) {
        if (text[i] != '^') continue;
        const char next = i + 1 < text.Length() ? text[i + 1] : '\0';
        if (next == 'B' || next == 'W' || next == 'b' || next == 'w') continue;
        const bool upper = IsSentenceStart(text, i);
        const char letter = black ? (upper ? 'B' : 'b') : (upper ? 'W' : 'w');
        text.InsertChar(i + 1, letter);
        ++i;
    }
    GameChangeScope scope(Node::Root(m_current));
    Node::SetText(m_current, prop::comment, text);
}
