// FlowBook: reading a book element by element, the chapter ids, and the readers of whole texts.
#include <atomic>
#include <cerrno>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "book/BookSourceReader.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowComment.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowInclude.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "book/GoDataCursor.h"
#include "foundation/InputLimits.h"
#include "foundation/VisibleText.h"

namespace {

// Whether list holds an attribute standing for the same field as attribute.
bool HoldsField(const BookAttributeList& list, const BookAttribute& attribute) {
    for (ListOf<BookAttribute>::Iterator it(list.Items()); it; ++it)
        if ((*it)->SameField(attribute)) return true;
    return false;
}

}  // namespace

Flow* FlowBook::MakeContentFlow(int type) {
    if (IsParagraphType(type) || type == bookelem::buy) return new FlowPara();
    if (IsDiagramType(type)) {
        auto* diagram = new FlowDiagram();
        diagram->isFig = type == bookelem::fig;
        diagram->isVar = type == bookelem::var;
        diagram->isProblem = type == bookelem::prb;
        return diagram;
    }
    switch (type) {
        case bookelem::go:
            return new FlowGoData();
        case bookelem::img:
            return new FlowImage();
        case bookelem::c:
            return new FlowComment();
        default:
            return nullptr;  // book, a and unknown types make no flow
    }
}

Flow* FlowBook::AddElement(BookElement& source) {
    if (source.type == bookelem::book) {
        MergeSecondBook(source);
        return nullptr;
    }
    if (source.type == bookelem::chapter) {
        FlowChapter* chapter = AddChapter();
        chapter->element.Swap(source);
        NoteFlowAdded(chapter);
        chapter->ReadAttributes(chapter->element, this);
        return chapter;
    }
    if (currentChapter == nullptr) AddChapter()->element.id = kImplicitChapterId;

    Flow* flow = source.type == bookelem::include ? MakeInclude() : MakeContentFlow(source.type);
    if (flow == nullptr) return nullptr;
    // The element first, so that the flow joins the index of ids with its id.
    flow->element.Swap(source);
    currentChapter->AddFlow(flow);
    flow->ReadAttributes(flow->element, this);
    NoteRead(flow);
    return flow;
}

void FlowBook::NoteRead(Flow* flow) {
    if (auto* diagram = dynamic_cast<FlowDiagram*>(flow)) {
        SetCurrentDiagram(diagram);
    } else if (auto* goData = dynamic_cast<FlowGoData*>(flow)) {
        // A diagram read later refers to this game data; the current diagram stays.
        SetCurrentGoData(goData);
    } else if (auto* include = dynamic_cast<FlowInclude*>(flow)) {
        if (include->IsStart()) ReadInclude(include);
    }
}

void FlowBook::MergeSecondBook(BookElement& second) {
    String8 message = flowmsg::secondBook;
    message.AppendInt(second.line);
    AddError(message);
    // Its own syntax messages stay visible with the book's.
    if (!second.Errors().IsEmpty()) {
        String8 rest = second.Errors();
        String8 line;
        while (rest.SplitAtChar('\n', &line)) AddError(line);
        AddError(rest);
    }
    bool taken = false;
    for (ListOf<BookAttribute>::Iterator it(second.attributes.Items()); it; ++it) {
        if (HoldsField(element.attributes, **it)) continue;
        element.attributes.Append(new BookAttribute(**it));
        taken = true;
    }
    if (element.id.IsEmpty() && !second.id.IsEmpty()) {
        element.id = second.id;
        taken = true;
    }
    if (taken) ReadAttributes(element, this);
}

namespace {

std::atomic<int> gMaxBookElements{inputlimits::kMaxBookElements};

}  // namespace

int MaxBookElements() {
    return gMaxBookElements.load(std::memory_order_relaxed);
}

int SetMaxBookElements(int limit) {
    return gMaxBookElements.exchange(limit);
}

