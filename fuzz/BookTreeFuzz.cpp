// Fuzz target of the book tree: any bytes are read as a whole book (its includes read from a
// scratch resource folder holding a file that includes another, and one that includes
// itself). A line "%%" cuts the input into files: the first part is the book, the next ones
// are the folder's files f1.folian to f4.folian, so that inputs make folders of files that
// include each other (many times over, in cycles, deeper and deeper). The book makes its blocks for two language sets, with and without messages and
// comments, and is written; the written text, read and written again, must give the same
// bytes. Diagrams are written as SGF and SVG. A note hung under the first content flow is
// extracted, written, read and merged into the second copy, where it must land once, and
// merging again adds nothing.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/ParagraphCheck.h"
#include "foundation/Hooks.h"
#include "tree/Property.h"

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::abort();
}

// Folders of the fuzz run: the resource folder is a scratch folder with include files.
class FuzzFileHooks : public FileHooks {
  public:
    FuzzFileHooks() {
        char pattern[] = "/tmp/folians-booktree-XXXXXX";
        Require(mkdtemp(pattern) != nullptr, "scratch folder");
        m_folder = pattern;
        Put("inc.folian", "::p(#inc1) Included.\n\n::include url=\"deeper.folian\"");
        Put("deeper.folian", "::chapter(#deep)\n\n::p Deeper.\n\n::c Comment.");
        Put("self.folian", "::p Self.\n\n::include url=\"self.folian\"");
    }
    const String8& GetDocumentsFolder() override { return m_folder; }
    const String8& GetDataFolder() override { return m_folder; }
    const String8& GetResourceFolder() override { return m_folder; }
    const String8& GetTempFolder() override { return m_folder; }
    // The files f1.folian .. f4.folian: parts (the ones missing written empty).
    void PutParts(const std::vector<std::string>& parts) {
        for (size_t i = 0; i < kParts; ++i) {
            // Appended step by step: g++ 12 warns falsely (-Wrestrict) on "f" + string + ".".
            std::string name = "f";
            name += std::to_string(i + 1);
            name += ".folian";
            Put(name.c_str(), i < parts.size() ? parts[i] : std::string());
        }
    }
    static constexpr size_t kParts = 4;
    void MakeFolder(const String8&) override {}
    void BeginFolderScan(const String8&) override {}
    bool NextFolderEntry(String8&) override { return false; }

  private:
    void Put(const char* name, const std::string& text) {
        const std::string path = std::string(m_folder.Text()) + "/" + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        Require(file != nullptr, "include file");
        Require(std::fwrite(text.data(), 1, text.size(), file) == text.size(), "include written");
        std::fclose(file);
    }
    String8 m_folder;
};

std::string Write(Flow& flow) {
    String8 text;
    Require(WriteFlowToString(flow, text), "write");
    return std::string(text.Text(), size_t(text.Length()));
}

void LayOut(FlowBook& book) {
    const LanguageSet sets[] = {LanguageSet(1u << kLanguageEnglish),
                                LanguageSet((1u << kLanguageFrench) | (1u << kLanguageJapanese))};
    for (const LanguageSet languages : sets) {
        for (const bool shown : {false, true}) {
            BookBlockList blocks;
            book.MakeBlocks(blocks, true, shown, shown, languages);
            Require(!blocks.empty(), "book block");
            for (const auto& block : blocks) {
                if (const Paragraph* paragraph = block->GetParagraph()) {
                    Require(ParagraphIsSound(*paragraph), "sound paragraph");
                }
                String8 header;
                (void)block->GetHeaderText(header);
            }
        }
    }
    (void)CollectMessages(book);
    // Every diagram leaves the book as SGF and SVG.
    String8 sgf;
    book.DiagramsAsSGF(sgf);
    for (FlowChapter* chapter : book.Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            if (const auto* shown = dynamic_cast<const FlowDiagram*>(*it)) {
                String8 svg;
                shown->WriteSVG(svg);
            }
        }
    }
}

// The input as a pasted notes book: merged into a small book, whatever it holds leaves that
// book's own text alone, names every note it could not place, and merging it again adds
// nothing.
void MergeAsPastedNotes(const FlowBook& notes) {
    static const char* const kHost =
        "::book(#nb)\n\n::chapter(#one)\n\n::h1 One\n\n::p(#p1) First.\n\n::p(#p2) Second.\n\n"
        "::chapter(#two)\n\n::p(#p3) Third.";
    std::unique_ptr<FlowBook> host(ReadFlowBookFromString(String8(kHost)));
    Require(host != nullptr, "host book read");
    const std::string before = Write(*host);
    bool notFound = false;
    std::vector<const Flow*> lost;
    (void)host->MergeNotes(notes, &notFound, &lost);
    Require(notFound == !lost.empty(), "notes not placed are listed");
    Require(Write(*host) == before, "pasted notes changed the book's text");
    Require(host->MergeNotes(notes, &notFound) == 0, "pasting the same notes again adds nothing");
}

// The first content flow of a chapter; null when none.
Flow* FirstContent(FlowBook& book) {
    for (FlowChapter* chapter : book.Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            if ((*it)->IsContent()) return *it;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Property::RegisterAll();
    static FuzzFileHooks hooks;
    (void)ready;
    // The book, then the folder's files.
    std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    for (size_t cut; parts.size() < FuzzFileHooks::kParts &&
                     (cut = input.rfind("\n%%\n")) != std::string::npos;) {
        parts.insert(parts.begin(), input.substr(cut + 4));
        input.resize(cut);
    }
    hooks.PutParts(parts);
    String8 text;
    text.AssignBytes(input.data(), int(input.size()));
    std::unique_ptr<FlowBook> book(ReadFlowBookFromString(text));
    if (book == nullptr) return 0;
    LayOut(*book);
    const std::string written = Write(*book);

    String8 again(written.c_str());
    std::unique_ptr<FlowBook> second(ReadFlowBookFromString(again));
    Require(second != nullptr, "written book reads");
    LayOut(*second);
    const std::string rewritten = Write(*second);
    if (rewritten != written) {
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(),
                     rewritten.c_str());
    }
    Require(rewritten == written, "written again differs");
    if (book->notesBook) MergeAsPastedNotes(*book);

    // A note comes back to the same place in the second copy, once.
    Flow* place = FirstContent(*book);
    if (place == nullptr) return 0;
    auto* note = new FlowPara();
    MakeRandomNoteId(note->element.id.Edit(), book.get());
    note->text = "A note.";
    note->SetNote(true);
    place->AddChild(note);
    std::unique_ptr<FlowBook> notes(book->ExtractNotes());
    String8 notesText;
    Require(WriteFlowToString(*notes, notesText), "notes written");
    Require(Write(*book) == written, "a note changed the book's text");
    std::unique_ptr<FlowBook> readNotes(ReadFlowBookFromString(notesText));
    Require(readNotes != nullptr, "notes read");
    bool notFound = false;
    const int added = second->MergeNotes(*readNotes, &notFound);
    Require(added <= 1, "one note merged at most");
    Require(second->MergeNotes(*readNotes, &notFound) == 0, "merging again adds nothing");
    Require(Write(*second) == written, "a merged note changed the book's text");
    return 0;
}
