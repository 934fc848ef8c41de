// The book as Markdown: fixture books against golden files (FOLIANS_UPDATE_GOLDEN=1 writes them
// again), the inline SVG figures read by xmllint, hostile ids, captions and picture names kept
// inert, and the copy command's clipboard.
#include "reader/BookMarkdown.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ReaderTestEnvironment.h"
#include "book/BookBlock.h"
#include "book/Flow.h"
#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "reader/CgBookView.h"
#include "reader/TgGoPageLayout.h"
#include "support/FakeHooks.h"
#include "support/ScratchFolder.h"
#include "support/ShellCommand.h"

namespace {

const std::string kGoldenDir = FOLIANS_SOURCE_DIR "/tests/reader/goldens/markdown/";

struct Fixture {
    const char* name;
    const char* source;
};

// Headings of every level, a chapter id pending over a picture, alignments 0..3, a comment,
// diagrams with and without ids, a caption of two lines, and ids, captions and picture names
// that would be live HTML if written raw.
const Fixture kFixtures[] = {
    {"headings-and-anchors",
     "::book(#md) format=1\ntitle=\"Markdown\"\n\n"
     "::chapter(#ch1)\n::h2 Second level\n\n::p align=center\nCentred *text*.\n\n"
     "::p align=right\nTo the right.\n\n::p(#own) Own id.\n\n::p(#align3) No alignment given.\n\n"
     "::h1 One\n\n::h3 Three\n\n::h4 Four\n\n::h5 Five\n\n::s1 Level six\n\n"
     "::chapter(#ch2)\n::img url=\"pic one.jpg\" ca=\"A [picture]\"\n\n"
     "Takes the chapter's anchor.\n\n"
     "::c\nA comment nobody reads.\n\n"
     "::chapter(#ch3)\n::go(#g1) sz=9 ab=C3D4 aw=E5 pl=b mv=\"E4 D5\"\n\n"
     "::dia at=0 width=half ca=\"First line\nSecond <line>\"\n\n"
     "::dia(#d2) at=2 width=full ca=\"Own id\"\n\n"},
    {"hostile-texts",
     "::book(#evil) format=1\ntitle=\"Evil\"\n\n"
     "::chapter(#evilchapter)\n\nAfter a hostile chapter id.\n\n"
     "::p(#evilpara) Text with <b>tags</b> & ampersands.\n\n"
     "::go(#g2) sz=9 ab=C3 aw=D4 pl=b\n\n"
     "::dia at=0 ca=\"</figcaption><script>alert(1)</script>\"\n\n"
     "::img url=\"a\\\"b<c>.jpg\" ca=\"x](javascript:alert(1))\"\n\n"},
};

std::unique_ptr<FlowBook> Read(const char* source) {
    return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(source)));
}

// Whether xmllint reads text as well-formed XML.
bool WellFormed(const std::string& text, const std::string& path) {
    if (!WriteWholeFile(path, text)) return false;
    std::string output;
    const int status = RunCommand("xmllint --noout '" + path + "'", output);
    EXPECT_EQ(output, "") << path;
    return status == 0;
}

class BookMarkdownTest : public BookViewTestBase {};

TEST_F(BookMarkdownTest, FixtureBooksEqualTheirGoldens) {
    ScratchFolder scratch;
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    for (const Fixture& fixture : kFixtures) {
        auto book = Read(fixture.source);
        ASSERT_TRUE(book) << fixture.name;
        // Comments shown: they still stay out of the Markdown.
        TgGoPageLayout layout(book.get(), false, false, true, {}, EnglishOnly());
        // Ids no book markup can spell, as a file from elsewhere may still hold them.
        for (const auto& block : layout.GetBlocks()) {
            if (!block->flow) continue;
            BoxedString8& id = block->flow->element.id;
            if (id == "evilchapter") id = String8("\"><script>alert(1)</script>");
            if (id == "evilpara") id = String8("a&b\"c'<d");
            // An alignment the markup has no word for: a mark with an empty value.
            if (FlowPara* para = block->GetFlowPara(); para && id == "align3") para->align = 3;
        }
        std::string markdown;
        ASSERT_TRUE(BookAsMarkdown(layout, markdown)) << fixture.name;
        const std::string path = kGoldenDir + fixture.name + ".md";
        if (update) {
            EXPECT_TRUE(WriteWholeFile(path, markdown)) << path;
        } else {
            EXPECT_EQ(markdown, ReadWholeFile(path)) << path;
        }
        // Every figure's SVG is a well-formed document of its own.
        int figures = 0;
        for (size_t at = markdown.find("<svg"); at != std::string::npos;
             at = markdown.find("<svg", at + 1)) {
            const size_t end = markdown.find("</svg>", at);
            ASSERT_NE(end, std::string::npos) << fixture.name;
            const std::string svg = markdown.substr(at, end + 6 - at);
            EXPECT_TRUE(WellFormed(svg, scratch.Path("figure.svg"))) << fixture.name << " " << figures;
            ++figures;
        }
        EXPECT_GT(figures, 0) << fixture.name;
        // Nothing from the book becomes a live element.
        EXPECT_EQ(markdown.find("<script"), std::string::npos) << fixture.name;
        for (size_t at = markdown.find("](javascript"); at != std::string::npos;
             at = markdown.find("](javascript", at + 1))
            EXPECT_EQ(markdown[at - 1], '\\') << fixture.name << " " << at;
    }
}

TEST_F(BookMarkdownTest, NoBookNoMarkdown) {
    TgGoPageLayout layout(nullptr, false, false, false, {}, EnglishOnly());
    std::string markdown = "old";
    EXPECT_FALSE(BookAsMarkdown(layout, markdown));
    EXPECT_EQ(markdown, "");
}

TEST_F(BookMarkdownTest, TheCommandPutsTheBookOnTheClipboard) {
    FakeUIHooks ui;
    ui.clipboard = String8("before");
    CgBookView view(ViewRect{0, 0, 600, 800});
    view.executeUICmd(CgBookView::kCmdCopyMarkdown);
    EXPECT_EQ(std::string(ui.clipboard.Text()), "before");  // no book: nothing copied

    auto book = Read(kFixtures[0].source);
    ASSERT_TRUE(book);
    view.initViewForFlowBook(book.get(), false, false, false, EnglishOnly());
    view.setVisibleSize(600, 800);
    view.forceLayoutAndFormatAll();
    ASSERT_TRUE(view.isEnabledUICmd(CgBookView::kCmdCopyMarkdown));
    view.executeUICmd(CgBookView::kCmdCopyMarkdown);
    std::string markdown;
    ASSERT_TRUE(BookAsMarkdown(*view.goPageLayout(), markdown));
    EXPECT_NE(markdown.find("<figure"), std::string::npos);
    EXPECT_EQ(std::string(ui.clipboard.Text()), markdown);
}

}  // namespace
