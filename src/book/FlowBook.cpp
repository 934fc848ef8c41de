// FlowBook: construction, the book information, building a book programmatically and queries.
#include "book/FlowBook.h"

#include <algorithm>
#include <cstring>

#include "book/BookAttributeType.h"
#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/BookSyntaxMessages.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowInclude.h"
#include "book/FlowPara.h"
#include "book/GoDataCursor.h"

FlowBook::FlowBook() : Flow(bookelem::book) {}

FlowBook::FlowBook(const FlowBook& other)
    : Flow(other),
      format(other.format),
      revision(other.revision),
      title(other.title),
      subtitle(other.subtitle),
      author(other.author),
      copyright(other.copyright),
      publisher(other.publisher),
      cover(other.cover),
      tags(other.tags),
      series(other.series),
      volume(other.volume),
      notesBook(other.notesBook),
      idMadeUp(other.idMadeUp),
      notesFile(other.notesFile),
      notesOf(other.notesOf),
      fullWidth(other.fullWidth),
      includeFolder(other.includeFolder),
      includedFiles(other.includedFiles),
      packagePictures(other.packagePictures),
      diagramIdCounter(other.diagramIdCounter),
      refIdCounter(other.refIdCounter) {}

FlowBook::~FlowBook() {
    // Work that waited for the chapters (a note's store) is done before the book goes.
    StopBlocksAhead();
    (void)RunWorkWaitingForChapters();
}

Flow* FlowBook::Clone() const {
    return new FlowBook(*this);
}

void FlowBook::ReadAttributes(const BookElement& source, FlowBook*) {
    const BookAttributeList& attributes = source.attributes;
    format = attributes.GetInt(bookattr::format, 0);
    revision = attributes.GetInt(bookattr::revision, 0);
    volume = attributes.GetInt(bookattr::volume, 0);
    attributes.GetLangString(bookattr::title, title);
    attributes.GetLangString(bookattr::subtitle, subtitle);
    attributes.GetLangString(bookattr::author, author);
    attributes.GetLangString(bookattr::publisher, publisher);
    attributes.GetLangString(bookattr::copyright, copyright);
    cover = attributes.GetString(bookattr::cover);
    tags = attributes.GetString(bookattr::tags);
    series = attributes.GetString(bookattr::series);
    fullWidth = attributes.GetBool(bookattr::fullWidth, false);
    notesBook = attributes.GetBool(bookattr::notes, false);
    notesOf = attributes.GetString(bookattr::file);
    if (element.id.Get().EndsWith(kNotesSuffix, true) && element.id.Length() > 6) {
        element.id.Edit().Truncate(element.id.Length() - 6);
        notesBook = true;
    }
}

void FlowBook::WriteAttributes() {
    BookAttributeList& attributes = element.attributes;
    // The reading took the first of each (of each language for the texts); a repeat left in
    // the element would take over once the first holds the default and is removed.
    for (const int type : {bookattr::format, bookattr::revision, bookattr::volume, bookattr::cover,
                           bookattr::tags, bookattr::series, bookattr::fullWidth, bookattr::notes,
                           bookattr::file}) {
        attributes.RemoveRepeats(type);
    }
    for (const int type : {bookattr::title, bookattr::subtitle, bookattr::author,
                           bookattr::publisher, bookattr::copyright}) {
        attributes.RemoveRepeats(type, true);
    }
    element.type = bookelem::book;
    attributes.SetIntOrRemove(bookattr::format, format, 0);
    attributes.SetIntOrRemove(bookattr::revision, revision, 0);
    attributes.SetIntOrRemove(bookattr::volume, volume, 0);
    attributes.SetLangString(bookattr::title, title);
    attributes.SetLangString(bookattr::subtitle, subtitle);
    attributes.SetLangString(bookattr::author, author);
    attributes.SetLangString(bookattr::publisher, publisher);
    attributes.SetLangString(bookattr::copyright, copyright);
    attributes.SetString(bookattr::cover, cover);
    attributes.SetString(bookattr::tags, tags);
    attributes.SetString(bookattr::series, series);
    attributes.SetBoolOrRemove(bookattr::fullWidth, fullWidth, false);
    attributes.SetBoolOrRemove(bookattr::notes, notesBook, false);
    attributes.SetString(bookattr::file, notesBook ? notesOf : String8());
}

FlowChapter* FlowBook::AddChapter() {
    auto* chapter = new FlowChapter();
    AddChild(chapter);
    currentChapter = chapter;
    currentGoData = nullptr;
    currentDiagram = nullptr;
    diagrams.Clear();
    return chapter;
}

FlowChapter* FlowBook::LastChapter() {
    if (!children.IsEmpty()) {
        if (auto* last = dynamic_cast<FlowChapter*>(children.Last())) return last;
    }
    return AddChapter();
}

FlowPara* FlowBook::AppendParagraph(const String8& text, int level, FlowGoData* goData) {
    return InsertParagraph(text, level, nullptr, goData);
}

