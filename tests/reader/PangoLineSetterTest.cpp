// Real text measuring with pango on the private DejaVu configuration: pieces cover a paragraph
// in order without gaps, narrower widths need more lines, bold sets wider, any font name falls
// back to DejaVu, an empty column always takes a line, bad sizes stay defined, several
// threads measure the same text alike, and a paragraph asked for again sets as it does alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "platform/PangoFonts.h"
#include "reader/PangoLineSetter.h"

namespace {

const char* const kText =
    "The opening is the part of the game in which both players lay out their frameworks. "
    "Corners come first, then sides, and the centre last; a stone on the third line secures "
    "territory while one on the fourth line aims at influence.";

class PangoLineSetterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PangoLineSetter::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
        PangoLineSetter::BeginRun();
    }
    PangoLineSetter setter;
};

// Pieces taken one after another at width; each starts where the last ended.
std::vector<SetLinesResult> Pieces(const PangoLineSetter& setter, const TextSetting& s, int width,
                                   int height) {
    std::vector<SetLinesResult> out;
    for (int start = 0; start < s.Length();) {
        const SetLinesResult r = setter.SetLines(s, start, width, height, true);
        if (r.end <= start) break;
        out.push_back(r);
        start = r.end;
    }
    return out;
}

TEST_F(PangoLineSetterTest, PiecesCoverTheTextInOrder) {
    const Paragraph p = Paragraph::FromText(kText);
    TextSetting s(p, 12);
    s.fontName = "DejaVuSerif";
    for (int width : {120, 300, 600}) {
        for (int height : {1, 20, 45, 1000}) {
            const auto pieces = Pieces(setter, s, width, height);
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(pieces.back().end, s.Length()) << width << "x" << height;
            for (const auto& r : pieces) {
                EXPECT_GE(r.lines, 1);
                EXPECT_LE(r.height, std::max(height, 0)) << width << "x" << height;
            }
        }
    }
    // One line of 12-point DejaVu Serif is 13 to 16 points high; the whole text in 120 points
    // needs more lines than in 600.
    const SetLinesResult one = setter.SetLines(s, 0, 600, 1000, false);
    const SetLinesResult narrow = setter.SetLines(s, 0, 120, 1000, false);
    EXPECT_EQ(one.end, s.Length());
    EXPECT_GT(narrow.lines, one.lines);
    const SetLinesResult line = setter.SetLines(s, 0, 600, 1, true);
    EXPECT_EQ(line.lines, 1);
    EXPECT_EQ(line.height, 1);  // clipped
    const SetLinesResult none = setter.SetLines(s, 0, 600, 1, false);
    EXPECT_EQ(none.lines, 0);
    EXPECT_EQ(none.end, 0);
    int widest = 0, height = 0;
    setter.MeasureText(s, 0, &widest, &height);
    EXPECT_GE(height, 13);
    EXPECT_LE(height, 16);
    EXPECT_GT(widest, 600);
}

TEST_F(PangoLineSetterTest, FontsStylesAndIndents) {
    Paragraph plain = Paragraph::FromText("Influence and territory");
    Paragraph bold = Paragraph::FromText("Influence and territory");
    bold.AddRun(std::make_unique<TextRunWithStyle>(0, bold.Length(), kStyleBold, 1.0));
    const auto widthOf = [&](const Paragraph& p, const char* font, int first = 0) {
        TextSetting s(p, 12);
        s.fontName = font;
        s.firstIndent = first;
        int w = 0;
        setter.MeasureText(s, 0, &w, nullptr);
        return w;
    };
    const int serif = widthOf(plain, "DejaVu Serif");
    EXPECT_GT(widthOf(bold, "DejaVu Serif"), serif);
    // Names of fonts we do not ship fall back to DejaVu Serif; sans names to DejaVu Sans.
    EXPECT_EQ(widthOf(plain, "Georgia"), serif);
    EXPECT_EQ(widthOf(plain, "HoeflerText-Regular"), serif);
    EXPECT_EQ(widthOf(plain, "Helvetica"), widthOf(plain, "DejaVu Sans"));
    EXPECT_NE(widthOf(plain, "DejaVu Sans"), serif);
    EXPECT_EQ(widthOf(plain, "Georgia", 30), serif + 30);  // the first indent
    EXPECT_EQ(widthOf(Paragraph(), "Georgia"), 0);
    EXPECT_NE(pangofonts::Versions().find("DejaVu 2."), std::string::npos)
        << pangofonts::Versions();
}

