// The stand-in book window on a started core: its diagrams are the book engine's printed
// diagrams (compared with the engine's golden dumps of the sample books, in reading order and
// with their captions); the view stacks title, boards and caption lines and scrolls within the
// column; the window's picture is written as PNG; books that cannot be read say why.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StartedCoreTest.h"
#include "board/ViewDataDump.h"
#include "board/ViewLabels.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "platform/NSUILabel.h"
#include "platform/TgBoardImage.h"
#include "platform/ViewWindow.h"
#include "shell/BookDiagramList.h"
#include "shell/BookDiagramsView.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kSamples = FOLIANS_SOURCE_DIR "/samples/";
const std::string kGoldens = FOLIANS_SOURCE_DIR "/tests/book/data/sample-diagrams/";

class BookDiagramsTest : public StartedCoreTest {
  protected:
    void SetUp() override {
        StartedCoreTest::SetUp();
        // As the engine's dumps were made: no star points on the small boards.
        hoshi9 = Options::GetInt(kOptionHoshiOn9x9);
        hoshi13 = Options::GetInt(kOptionHoshiOn13x13);
        Options::SetInt(kOptionHoshiOn9x9, 0);
        Options::SetInt(kOptionHoshiOn13x13, 0);
    }
    void TearDown() override {
        Options::SetInt(kOptionHoshiOn9x9, hoshi9);
        Options::SetInt(kOptionHoshiOn13x13, hoshi13);
        StartedCoreTest::TearDown();
    }
    int hoshi9 = 0, hoshi13 = 0;
};

// The golden file names every diagram flow as "== id (kind type)", a line of its game data, then
// the dump of its printed diagram. The window shows the same diagrams in the same order.
TEST_F(BookDiagramsTest, DiagramsAgreeWithTheEnginesGoldens) {
    for (const char* name : {"sample", "books/shape-lessons", "books/life-and-death",
                             "books/endgame-notes", "books/three-tongues"}) {
        SCOPED_TRACE(name);
        std::string why;
        auto list = BookDiagramList::FromFile(kSamples + name + ".folian", why);
        ASSERT_NE(list, nullptr) << why;
        const std::string stem = std::string(name).substr(std::string(name).rfind('/') + 1);
        const std::string golden = ReadWholeFile(kGoldens + stem + ".txt");
        ASSERT_FALSE(golden.empty());
        std::vector<std::string> goldenIds;
        for (size_t at = golden.find("== "); at != std::string::npos; at = golden.find("\n== ", at + 1)) {
            const size_t start = golden[at] == '\n' ? at + 4 : at + 3;
            goldenIds.push_back(golden.substr(start, golden.find(" (", start) - start));
        }
        std::vector<std::string> shownIds;
        size_t at = 0;
        for (const BookDiagramList::Entry& entry : list->entries()) {
            shownIds.push_back(entry.id);
            at = golden.find("== " + entry.id + " (", at);
            ASSERT_NE(at, std::string::npos) << entry.id;
            // After the heading and the game-data line.
            const size_t dumpAt = golden.find('\n', golden.find('\n', at) + 1) + 1;
            String8 dump;
            DumpViewData(*entry.content, dump);
            EXPECT_EQ(golden.compare(dumpAt, size_t(dump.Length()), dump.Text()), 0)
                << entry.id << ":\n" << dump.Text();
            EXPECT_NE(golden.find("caption " + entry.caption.substr(0, entry.caption.find('\n')), at),
                      std::string::npos)
                << entry.id;
        }
        EXPECT_EQ(shownIds, goldenIds);
    }
}