FlowPara* FlowBook::InsertParagraph(const String8& text, int level, Flow* other) {
    return InsertParagraph(text, level, other, nullptr);
}

FlowPara* FlowBook::InsertParagraph(const String8& text, int level, Flow* other,
                                    FlowGoData* goData) {
    String8 copy(text);
    return InsertParagraphTaking(copy, level, other, goData);
}

FlowPara* FlowBook::InsertParagraphTaking(String8& text, int level, Flow* other,
                                          FlowGoData* goData) {
    auto* para = new FlowPara();
    para->SetLevel(level);
    para->element.type = FlowPara::ElementTypeOfLevel(para->level);
    para->text.Swap(text);
    para->diagram = goData;
    LastChapter()->InsertFlowBefore(other, para);
    para->UpdateRuns(para->GetLanguages());
    return para;
}

FlowImage* FlowBook::AppendImage() {
    auto* image = new FlowImage();
    LastChapter()->AddFlow(image);
    return image;
}

void FlowBook::SetCurrentGoData(FlowGoData* flow) {
    currentGoData = flow;
    diagrams.Clear();
}

void FlowBook::SetCurrentDiagram(FlowDiagram* flow) {
    currentDiagram = flow;
    if (flow != nullptr) diagrams.Append(flow);
}

void FlowBook::NextRefId(String8& out) {
    out = "r";
    out.AppendInt(refIdCounter++);
}

namespace {

// The key of an id within one chapter.
std::string ChapterKey(const FlowChapter* chapter, const String8& id) {
    std::string key(reinterpret_cast<const char*>(&chapter), sizeof chapter);
    key.append(id.Text(), size_t(id.Length()));
    return key;
}

}  // namespace

void FlowBook::MakeIdIndex() {
    if (m_idsValid) return;
    m_ids.clear();
    m_chapterIds.clear();
    m_idsValid = true;
    for (ListOf<Flow>::Iterator it(children); it; ++it) IndexIds(*it);
}

Flow* FlowBook::FindFlowById(const String8& id) {
    if (id.IsEmpty()) return nullptr;
    if (element.id == id) return this;
    MakeIdIndex();
    const auto found = m_ids.find(std::string(id.Text(), size_t(id.Length())));
    if (found == m_ids.end()) return nullptr;
    if (found->second->element.id == id) return found->second;
    // The flow's id changed since it was indexed: the index is made again.
    ForgetIds();
    return FindFlowById(id);
}

Flow* FlowBook::FindFlowInChapter(FlowChapter* chapter, const String8& id) {
    if (chapter == nullptr || id.IsEmpty()) return nullptr;
    if (chapter->parent != this) return chapter->FindById(id);
    MakeIdIndex();
    const auto found = m_chapterIds.find(ChapterKey(chapter, id));
    if (found == m_chapterIds.end()) return nullptr;
    Flow* flow = found->second;
    bool within = false;
    for (const Flow* f = flow; f != nullptr && !within; f = f->parent) within = f == chapter;
    if (flow->element.id == id && within) return flow;
    // Changed or moved since it was indexed: the index is made again.
    ForgetIds();
    return FindFlowInChapter(chapter, id);
}

void FlowBook::NoteFlowAdded(Flow* flow) {
    if (m_idsValid && flow != nullptr) IndexIds(flow);
}

void FlowBook::ForgetIds() {
    m_idsValid = false;
    m_ids.clear();
    m_chapterIds.clear();
}

void FlowBook::IndexIds(Flow* flow) {
    auto* chapter = dynamic_cast<FlowChapter*>(flow);
    IndexIds(flow, chapter != nullptr ? chapter : flow->GetChapter());
}

void FlowBook::IndexIds(Flow* flow, const FlowChapter* chapter) {
    const String8& id = flow->element.id;
    if (!id.IsEmpty()) {
        m_ids.emplace(std::string(id.Text(), size_t(id.Length())), flow);
        if (chapter != nullptr) m_chapterIds.emplace(ChapterKey(chapter, id), flow);
    }
    for (ListOf<Flow>::Iterator it(flow->Children()); it; ++it) IndexIds(*it, chapter);
}

std::vector<FlowChapter*> FlowBook::Chapters() const {
    std::vector<FlowChapter*> chapters;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(*it)) chapters.push_back(chapter);
    }
    return chapters;
}

void FlowBook::GetParagraphTexts(String8& out) const {
    out.Clear();
    for (FlowChapter* chapter : Chapters()) chapter->GetParagraphTexts(out);
}

void FlowBook::CoverImageName(int language, String8& out) const {
    if (!cover.IsEmpty()) {
        out = cover;
        return;
    }
    out = element.id;
    if (language != kLanguageNeutral && language != kLanguageEnglish) {
        out << "_" << LanguageShortCode(language);
    }
    out << "_cover.jpg";
}

