// Fuzz target of books made from game records: the bytes after the first are read from memory
// as a game file; its games become a book (the first byte gives the moves per figure, 0 turns
// that cut off). The games must be exactly as they were afterwards (written as SGF, with the
// flags of every node); the book must hold its paragraphs sound, be written as book source that
// reads back and writes the same bytes, and lay out with the fixed-advance measurer in two page
// formats holding the page invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameFileFuzzSetup.h"
#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/GameBookMaker.h"
#include "book/ParagraphCheck.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "support/BookLayoutCheck.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::abort();
}

// The games written as SGF, and the flags and form of every node.
std::string Snapshot(const std::vector<Node*>& roots) {
    GameFile file(String8("STRING"), FileStream::kWrite, false);
    std::string out;
    for (Node* root : roots) {
        (void)file.WriteGame(root, 0, false, false, false, true);
        for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
            out += std::to_string(Node::FlagsOf(n)) + (n->IsCompactWord() ? "c " : " ");
    }
    file.Stream().Flush(true);
    return out + "\n" + file.Stream().OutputText().Text();
}

std::string Write(FlowBook& book) {
    String8 text;
    Require(WriteFlowToString(book, text), "write");
    return std::string(text.Text(), size_t(text.Length()));
}

// The fixture that deletes the trees on every path.
struct Games {
    ~Games() {
        for (Node* root : roots) Node::DeleteTree(root);
    }
    std::vector<Node*> roots;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpGameFileReading();
    (void)ready;
    if (size < 1) return 0;
    Options::SetInt(kOptDiagramSplitMoves, data[0] % 64);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    Games games;
    {
        GameFile file(text.c_str());
        bool oldMarkup = false;
        (void)file.ReadGames(games.roots, oldMarkup);
    }
    if (games.roots.empty()) return 0;
    ListOf<Node> list;
    for (Node* root : games.roots) list.Append(root);

    // The first writing of a game may settle what later ones write (a format-3 game that
    // holds a property of format 4), so the games are compared as written the second time.
    (void)Snapshot(games.roots);
    const std::string before = Snapshot(games.roots);
    std::unique_ptr<FlowBook> book(MakeFlowBookFromGames(list, kLanguageEnglish));
    Require(book != nullptr, "a book");
    const std::string after = Snapshot(games.roots);
    if (after != before)
        std::fprintf(stderr, "before:\n%s\nafter:\n%s\n", before.c_str(), after.c_str());
    Require(after == before, "the games unchanged");

    const std::vector<std::string> violations = BookLayoutViolations(*book);
    for (const std::string& v : violations) std::fprintf(stderr, "%s\n", v.c_str());
    Require(violations.empty(), "page invariants");
    BookBlockList blocks;
    book->MakeBlocks(blocks, true, true, true, LanguageSet(1u << kLanguageEnglish));
    for (const auto& block : blocks) {
        if (const Paragraph* paragraph = block->GetParagraph()) {
            String8 why;
            if (!ParagraphIsSound(*paragraph, &why)) std::fprintf(stderr, "%s\n", why.Text());
            Require(ParagraphIsSound(*paragraph), "sound paragraph");
        }
    }

    const std::string written = Write(*book);
    std::unique_ptr<FlowBook> again(ReadFlowBookFromString(String8(written.c_str())));
    Require(again != nullptr, "written book reads");
    const std::string rewritten = Write(*again);
    if (rewritten != written)
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(),
                     rewritten.c_str());
    Require(rewritten == written, "written again differs");
    return 0;
}