TEST_F(BookDiagramsTest, TitleBoardsAndCaptionLinesInAScrollingColumn) {
    std::string why;
    std::shared_ptr<const BookDiagramList> list =
        BookDiagramList::FromFile(kSamples + "sample.folian", why);
    ASSERT_NE(list, nullptr) << why;
    EXPECT_EQ(list->title(), "Three Lessons in Shape");
    ASSERT_EQ(list->entries().size(), 2u);
    EXPECT_EQ(list->entries()[0].id, "empty-triangle");
    EXPECT_EQ(list->entries()[0].caption, "The empty triangle");

    ViewWindow window;
    auto* view = static_cast<BookDiagramsView*>(window.setRootView(std::make_unique<BookDiagramsView>(
        ViewRect{0, 0, BookDiagramsView::kWidth, 300}, list)));
    view->layoutIfNeeded();
    // Title, then each board with its caption lines under it, top to bottom.
    double lastBottom = 0;
    int boards = 0;
    std::vector<std::string> texts;
    for (View* sub : view->subviews()) {
        EXPECT_GE(sub->frame().y, lastBottom);
        lastBottom = sub->frame().y + sub->frame().height;
        if (dynamic_cast<TgBoardImage*>(sub) != nullptr) {
            ++boards;
            EXPECT_GT(sub->frame().height, 40);
        } else if (auto* label = dynamic_cast<NSUILabel*>(sub)) {
            texts.push_back(label->text());
        }
    }
    EXPECT_EQ(boards, 2);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Three Lessons in Shape");
    EXPECT_EQ(texts[1], "The empty triangle");
    EXPECT_GT(view->contentHeight(), lastBottom);

    // Scrolling stays within the column, whatever it is asked.
    const double lowest = view->contentHeight() - 300;
    const struct {
        KeyCode key;
        double expected;
    } keys[] = {{KeyCode::kDownArrow, 40}, {KeyCode::kPageDown, 300}, {KeyCode::kEnd, lowest},
                {KeyCode::kDownArrow, lowest}, {KeyCode::kUpArrow, lowest - 40},
                {KeyCode::kHome, 0}, {KeyCode::kUpArrow, 0}};
    for (const auto& k : keys) {
        KeyEvent event;
        event.code = k.key;
        view->keyDown(event);
        EXPECT_DOUBLE_EQ(view->bounds().y, k.expected) << int(k.key);
    }
    for (double to : {-1e9, 1e9, std::nan(""), 1e300}) {
        view->scrollTo(to);
        EXPECT_GE(view->bounds().y, 0);
        EXPECT_LE(view->bounds().y, lowest);
    }
    MouseEvent wheel;
    wheel.deltaY = 2;
    view->scrollTo(0);
    view->scrollWheel(wheel);
    EXPECT_DOUBLE_EQ(view->bounds().y, 80);
}

TEST_F(BookDiagramsTest, PictureOfTheWindowAndBooksThatCannotBeRead) {
    ScratchFolder folder;
    std::string why;
    std::shared_ptr<const BookDiagramList> list =
        BookDiagramList::FromFile(kSamples + "sample.folian", why);
    ASSERT_NE(list, nullptr);
    std::string error;
    ASSERT_TRUE(WriteBookDiagramsPicture(list, folder.Path("book.png"), error)) << error;
    auto picture = ImageSurface::LoadPng(folder.Path("book.png"), error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(picture->width(), int(BookDiagramsView::kWidth));
    EXPECT_EQ(picture->height(), int(BookDiagramsView::kHeight));
    EXPECT_FALSE(WriteBookDiagramsPicture(list, folder.Path("missing/book.png"), error));
    EXPECT_FALSE(error.empty());

    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.folian"), ""));
    ASSERT_TRUE(WriteWholeFile(folder.Path("not-a-zip.folianz"), "::book(#b)\n::chapter\n"));
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.FOLIANZ"), ""));
    for (const std::string& path : {folder.Path("none.folian"), folder.Path("empty.folian"),
                                    folder.Path(""), folder.Path("not-a-zip.folianz"),
                                    folder.Path("empty.FOLIANZ"), folder.Path("none.folianz")}) {
        why.clear();
        EXPECT_EQ(BookDiagramList::FromFile(path, why), nullptr) << path;
        EXPECT_FALSE(why.empty()) << path;
    }
}

}  // namespace