const char* FlowKindName(const Flow& flow) {
    if (dynamic_cast<const FlowBook*>(&flow) != nullptr) return "book";
    if (dynamic_cast<const FlowChapter*>(&flow) != nullptr) return "chapter";
    if (const auto* para = dynamic_cast<const FlowPara*>(&flow)) {
        return para->IsErrorParagraph() ? "error paragraph" : para->IsNote() ? "note" : "paragraph";
    }
    if (dynamic_cast<const FlowImage*>(&flow) != nullptr) return "image";
    if (dynamic_cast<const FlowDiagram*>(&flow) != nullptr) return "diagram";
    if (dynamic_cast<const FlowGoData*>(&flow) != nullptr) return "go";
    if (const auto* include = dynamic_cast<const FlowInclude*>(&flow)) {
        return include->IsEndMarker() ? "include end" : "include";
    }
    if (dynamic_cast<const FlowComment*>(&flow) != nullptr) return "comment";
    return "flow";
}

namespace {

// Whether errors continues at pos with a blank line and the element's body: the rest of a
// message that quotes the body (a header with a value where none belongs).
bool QuotesBody(const String8& errors, int pos, const BookElement& element) {
    const char* rest = errors.Text() + pos;
    const int left = errors.Length() - pos;
    const int length = element.body.Length() + 2;
    if (element.body.IsEmpty() || left < length || rest[0] != '\n' || rest[1] != '\n') return false;
    if (std::memcmp(rest + 2, element.body.Text(), size_t(element.body.Length())) != 0) return false;
    return left == length || rest[length] == '\n';
}

void CollectMessagesOf(const Flow& flow, std::vector<FlowMessage>& out) {
    if (flow.IsErrorParagraph()) return;
    // One message a line, except one quoting the body, which keeps its blank line and the
    // body's lines.
    const String8& errors = flow.element.Errors();
    for (int pos = 0; pos < errors.Length();) {
        const auto* found = static_cast<const char*>(
            std::memchr(errors.Text() + pos, '\n', size_t(errors.Length() - pos)));
        const int end = found != nullptr ? int(found - errors.Text()) : errors.Length();
        String8 text;
        text.SetTextCount(errors.Text() + pos, end - pos);
        pos = end;
        if ((text == bookmsg::valueWithEquals || text == bookmsg::valueWithoutEquals) &&
            QuotesBody(errors, pos, flow.element)) {
            text << "\n\n" << flow.element.body;
            pos += flow.element.body.Length() + 2;
        }
        ++pos;
        if (!text.IsEmpty()) {
            out.push_back({&flow, flow.element.line, flow.element.source, std::move(text)});
        }
    }
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) CollectMessagesOf(**it, out);
}

}  // namespace

std::vector<FlowMessage> CollectMessages(const Flow& root) {
    std::vector<FlowMessage> out;
    CollectMessagesOf(root, out);
    return out;
}

namespace {

// Makes the blocks of book's chapters as a window showing languages makes them, with format
// errors shown: the paragraphs' markup messages are then on their elements.
void MakeShownBlocks(FlowBook& book, LanguageSet languages) {
    languages = FlowBook::LanguagesOfBlocks(book.ShownLanguages(languages));
    const std::vector<FlowChapter*> chapters = book.Chapters();
    // A few chapters at a time: the blocks are only made for what making them reads, and the
    // blocks of a whole collection are hundreds of megabytes.
    constexpr size_t kChaptersAtOnce = 256;
    for (size_t from = 0; from < chapters.size(); from += kChaptersAtOnce) {
        const auto first = chapters.begin() + static_cast<std::ptrdiff_t>(from);
        const auto end = chapters.begin() +
                         static_cast<std::ptrdiff_t>(std::min(chapters.size(), from + kChaptersAtOnce));
        BookBlockList blocks;
        book.MakeChapterBlocks({first, end}, blocks, false, true, true, languages);
    }
}

}  // namespace

std::vector<FlowMessage> CollectShownMessages(FlowBook& book, LanguageSet languages) {
    MakeShownBlocks(book, languages);
    return CollectMessages(book);
}

std::vector<FlowMessage> CollectMessagesInEveryLanguage(FlowBook& book) {
    // A paragraph is built in the one language it is shown in, whatever else is shown beside
    // it, so each language alone finds every message; English stands for languages the book
    // lacks. An element keeps a message once, whichever languages found it.
    std::vector<LanguageSet> made;
    const LanguageSet own = book.GetLanguages();
    for (int language = kLanguageNeutral + 1; language < 32; ++language) {
        if (!own.Contains(language) && language != kLanguageEnglish) continue;
        LanguageSet one;
        one.Add(language);
        const LanguageSet shown = book.ShownLanguages(one);
        if (std::find(made.begin(), made.end(), shown) != made.end()) continue;
        made.push_back(shown);
        MakeShownBlocks(book, shown);
    }
    return CollectMessages(book);
}
