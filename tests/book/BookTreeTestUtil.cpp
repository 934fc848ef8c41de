// Helpers of the book tree tests.
#include "BookTreeTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

#include "DiagramTestUtil.h"
#include "book/BookElementType.h"
#include "foundation/Hooks.h"
#include "support/FakeHooks.h"
#include "support/StdText.h"

namespace {

FakeFileHooks& Hooks() {
    EnsureDiagramOptions();
    auto* hooks = dynamic_cast<FakeFileHooks*>(gFileHooks);
    if (hooks == nullptr) std::abort();
    return *hooks;
}

void OutlineOf(const Flow& flow, int depth, bool writtenOnly, std::ostringstream& out) {
    if (writtenOnly && (flow.IsNote() || flow.IsErrorParagraph())) return;
    out << std::string(size_t(depth) * 2, ' ') << FlowKindName(flow) << " "
        << Str(ElementNameOfType(flow.element.type)) << "#" << Str(flow.element.id) << " "
        << flow.seq;
    if (!flow.element.Errors().IsEmpty()) {
        std::string errors = Str(flow.element.Errors());
        for (size_t at; (at = errors.find('\n')) != std::string::npos;) errors.replace(at, 1, " / ");
        out << " [" << errors << "]";
    }
    out << "\n";
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        OutlineOf(**it, depth + 1, writtenOnly, out);
    }
}

}  // namespace

BookTreeEnv::BookTreeEnv() {
    FakeFileHooks& hooks = Hooks();
    savedResources = Str(hooks.resources);
    hooks.resources = String8(scratch.Path("").c_str());
    hooks.resources.RemoveTrailingChar('/');
}

BookTreeEnv::~BookTreeEnv() {
    Hooks().resources = String8(savedResources.c_str());
}

void BookTreeEnv::Put(const std::string& name, const std::string& text) const {
    ASSERT_TRUE(WriteWholeFile(scratch.Path(name), text)) << name;
}

BookPtr ReadBook(const std::string& text) {
    return BookPtr(ReadFlowBookFromString(String8(text.c_str())));
}

BookPtr ReadBookFile(const std::string& path) {
    return BookPtr(ReadFlowBookFromFile(String8(path.c_str())));
}

std::string Outline(const Flow& root) {
    std::ostringstream out;
    OutlineOf(root, 0, false, out);
    return out.str();
}

std::string WrittenOutline(const Flow& root) {
    std::ostringstream out;
    OutlineOf(root, 0, true, out);
    return out.str();
}

std::string WriteText(Flow& flow) {
    String8 text;
    EXPECT_TRUE(WriteFlowToString(flow, text));
    return Str(text);
}

std::string Messages(const FlowBook& book) {
    std::string out;
    for (const FlowMessage& message : CollectMessages(book)) out += Str(message.text) + "\n";
    return out;
}

Flow* Find(FlowBook& book, const char* id) {
    return book.FindById(String8(id));
}
