// Every page of the page-filling fixture books (tests/book/data/pages/books) as the reader sees
// it: laid out by the book view's layout with the real text engine in each of the four page
// formats, each page view drawn into a picture and compared with a stored PNG (a small pixel
// tolerance). The pictures are compared only when the drawing libraries and fonts are the ones
// they were made with (tests/reader/goldens/pages/versions); the page counts always.
// FOLIANS_UPDATE_GOLDEN=1 writes them again. A run leaves its pictures in the temporary folder
// (folians-page-*.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/FlowBook.h"
#include "book/PageTestUtil.h"
#include "foundation/Options.h"
#include "platform/CairoCanvas.h"
#include "platform/ImageSurface.h"
#include "platform/ViewWindow.h"
#include "reader/CgBookView.h"
#include "reader/TgBookPageView.h"
#include "reader/TgGoPageLayout.h"
#include "support/PageSection.h"
#include "support/PixelCompare.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kPageGoldens = FOLIANS_SOURCE_DIR "/tests/reader/goldens/pages/";
constexpr PageFormatKind kFormats[] = {PageFormatKind::OneColumn, PageFormatKind::TwoColumns,
                                       PageFormatKind::ThreeColumnsSmall, PageFormatKind::Print};

class PagePicturesGoldenTest : public BookViewTestBase {};

TEST_F(PagePicturesGoldenTest, EveryPageOfTheFixtureBooks) {
    Options::SetInt(kOptBookSepia, 0);
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    const std::string versions = DrawingLibraryVersions() + "\n";
    if (update) {
        std::filesystem::create_directories(kPageGoldens);
        ASSERT_TRUE(WriteWholeFile(kPageGoldens + "versions", versions));
    }
    const bool compare = ReadWholeFile(kPageGoldens + "versions") == versions;
    int drawn = 0;
    for (const char* name : kPageBookNames) {
        std::unique_ptr<FlowBook> book(ReadFlowBookFromFile(
            String8((kPageBooks + name + ".folian").c_str()), String8(kPageBooks.c_str())));
        ASSERT_TRUE(book) << name;
        for (PageFormatKind kind : kFormats) {
            const FolianFormat format = MakePageFormat(kind);
            TgGoPageLayout layout(book.get(), false, false, false, std::weak_ptr<PageLayoutOwner>(), EnglishOnly());
            std::vector<int> queued;
            (void)layout.SetFormatAndQueue(format, queued);
            layout.FormatAll();
            const int pages = layout.NumberOfPages();
            ASSERT_GT(pages, 1) << name;
            const std::string stem = std::string(name) + "-" + PageFormatName(kind) + "-";
            for (int n = 1; n <= pages; ++n) {
                SCOPED_TRACE(stem + std::to_string(n));
                TgBookPageView page(ViewRect{0, 0, static_cast<double>(format.width), static_cast<double>(format.height)});
                page.initForLayout(&layout, n, false);
                std::string error;
                auto picture = ImageSurface::Create(format.width, format.height, error);
                ASSERT_TRUE(picture) << error;
                ViewWindow::DrawDetached(page, picture->canvas());
                ++drawn;
                const std::string file = "folians-page-" + stem + std::to_string(n) + ".png";
                (void)picture->WritePng((std::filesystem::temp_directory_path() / file).string(), error);
                const std::string path = kPageGoldens + stem + std::to_string(n) + ".png";
                if (update) {
                    ASSERT_TRUE(picture->WritePng(path, error)) << error;
                }
                auto stored = ImageSurface::LoadPng(path, error);
                ASSERT_TRUE(stored) << "no stored picture of the page: " << error;
                if (!compare) continue;
                const PixelComparison result = ComparePixels(*picture, *stored, 24);
                EXPECT_TRUE(result.Matches(0.002)) << result.Describe();
            }
            // No stored page beyond the last: the book did not lose pages.
            EXPECT_FALSE(
                std::filesystem::exists(kPageGoldens + stem + std::to_string(pages + 1) + ".png"))
                << stem << " has fewer pages than its pictures";
        }
    }
    EXPECT_GT(drawn, 8);
    if (!compare) GTEST_SKIP() << "drawing libraries or fonts differ from the pictures'; only page counts compared";
}

}  // namespace
