// The diagrams of the sample books and of the tutorial as a reader sees them: for each diagram
// flow its kind, the printed diagram with its caption and note, the problem's sequences and
// text; and for each paragraph that names board points, what those points show. Compared with
// golden files in tests/book/data/sample-diagrams/. Run with FOLIANS_UPDATE_GOLDEN=1 to write
// the files again (then read every difference before keeping it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "FlowGameDataTestUtil.h"
#include "board/ViewData.h"
#include "board/ViewLabels.h"
#include "board/ViewDataDump.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/TextRun.h"
#include "foundation/Options.h"
#include "support/StdText.h"

namespace {

const std::string kSource = FOLIANS_SOURCE_DIR "/";

std::string Shown(FlowBook& book) {
    std::string out;
    for (FlowChapter* chapter : book.Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            if (auto* shown = dynamic_cast<FlowDiagram*>(*it)) {
                const GoDiagram& d = shown->diagram;
                out += "== " + Str(shown->element.id) + " (" + FlowKindName(*shown) + " " +
                       Str(ElementNameOfType(shown->element.type)) + ")\n" +
                       DescribeGameData(*shown) + "\n";
                auto content = std::make_unique<ViewData>(d.BoardSize());
                d.FillViewData(*content, d.Languages(), -1, nullptr);
                String8 dump;
                DumpViewData(*content, dump);
                out += Str(dump) + "\n";
                continue;
            }
            auto* para = dynamic_cast<FlowPara*>(*it);
            if (para == nullptr) continue;
            std::string points;
            for (const auto& run : para->paragraph.RunList()) {
                if (run->Kind() != TextRunKind::Point) continue;
                const auto& at = static_cast<const TextRunWithPoint&>(*run);
                String8 name;
                name.AppendPointText(at.point, para->diagram->game->BoardSize());
                points += " " + Str(name) + " at code points " + std::to_string(at.start) + ".." +
                          std::to_string(at.end);
            }
            if (!points.empty()) {
                out += "-- paragraph after " + Str(para->diagram->element.id) + ":" + points +
                       "\n   " + Str(para->paragraph.Text()).substr(
                                       Str(para->paragraph.Text()).rfind(". ") + 2) + "\n\n";
            }
        }
    }
    return out;
}

TEST(BookSampleDiagramsGolden, DiagramsAndPointsAsShown) {
    EnsureDiagramEnvironment();
    // The dumps were made with the star-point options at 0 (not registered): pinned, so that a
    // test that registered the options earlier in the run (their defaults show the 13 x 13
    // centre point) does not change them.
    const int hoshi9 = Options::GetInt(kOptionHoshiOn9x9), hoshi13 = Options::GetInt(kOptionHoshiOn13x13);
    Options::SetInt(kOptionHoshiOn9x9, 0);
    Options::SetInt(kOptionHoshiOn13x13, 0);
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    // The sample book the program shows first, the books of samples/books/ and the tutorial of
    // the Help menu (its figure must hold the moves its text tells the reader to replay).
    for (const char* name : {"samples/sample", "samples/books/shape-lessons",
                             "samples/books/life-and-death", "samples/books/endgame-notes",
                             "samples/books/three-tongues", "resources/help_tutorial"}) {
        SCOPED_TRACE(name);
        const std::string path = kSource + name + ".folian";
        const std::string folder = path.substr(0, path.rfind('/'));
        BookPtr book(ReadFlowBookFromFile(String8(path.c_str()), String8(folder.c_str())));
        ASSERT_NE(book, nullptr);
        // Laid out in English, as a reader opens it: the paragraphs' runs are made.
        BookBlockList blocks;
        book->MakeBlocks(blocks, true, false, false, LanguageSet(LanguageSet::Bit(kLanguageEnglish)));
        const std::string text = Shown(*book);
        const std::string stem = std::string(name).substr(std::string(name).rfind('/') + 1);
        const std::string golden =
            std::string(FOLIANS_SOURCE_DIR "/tests/book/data/sample-diagrams/") + stem + ".txt";
        if (update) {
            EXPECT_TRUE(WriteWholeFile(golden, text)) << golden;
            continue;
        }
        EXPECT_EQ(text, ReadWholeFile(golden)) << name;
    }
    Options::SetInt(kOptionHoshiOn9x9, hoshi9);
    Options::SetInt(kOptionHoshiOn13x13, hoshi13);
}

}  // namespace
