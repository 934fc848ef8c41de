#include "shell/BookDiagramList.h"

#include <cerrno>
#include <cstring>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "foundation/Language.h"
#include "foundation/String8.h"
#include "platform/BookPackage.h"

namespace {

// Adds the diagrams of flow's descendants in reading order.
void AddDiagrams(const Flow& flow, std::vector<BookDiagramList::Entry>& entries) {
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        if (const auto* shown = dynamic_cast<const FlowDiagram*>(*it)) {
            const GoDiagram& diagram = shown->diagram;
            BookDiagramList::Entry entry;
            entry.id = shown->element.id.Text();
            entry.content = std::make_unique<ViewData>(diagram.BoardSize());
            diagram.FillViewData(*entry.content, diagram.Languages(), -1, nullptr);
            entry.caption = entry.content->Caption().Text();
            entry.coordinates = diagram.Coordinates();
            entries.push_back(std::move(entry));
        }
        AddDiagrams(**it, entries);
    }
}

// Book packages end in ".folianz" (any letter case).
bool IsPackage(const std::string& path) {
    return String8(path.c_str()).EndsWith(".folianz", true);
}

}  // namespace

std::unique_ptr<BookDiagramList> BookDiagramList::FromFile(const std::string& path,
                                                           std::string& why) {
    if (IsPackage(path)) {
        FolianPackage package;
        std::unique_ptr<FlowBook> book = package.ReadBookFromPackageAt(path);
        if (book == nullptr) {
            why = package.Failure();
            return nullptr;
        }
        return std::make_unique<BookDiagramList>(*book);
    }
    // Its includes are read from its own folder.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    errno = 0;
    std::unique_ptr<FlowBook> book(
        ReadFlowBookFromFile(String8(path.c_str()), String8(folder.c_str())));
    if (book == nullptr) {
        why = errno != 0 ? std::strerror(errno) : "no book could be read from it";
        return nullptr;
    }
    return std::make_unique<BookDiagramList>(*book);
}

BookDiagramList::BookDiagramList(FlowBook& book) {
    // Laid out in English, as a reader opens it: the diagrams learn their languages.
    BookBlockList blocks;
    book.MakeBlocks(blocks, true, false, false, LanguageSet(LanguageSet::Bit(kLanguageEnglish)));
    m_title = book.title.First().Text();
    for (FlowChapter* chapter : book.Chapters()) AddDiagrams(*chapter, m_entries);
}

BookDiagramList::~BookDiagramList() = default;