void FlowBook::AddElements(BookSourceReader& reader) {
    ++m_addingElements;
    for (; !reader.CurrentText().IsEmpty() && !m_elementLimitMet; reader.NextElement()) {
        // Through an include: within the total all includes may read, else the file stops.
        if (!CountIncluded(reader.CurrentText())) break;
        // A book of millions of tiny elements would take gigabytes: the rest is not read.
        if (++m_elementsRead > MaxBookElements()) {
            m_elementLimitMet = true;
            String8 message = flowmsg::bookElementLimit;
            message.AppendInt(MaxBookElements());
            message << flowmsg::bookElementRest;
            message.AppendInt(reader.CurrentLine());
            if (!m_includeChain.empty()) message << ": " << m_includeChain.back();
            AddError(message);
            break;
        }
        BookElement parsed;
        reader.ParseCurrent(parsed);
        parsed.source = m_readingSource;
        AddElement(parsed);
    }
    if (--m_addingElements == 0) {
        for (auto& cursor : m_readingCursors) cursor.reset();
    }
}

GoDataCursor* FlowBook::ReadingCursorOn(const GoData& base, int n) {
    if (m_addingElements == 0 || n <= 1 || base.MoveCount() == 0) return nullptr;
    auto& [latest, earlier] = m_readingCursors;
    if (latest != nullptr && latest->Replays(base)) return latest.get();
    // The earlier one becomes the latest, or a new cursor takes the earlier one's place.
    if (earlier == nullptr || !earlier->Replays(base))
        earlier = std::make_unique<GoDataCursor>(base);
    latest.swap(earlier);
    return latest.get();
}

void FlowBook::NoteRepairedText(const BookSourceReader& reader, const String8& path) {
    if (reader.FirstRepairedLine() == 0) return;
    String8 message = flowmsg::repairedText;
    message.AppendInt(reader.FirstRepairedLine());
    if (!path.IsEmpty()) {
        message << ": ";
        AppendQuotedText(path, message);
    }
    AddError(message);
}

void FlowBook::CheckChapterIds() {
    // Ids compare as C strings, as String8 does; a set keeps a book of many chapters linear.
    std::unordered_set<std::string_view> seen;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        Flow* child = *it;
        const String8& id = child->element.id;
        if (id.IsEmpty()) {
            if (dynamic_cast<FlowChapter*>(child) != nullptr) child->AddError(flowmsg::chapterWithoutId);
            continue;
        }
        if (!seen.insert(std::string_view(id.Text())).second) {
            String8 message = flowmsg::chapterIdNotUnique;
            AppendQuotedText(id, message);
            child->AddError(message);
        }
    }
}

void FlowBook::Finish() {
    CheckChapterIds();
    bool first = true;
    for (FlowChapter* chapter : Chapters()) {
        chapter->Finish(first);
        first = false;
    }
}

namespace {

// The book of reader's elements; path (when not empty) is the file they come from.
// includeFolder: see ReadFlowBookFromFile.
FlowBook* ReadBook(BookSourceReader& reader, const String8& path, const String8& includeFolder) {
    if (reader.CurrentText().IsEmpty()) return nullptr;
    auto book = std::make_unique<FlowBook>();
    book->includeFolder = includeFolder;
    book->SetSourcePath(path);
    book->CountOwnSource(reader);
    BookElement first;
    reader.ParseCurrent(first);
    book->element.Swap(first);
    // The first element is the book's whatever its type (a chapter kept in a file of its own,
    // a lone paragraph, a block of plain text).
    book->ReadAttributes(book->element, book.get());
    reader.NextElement();
    book->AddElements(reader);
    book->NoteRepairedText(reader, path);
    book->SetSourcePath(String8());
    book->Finish();
    return book.release();
}

}  // namespace

FlowBook* ReadFlowBook(BookSourceReader& reader) {
    return ReadBook(reader, String8(), String8());
}

FlowBook* ReadFlowBookFromFile(const String8& path, const String8& includeFolder) {
    BookSourceReader reader;
    if (!reader.Open(path)) return nullptr;
    std::unique_ptr<FlowBook> book(ReadBook(reader, path, includeFolder));
    if (book == nullptr) {
        errno = 0;  // it opened: it is no book
        return nullptr;
    }
    return book.release();
}

FlowBook* ReadFlowBookFromString(const String8& text) {
    BookSourceReader reader;
    reader.OpenString(text);
    return ReadFlowBook(reader);
}
