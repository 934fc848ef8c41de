// Flow: the tree, the base virtual operations, languages, search and the tree writer.
#include "book/Flow.h"

#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowInclude.h"
#include "foundation/FileStream.h"

Flow::Flow(int elementType) : element(elementType) {}

Flow::Flow(const Flow& other) : element(other.element) {
    element.attributes.AppendCopies(other.element.attributes);
    for (ListOf<Flow>::Iterator it(other.children); it; ++it) AddChild((*it)->Clone());
}

Flow::~Flow() = default;  // the owner list deletes the children

void Flow::ReadAttributes(const BookElement&, FlowBook*) {}
void Flow::WriteAttributes() {}
void Flow::MakeBlocks(BookBlockList&, bool, Flow*, LanguageSet) {}
void Flow::UpdateRuns(LanguageSet) {}
bool Flow::IsContent() const {
    return false;
}
bool Flow::IsNote() const {
    return false;
}
void Flow::SetNote(bool) {}
bool Flow::IsErrorParagraph() const {
    return false;
}

bool Flow::Write(FileStream& out) {
    WriteAttributes();
    return element.Write(out);
}

bool Flow::WriteTree(FileStream& out, int& depth) {
    bool ok = true;
    const auto* include = dynamic_cast<const FlowInclude*>(this);
    // An end marker is the book's own bookkeeping, never part of the text.
    const bool endMarker = include != nullptr && include->IsEndMarker();
    if (depth == 0 && !IsNote() && !IsErrorParagraph() && !endMarker) ok = Write(out);
    if (include != nullptr) {
        if (include->IsStart()) {
            ++depth;
        } else if (endMarker && depth > 0) {
            // An end marker without a start (a damaged tree) must not hide the rest of the book.
            --depth;
        }
    }
    for (ListOf<Flow>::Iterator it(children); it; ++it) ok = (*it)->WriteTree(out, depth) && ok;
    return ok;
}

namespace {

// The book at the root of flow's tree (flow itself when it is one); null when none.
FlowBook* RootBook(Flow* flow) {
    while (flow->parent != nullptr) flow = flow->parent;
    return dynamic_cast<FlowBook*>(flow);
}

}  // namespace

void Flow::Clear() {
    if (FlowBook* book = RootBook(this)) book->ForgetIds();
    children.Clear();
    parent = nullptr;
    seq = 0;
    element.Clear();
}

void Flow::AddChild(Flow* child) {
    if (child == nullptr) return;
    children.Append(child);
    child->parent = this;
    if (FlowBook* book = RootBook(this)) book->NoteFlowAdded(child);
}

void Flow::InsertChildBefore(Flow* before, Flow* child) {
    if (child == nullptr) return;
    const int position = before == nullptr ? 0 : children.IndexOf(before);  // 1-based
    if (position == 0) {
        AddChild(child);
        return;
    }
    if (position == 1) {
        children.Prepend(child);
    } else {
        children.InsertAfter(ListOf<Flow>::ToValue(child),
                             ListOf<Flow>::ToValue(children.Nth(position - 2)));
    }
    child->parent = this;
    if (FlowBook* book = RootBook(this)) book->NoteFlowAdded(child);
}

void Flow::DeleteChild(Flow* child) {
    if (child == nullptr || !children.Remove(child)) return;
    if (FlowBook* book = RootBook(this)) book->ForgetIds();
    delete child;
}

void Flow::AddError(const String8& message) {
    element.AppendError(message);
}

FlowChapter* Flow::GetChapter() const {
    for (Flow* flow = parent; flow != nullptr; flow = flow->parent) {
        if (auto* chapter = dynamic_cast<FlowChapter*>(flow)) return chapter;
    }
    return nullptr;
}

FlowBook* Flow::GetBook() const {
    for (Flow* flow = parent; flow != nullptr; flow = flow->parent) {
        if (auto* book = dynamic_cast<FlowBook*>(flow)) return book;
    }
    return nullptr;
}

bool Flow::IsContentsChapter() const {
    return element.id == "contents";
}

LanguageSet Flow::GetLanguages() const {
    for (const Flow* flow = this; flow != nullptr; flow = flow->parent) {
        if (!flow->element.languages.IsEmpty()) return flow->element.languages;
    }
    LanguageSet fallback;
    fallback.Add(kLanguageEnglish);
    fallback.Add(kLanguageNeutral);
    return fallback;
}

Flow* Flow::FindById(const String8& id) {
    // Flows without an id are many; an empty id names none of them.
    if (id.IsEmpty()) return nullptr;
    if (element.id == id) return this;
    for (ListOf<Flow>::Iterator it(children); it; ++it) {
        if (Flow* found = (*it)->FindById(id)) return found;
    }
    return nullptr;
}