TEST_F(PangoLineSetterTest, BadSizesStayDefined) {
    const Paragraph p = Paragraph::FromText(kText);
    for (double size : {0.0, -1.0, 10000.0, 1e300, double{NAN}}) {
        TextSetting s(p, size);
        for (int width : {0, 1, INT_MAX}) {
            for (int height : {0, INT_MAX}) {
                const auto pieces = Pieces(setter, s, width, height);
                ASSERT_FALSE(pieces.empty());
                EXPECT_EQ(pieces.back().end, s.Length());
            }
        }
        int w = -1, h = -1;
        setter.MeasureText(s, INT_MAX, &w, &h);
        EXPECT_GE(w, 0);
        EXPECT_GE(h, 0);
    }
}

TEST_F(PangoLineSetterTest, ThreadsMeasureAlike) {
    const Paragraph p = Paragraph::FromText(kText);
    const auto run = [&](std::vector<int>* ends) {
        PangoLineSetter::BeginRun();
        TextSetting s(p, 14);
        s.fontName = "Georgia";
        for (const auto& r : Pieces(setter, s, 200, 50)) ends->push_back(r.end * 1000 + r.height);
    };
    std::vector<int> here;
    run(&here);
    std::vector<std::vector<int>> there(4);
    std::vector<std::thread> threads;
    for (auto& ends : there) threads.emplace_back(run, &ends);
    for (auto& t : threads) t.join();
    for (const auto& ends : there) EXPECT_EQ(ends, here);
}

// A run over many paragraphs keeps only the layouts of the last few: a paragraph asked for
// again after others took its place, or while it is still kept, at another height or from a
// later start, is set as it is set alone in a fresh run.
TEST_F(PangoLineSetterTest, ParagraphsAskedAgainSetAsAlone) {
    std::vector<Paragraph> paragraphs;
    for (int i = 0; i < 40; ++i) {
        const std::string text = std::to_string(i) + " " + std::string(kText).substr(i * 3);
        paragraphs.push_back(Paragraph::FromText(text.c_str()));
    }
    const auto settingOf = [](const Paragraph& p) {
        TextSetting s(p, 12);
        s.fontName = "DejaVuSerif";
        return s;
    };
    const auto key = [](const SetLinesResult& r) {
        return std::to_string(r.end) + "/" + std::to_string(r.lines) + "/" +
               std::to_string(r.height);
    };
    // Paragraph j from start at height, as a fresh run sets it.
    const auto alone = [&](int j, int start, int height) {
        PangoLineSetter::BeginRun();
        return key(setter.SetLines(settingOf(paragraphs[j]), start, 200, height, true));
    };
    const std::vector<std::pair<int, int>> asks = {{0, 45}, {0, 15}, {20, 30}};
    for (const int last : {3, 20, 39}) {
        // The last one, one still kept and one long replaced (when the run is that long).
        const std::vector<int> again = {last, std::max(0, last - 3), std::max(0, last - 20)};
        std::vector<std::string> expected, asked;
        for (const int j : again)
            for (const auto& [start, height] : asks) expected.push_back(alone(j, start, height));
        PangoLineSetter::BeginRun();
        for (int k = 0; k <= last; ++k) setter.SetLines(settingOf(paragraphs[k]), 0, 200, 30, true);
        for (const int j : again) {
            const TextSetting s = settingOf(paragraphs[j]);
            for (const auto& [start, height] : asks)
                asked.push_back(key(setter.SetLines(s, start, 200, height, true)));
        }
        EXPECT_EQ(asked, expected) << "run over " << last + 1 << " paragraphs";
    }
}

// A long paragraph is set piece by piece from what was made for its first piece; changed in
// place (same storage and length, other words), its pieces are those of the new text as a
// fresh run sets them, not of the text it held.
TEST_F(PangoLineSetterTest, LongParagraphChangedInPlaceSetsItsNewText) {
    std::string words;
    while (words.size() < 20000) words += kText;
    std::string other = words;
    for (size_t i = 0; i < other.size(); i += 7)
        if (other[i] != ' ') other[i] = 'W';  // wider letters: lines break elsewhere
    const auto ends = [&](const Paragraph& p) {
        TextSetting s(p, 12);
        s.fontName = "DejaVuSerif";
        std::vector<int> out;
        for (const SetLinesResult& r : Pieces(setter, s, 300, 200)) out.push_back(r.end);
        return out;
    };
    PangoLineSetter::BeginRun();
    const std::vector<int> otherAlone = ends(Paragraph(String8(other.c_str()), {}));
    PangoLineSetter::BeginRun();
    Paragraph p(String8(words.c_str()), {});
    const std::vector<int> before = ends(p);
    ASSERT_GT(before.size(), 20u);
    EXPECT_EQ(before.back(), int(words.size()));
    (void)p.SetTextAndRuns(String8(other.c_str()), {});
    EXPECT_EQ(ends(p), otherAlone);
    EXPECT_NE(otherAlone, before);
}

}  // namespace
