// Book text on pango: sizes and colours of the styles, the dark-scheme swap of stone icons,
// ink colours and shapes in pixels, pieces that cover random paragraphs once, tappable runs
// found where they were drawn, drawing inside what was measured, threads, and bad input.
#include <gtest/gtest.h>
#include <unistd.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../board/ScopedOption.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowPara.h"
#include "book/MeasuringLayout.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "platform/ImageSurface.h"
#include "reader/BookText.h"
#include "reader/BookTextView.h"
#include "reader/PangoLineSetter.h"
#include "reader/PangoTextLayout.h"
#include "reader/StoneIcons.h"
#include "support/DrawnInk.h"
#include "support/PageSection.h"
#include "support/StdText.h"

namespace {

class BookTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    }
};

Paragraph Para(const std::string& text) { return Paragraph::FromText(String8(text.c_str())); }

void Style(Paragraph& p, int start, int end, int style, double value = 1.0) {
    p.AddRun(std::make_unique<TextRunWithStyle>(start, end, style, value));
}

// The value of the attribute of type at byte index byte (the last one set there wins), read by
// get; fallback when none.
template <typename Get>
auto AttributeAt(const StyledText& t, int byte, PangoAttrType type, Get get, decltype(get(nullptr)) fallback) {
    auto result = fallback;
    PangoAttrIterator* it = pango_attr_list_get_iterator(t.attributes);
    do {
        int s = 0, e = 0;
        pango_attr_iterator_range(it, &s, &e);
        if (s <= byte && byte < e) {
            if (PangoAttribute* a = pango_attr_iterator_get(it, type)) result = get(a);
            break;
        }
    } while (pango_attr_iterator_next(it));
    pango_attr_iterator_destroy(it);
    return result;
}

double SizeAt(const StyledText& t, int byte) {
    return AttributeAt(t, byte, PANGO_ATTR_SIZE,
                       [](PangoAttribute* a) { return a ? double(((PangoAttrInt*)a)->value) / PANGO_SCALE : 0.0; }, t.size);
}

// The foreground at byte as 0..255 components (rounded), "none" when there is none.
std::string ColorAt(const StyledText& t, int byte) {
    return AttributeAt(t, byte, PANGO_ATTR_FOREGROUND, [](PangoAttribute* a) -> std::string {
        if (!a) return "none";
        const PangoColor& c = ((PangoAttrColor*)a)->color;
        const auto eight = [](guint16 v) { return std::to_string(std::lround(v / 257.0)); };
        return eight(c.red) + "," + eight(c.green) + "," + eight(c.blue);
    }, std::string("none"));
}

bool UnderlinedAt(const StyledText& t, int byte) {
    return AttributeAt(t, byte, PANGO_ATTR_UNDERLINE,
                       [](PangoAttribute* a) { return a && ((PangoAttrInt*)a)->value != PANGO_UNDERLINE_NONE; }, false);
}

TEST_F(BookTextTest, RoundToHalfPointAndRunSizes) {
    struct Case {
        double x;
        float rounded;
    };
    for (const Case& c : {Case{10.68, 10.5f}, Case{29.0, 29.0f}, Case{10.74, 10.5f}, Case{10.75, 11.0f},
                          Case{0.2, 0.0f}, Case{0.25, 0.5f}, Case{NAN, 0.0f}, Case{1e300, 100000.0f}})
        EXPECT_EQ(RoundToHalfPoint(c.x), c.rounded) << c.x;

    // Style 1 at 1.5 in the compact format at size 20: 1.45 × 20 = 29. Styles 1 to 3 act
    // whatever the value; another style only resizes when its value is not 1; style 11 keeps
    // the base size.
    struct Run {
        int style;
        double value;
        bool compact;
        double size;
    };
    for (const Run& r : {Run{kStyleBold, 1.5, true, 29}, Run{kStyleBold, 1.5, false, 30}, Run{kStyleItalic, 1.0, false, 20},
                         Run{kStyleRed, 1.2, false, 24}, Run{kStyleRed, 1.0, false, 20}, Run{kStyleSizeOnly, 0.8, false, 16},
                         Run{kStyleGoSymbol, 2.0, false, 20}}) {
        Paragraph p = Para("abc");
        Style(p, 0, 3, r.style, r.value);
        const auto t = MakeStyledText(p, "Georgia", r.compact, 20);
        EXPECT_EQ(SizeAt(*t, 1), r.size) << r.style << " " << r.value << " " << r.compact;
    }
}

// A face the reader chose that the page's own fonts lack comes from the system's fonts: text
// in it measures otherwise than in the serif an unknown name falls back to, in this thread and
// in another; a family the system does not have still falls back.
TEST_F(BookTextTest, AChosenSystemFaceIsUsed) {
    const char* face = "IPAPGothic";
    if (access("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", R_OK) != 0)
        GTEST_SKIP() << face << " is not installed";
    const Paragraph p = Para("Stones work best when they stand apart");
    auto width = [&p](const char* family) { return MeasureSingleLineWidth(*MakeStyledText(p, family, false, 20)); };
    const double serif = width("DejaVu Serif");
    EXPECT_EQ(width("No Such Family 42"), serif);
    const double chosen = width(face);
    EXPECT_NE(chosen, serif);
    double elsewhere = 0;
    std::thread([&] { elsewhere = width(face); }).join();
    EXPECT_EQ(elsewhere, chosen);
}

TEST_F(BookTextTest, ColoursOfSchemesStylesAndLinks) {
    struct Case {
        int scheme;
        int style;  // 0: a link of kind `link`, -1: a diagram link, -2: plain text
        int link;
        const char* color;
    };
    const Case cases[] = {
        {0, -2, 0, "0,0,0"},        {1, -2, 0, "0,0,0"},        {2, -2, 0, "255,255,255"},
        {3, -2, 0, "179,179,179"},  {1, 12, 0, "51,51,51"},     {2, 12, 0, "204,204,204"},
        {1, 13, 0, "102,102,102"},  {3, 13, 0, "102,102,102"},  {1, 14, 0, "255,0,0"},
        {1, 15, 0, "0,10,128"},      {2, 15, 0, "92,191,252"},   {1, 16, 0, "0,0,0"},
        {1, 17, 0, "163,141,122"},  {1, 18, 0, "235,120,18"},   {1, 19, 0, "0,0,0"},
        {1, 20, 0, "128,0,128"},    {1, 0, 1, "0,10,128"},       {3, 0, 1, "92,191,252"},
        {1, 0, 0, "102,102,102"},   {2, 0, 0, "153,153,153"},   {1, -1, 0, "112,31,5"},
        {2, -1, 0, "255,199,150"},
    };
    for (const Case& c : cases) {
        ScopedOption scheme(kOptBookSepia, c.scheme);
        Paragraph p = Para("a link here");
        if (c.style > 0) Style(p, 2, 6, c.style);
        if (c.style == 0) p.AddRun(std::make_unique<TextRunWithLink>(2, 6, String8("ch2"), c.link));
        if (c.style == -1) p.AddRun(std::make_unique<TextRunWithDiagram>(2, 6, GoDiagram()));
        const auto t = MakeStyledText(p, "Georgia", false, 12);
        EXPECT_EQ(ColorAt(*t, 3), c.color) << c.scheme << " " << c.style << " " << c.link;
        EXPECT_EQ(UnderlinedAt(*t, 3), c.style == 19) << c.style;
    }
    // A link after a grey run of its paragraph keeps the colour around it.
    Paragraph grey = Para("grey text with a link");
    Style(grey, 0, 4, kStyleGrey);
    grey.AddRun(std::make_unique<TextRunWithLink>(17, 21, String8("ch2"), 1));
    EXPECT_EQ(ColorAt(*MakeStyledText(grey, "", false, 12), 18), "0,0,0");
    // A diagram link is underlined only while the option is on.
    ScopedOption underline(kOptBookUnderlineInline, 1);
    Paragraph dia = Para("see this");
    dia.AddRun(std::make_unique<TextRunWithDiagram>(4, 8, GoDiagram()));
    EXPECT_TRUE(UnderlinedAt(*MakeStyledText(dia, "", false, 12), 5));
}

// Runs count code points; text outside the BMP (4 bytes) and combining marks (2 bytes each)
// before a run do not shift it.
TEST_F(BookTextTest, RunsKeepTheirPlaceAfterWideCharacters) {
    ScopedOption scheme(kOptBookSepia, 1);
    Paragraph p = Para("\xF0\x9F\x98\x80" "e\xCC\x81 red \xF0\x9D\x90\x80 blue");
    // Code points: 0 emoji, 1 e, 2 combining acute, 3 blank, 4..6 "red", 7 blank, 8 bold A, ...
    Style(p, 4, 7, kStyleRed);
    p.AddRun(std::make_unique<TextRunWithLink>(10, 14, String8("ch2"), 1));
    const auto t = MakeStyledText(p, "", false, 12);
    ASSERT_EQ(t->Length(), 14);
    EXPECT_EQ(t->ByteOf(4), 8);
    EXPECT_EQ(t->CodePointOf(9), 5);
    EXPECT_EQ(t->CodePointOf(1), 0);  // inside the emoji
    EXPECT_EQ(ColorAt(*t, t->ByteOf(3)), "0,0,0");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(4)), "255,0,0");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(6)), "255,0,0");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(7)), "0,0,0");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(9)), "0,0,0");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(10)), "0,10,128");
    EXPECT_EQ(ColorAt(*t, t->ByteOf(13)), "0,10,128");
}

TEST_F(BookTextTest, PlainTextsWithStyleRanges) {
    ScopedOption scheme(kOptBookSepia, 1);
    // "grey red blue brown plain rest": ranges over each word, the last word outside any.
    const String8 text("grey red blue brown plain rest");
    const std::vector<int> ranges = {0, 4, 13, 5, 8, 14, 9, 13, 15, 14, 19, 16, 20, 25, 99, 26, 40, 1, 7};
    const auto t = MakeStringWithStyleRanges(text, ranges, 12);
    EXPECT_EQ(ColorAt(*t, 1), "102,102,102");
    EXPECT_EQ(ColorAt(*t, 6), "255,0,0");
    EXPECT_EQ(ColorAt(*t, 10), "0,10,128");
    EXPECT_EQ(ColorAt(*t, 15), "102,33,0");
    EXPECT_EQ(ColorAt(*t, 21), "0,0,0");
    EXPECT_EQ(ColorAt(*t, 4), "none");  // between ranges: the default
    // The range past the end is cut to the text (bold over "rest"); the incomplete triple is
    // left out. Measured and drawn without harm, with sizes from the option.
    EXPECT_GT(MeasureStyledStringHeight(text, ranges, 100), 0);
    EXPECT_EQ(MeasureStyledStringHeight(String8(), {}, 100), 0);
    std::string error;
    auto surface = ImageSurface::Create(200, 60, error);
    DrawStyledStringInRect(text, ranges, CairoContextOf(surface->canvas()), KvRect{0, 0, 200, 60});
}

TEST_F(BookTextTest, DarkSchemesSwapTheFirstStoneOfEachPair) {
    struct Case {
        int scheme;
        const char* text;
        const char* shown;
    };
    for (const Case& c : {Case{3, "ZZ", "zZ"}, Case{1, "ZZ", "ZZ"}, Case{2, "z|\\Z", "z\\\\z"},
                          Case{2, "a/?b", "a??b"}, Case{0, "\xC4\x88\xC4\x87", "\xC4\x88\xC4\x87"},
                          Case{3, "\xC4\x88\xC4\x87", "\xC4\x87\xC4\x87"}, Case{3, "x\xF0\x9F\x98\x80Z", "x\xF0\x9F\x98\x80z"}}) {
        ScopedOption scheme(kOptBookSepia, c.scheme);
        Paragraph p = Para(c.text);
        Style(p, 0, p.Length(), kStyleGoSymbol);
        EXPECT_EQ(MakeStyledText(p, "", false, 12)->text, c.shown) << c.scheme << " " << c.text;
    }
    // Outside a style 11 run nothing is swapped.
    ScopedOption scheme(kOptBookSepia, 3);
    EXPECT_EQ(MakeStyledText(Para("ZZ"), "", false, 12)->text, "ZZ");
}

// A surface with text drawn at (x, y) in width.
std::unique_ptr<ImageSurface> Drawn(const StyledText& t, int w, int h, int x = 0, int y = 0) {
    std::string error;
    auto surface = ImageSurface::Create(w, h, error);
    EXPECT_TRUE(surface) << error;
    DrawTextInRect(t, CairoContextOf(surface->canvas()), KvRect{x, y, w - x, h - y});
    return surface;
}

struct Ink {
    int opaque = 0;  // fully covered pixels
    int matching = 0;  // of those, within tolerance of the colour
};

Ink InkIn(ImageSurface& s, int x0, int x1, const int rgb[3]) {
    Ink ink;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = x0; x < x1; ++x) {
            const uint32_t p = s.Pixel(x, y);
            if ((p >> 24) != 0xFF) continue;
            ++ink.opaque;
            const int c[3] = {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
            if (std::abs(c[0] - rgb[0]) <= 3 && std::abs(c[1] - rgb[1]) <= 3 && std::abs(c[2] - rgb[2]) <= 3)
                ++ink.matching;
        }
    }
    return ink;
}

TEST_F(BookTextTest, InkIsTheColourOfItsStyleInEveryScheme) {
    struct Case {
        int scheme;
        int style;  // 100 + kind: a link of that kind
        int rgb[3];
    };
    const Case cases[] = {{1, 0, {0, 0, 0}},       {2, 0, {255, 255, 255}}, {3, 0, {178, 178, 178}},
                          {1, 12, {51, 51, 51}},   {3, 12, {204, 204, 204}}, {1, 13, {102, 102, 102}},
                          {1, 14, {255, 0, 0}},    {1, 15, {0, 10, 128}},    {2, 15, {92, 191, 252}},
                          {1, 16, {0, 0, 0}},      {1, 17, {163, 141, 122}}, {1, 18, {235, 120, 18}},
                          {1, 19, {0, 0, 0}},      {1, 20, {128, 0, 128}},   {1, 101, {0, 10, 128}},
                          {1, 100, {102, 102, 102}}, {3, 100, {153, 153, 153}}};
    for (const Case& c : cases) {
        ScopedOption scheme(kOptBookSepia, c.scheme);
        Paragraph p = Para("MMM");
        if (c.style >= 100) p.AddRun(std::make_unique<TextRunWithLink>(0, 3, String8("x"), c.style - 100));
        else if (c.style) Style(p, 0, 3, c.style);
        Style(p, 0, 3, kStyleBold);
        const auto surface = Drawn(*MakeStyledText(p, "DejaVu Sans", false, 60), 200, 90);
        const Ink ink = InkIn(*surface, 0, 200, c.rgb);
        EXPECT_GT(ink.opaque, 100) << c.scheme << " " << c.style;
        EXPECT_EQ(ink.matching, ink.opaque) << c.scheme << " " << c.style;
    }
}

TEST_F(BookTextTest, StoneIconsAreShapesDrawnAfterTheSwap) {
    const int black[3] = {0, 0, 0}, white[3] = {255, 255, 255};
    for (int scheme : {1, 3}) {
        ScopedOption option(kOptBookSepia, scheme);
        Paragraph p = Para("ZZ");
        Style(p, 0, 2, kStyleGoSymbol);
        const auto surface = Drawn(*MakeStyledText(p, "", false, 48), 96, 70);
        // Each icon is one base size wide: the first is swapped in the dark scheme only.
        const Ink first = InkIn(*surface, 0, 48, black), second = InkIn(*surface, 48, 96, white);
        const Ink firstWhite = InkIn(*surface, 0, 48, white);
        EXPECT_GT(second.matching * 2, second.opaque) << scheme;
        if (scheme == 3) {
            EXPECT_GT(first.matching * 2, first.opaque);
        } else {
            EXPECT_GT(firstWhite.matching * 2, firstWhite.opaque);
        }
    }
    // Other characters of a style 11 run draw as text; codes outside the ten are no icons.
    EXPECT_FALSE(IsStoneIconCode(0x2715));
    EXPECT_TRUE(IsBlackStoneIcon('\\'));
    EXPECT_FALSE(IsBlackStoneIcon('|'));
}

// --- Pieces of text blocks ----------------------------------------------------------------

// A text block of its own paragraph flow.
struct Block {
    Block(Paragraph p, int first = 0, int rest = 0, int right = 0) {
        para.paragraph = std::move(p);
        para.firstIndent = first;
        para.restIndent = rest;
        para.rightIndent = right;
        block.SetFlow(&para);
    }
    FlowPara para;
    BookBlockText block;
};

const char* const kWords[] = {"corner", "side", "centre", "territory", "\xE5\xBD\xA2",
                              "\xE3\x81\xAE\xE7\x9F\xB3", "\xF0\x9F\x98\x80", "e\xCC\x81t\xC3\xA9",
                              "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", "\xF0\x9D\x90\x80\xF0\x9D\x90\x81",
                              "\t", "a", "Z|", "influence,"};

// A random paragraph of mixed scripts with runs of every kind (words: its number of words, 1
// to 60 when 0).
Paragraph RandomParagraph(std::mt19937& rng, int words = 0) {
    std::string text;
    if (words == 0) words = 1 + int(rng() % 60);
    for (int i = 0; i < words; ++i) {
        text += kWords[rng() % std::size(kWords)];
        text += ' ';
    }
    Paragraph p = Para(text);
    const int n = p.Length();
    const int styles[] = {kStyleBold, kStyleItalic, kStyleBoldItalic, kStyleGoSymbol, kStyleDarkGrey,
                          kStyleRed, kStyleUnderline, kStyleSizeOnly};
    for (int r = int(rng() % 6) + words / 10; r > 0; --r) {
        const int a = int(rng() % n), b = std::min(n, a + 1 + int(rng() % 12));
        switch (rng() % 4) {
            case 0: p.AddRun(std::make_unique<TextRunWithLink>(a, b, String8("ch2"), int(rng() % 2))); break;
            case 1: p.AddRun(std::make_unique<TextRunWithDiagram>(a, b, GoDiagram())); break;
            default:
                Style(p, a, b, styles[rng() % std::size(styles)], rng() % 3 == 0 ? 1.4 : 1.0);
                break;
        }
    }
    return p;
}

// The pieces of block at width; a piece that does not fit the height asked for is taken from
// a whole column, as the layout does.
std::vector<std::unique_ptr<BookFrameText>> Pieces(BookBlockText& block, const FolianFormat& format,
                                                   int width, int height) {
    std::vector<std::unique_ptr<BookFrameText>> out;
    const int column = format.ColumnRect(0).h;
    for (int guard = 0; guard < 10000; ++guard) {
        const BookFrameText* previous = out.empty() ? nullptr : out.back().get();
        float used = -1;
        auto piece = BreakParagraphIntoFrame(block, format, previous, &used, width, height);
        if (!piece) piece = BreakParagraphIntoFrame(block, format, previous, &used, width, column);
        if (!piece) break;
        EXPECT_EQ(used, piece->rect.h);
        out.push_back(std::move(piece));
    }
    return out;
}

// Paragraph indents are tenths of the body size (not of the paragraph's scaled size); a text
// paragraph joined to the one before starts one body size in unless it has indents.
TEST_F(BookTextTest, IndentsInTenthsOfTheBodySize) {
    struct Case {
        int first, rest, right;
        bool joined;
        double scale, size;
        int firstPoints, restPoints, rightPoints;
    };
    for (const Case& c : {Case{20, 10, 5, false, 1.0, 12, 24, 12, 6}, Case{20, 10, 5, false, 1.0, 10, 20, 10, 5},
                          Case{20, 0, 0, false, 1.5, 12, 24, 0, 0}, Case{0, 0, 0, true, 1.0, 12, 12, 0, 0},
                          Case{0, 10, 0, true, 1.0, 12, 0, 12, 0}, Case{0, 0, 0, false, 1.0, 12, 0, 0, 0},
                          Case{5000, 0, 0, false, 1.0, 12, 1200, 0, 0}}) {
        Block b{Para("Text"), c.first, c.rest, c.right};
        b.para.scale = c.scale;
        b.block.joinPrevious = c.joined;
        const TextSetting s = MeasuringLayout::SettingFor(b.block, b.para.paragraph, String8("Georgia"), c.size, false, 0);
        EXPECT_EQ(s.firstIndent, c.firstPoints) << c.first << " " << c.joined << " " << c.size;
        EXPECT_EQ(s.restIndent, c.restPoints) << c.rest;
        EXPECT_EQ(s.rightIndent, c.rightPoints) << c.right;
        EXPECT_DOUBLE_EQ(s.fontSize, c.size * c.scale);
    }
    // A hint's lines all start past its icon, in the hanging indent the layout gave the run.
    Block hint{Para("A hint"), 20, 0, 0};
    hint.para.hint = true;
    const TextSetting s = MeasuringLayout::SettingFor(hint.block, hint.para.paragraph, String8(), 12, false, 21.5f);
    EXPECT_EQ(s.firstIndent, 21);
    EXPECT_EQ(s.restIndent, 21);
}

TEST_F(BookTextTest, PiecesCoverRandomParagraphsAndFindTheirTappableRuns) {
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    std::mt19937 rng(51);
    for (int round = 0; round < 60; ++round) {
        Block b(RandomParagraph(rng), int(rng() % 40), int(rng() % 30), int(rng() % 20));
        const int width = 60 + int(rng() % 400), height = int(rng() % 120);
        const auto pieces = Pieces(b.block, format, width, height);
        const int length = b.para.paragraph.Length();
        ASSERT_FALSE(pieces.empty()) << round;
        int at = 0;
        for (const auto& piece : pieces) {
            EXPECT_EQ(piece->start, at) << round;
            EXPECT_GT(piece->end, piece->start) << round;
            at = piece->end;
        }
        EXPECT_EQ(at, length) << round;
        EXPECT_TRUE(pieces.back()->endsParagraph);

        // Drawn on a page at some place: every tappable run reached by a piece has rectangles
        // there, and the centre of each finds its run (on a first and on a later page alike).
        std::string error;
        auto surface = ImageSurface::Create(1000, 1000, error);
        ASSERT_TRUE(surface) << error;
        for (size_t i = 0; i < pieces.size(); ++i) {
            BookFrameText& piece = *pieces[i];
            piece.rect.x = 27 + int(i % 2) * 500;
            piece.rect.y = 50;
            DrawBookFrameText(piece, CairoContextOf(surface->canvas()));
            // Drawing lays the text out from the piece's start: a line begins where the piece
            // ends, so it draws exactly the lines that were measured.
            if (piece.end < length) {
                const auto text = MakeBlockText(b.block, format.fontName.Text(), format.smallScreen, format.fontSize);
                PangoLayout* layout = CreateFramesetterLocked(*text, piece.start, piece.rect.w);
                bool boundary = false;
                for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
                    const int byte = text->ByteOf(piece.start) + static_cast<PangoLayoutLine*>(l->data)->start_index;
                    boundary |= text->CodePointOf(byte) == piece.end;
                }
                g_object_unref(layout);
                EXPECT_TRUE(boundary) << round << " piece " << i << " " << piece.start << ".." << piece.end;
            }
            const TgBookTextView view(ViewRect{double(piece.rect.x), double(piece.rect.y), double(piece.rect.w),
                                               double(piece.rect.h)},
                                      &piece);
            for (const auto& run : b.para.paragraph.RunList()) {
                if (!run->IsTappable() || run->end <= piece.start || run->start >= piece.end) continue;
                bool found = false;
                for (const auto& record : piece.tappableRuns) found |= record->run == run.get();
                EXPECT_TRUE(found) << round << " piece " << i << " run " << run->start << ".." << run->end;
            }
            for (const auto& record : piece.tappableRuns) {
                const KvRect& r = record->rect;
                const ViewPoint centre{piece.rect.x + r.x + r.w / 2.0, piece.rect.y + r.y + r.h / 2.0};
                KvRect found;
                const TextRun* run = view.textRunAtPoint(centre, &found);
                ASSERT_NE(run, nullptr) << round;
                // The first record holding the point wins; overlapping runs may share it.
                if (run == record->run) {
                    EXPECT_LE(found.x, piece.rect.x + r.x);
                    EXPECT_GE(found.x + found.w, piece.rect.x + r.x + r.w);
                }
            }
            KvRect untouched{1, 2, 3, 4};
            EXPECT_EQ(view.textRunAtPoint(ViewPoint{piece.rect.x - 5.0, piece.rect.y - 5.0}, &untouched), nullptr);
            EXPECT_EQ(untouched.x, 1);
        }
    }
}

// The line starts of a layout from code point from, as code points of the text.
std::vector<int> LineStarts(PangoLayout* layout, const StyledText& text, int from) {
    std::vector<int> starts;
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
        starts.push_back(text.CodePointOf(text.ByteOf(from) + static_cast<PangoLayoutLine*>(l->data)->start_index));
    return starts;
}

// A layout cut anywhere sets its settled lines as the whole text does: wherever the cut falls
// (inside a word, a long word, a styled run), and from any start.
TEST_F(BookTextTest, CutLayoutsSettleTheLinesOfTheWholeText) {
    std::mt19937 rng(3);
    const std::string words = RandomParagraph(rng, 25).Text().Text();
    Paragraph mixed = Para(std::string(50, 'x') + " " + words + std::string(60, 'y') + " z " + words);
    Style(mixed, 20, 100, kStyleBold);
    Style(mixed, 150, 160, kStyleSizeOnly, 1.4);
    const auto text = MakeStyledText(mixed, "DejaVuSerif", false, 12);
    const int length = text->Length();
    for (const int width : {60, 170}) {
        for (const int from : {0, 53}) {
            PangoLayout* whole = CreateFramesetterLocked(*text, from, width);
            const std::vector<int> lines = LineStarts(whole, *text, from);
            g_object_unref(whole);
            for (int to = from + 1; to < length; ++to) {
                PangoLayout* cut = CreateFramesetterLocked(*text, from, width, to);
                const std::vector<int> starts = LineStarts(cut, *text, from);
                const int settled = SettledLines(cut, false);
                g_object_unref(cut);
                ASSERT_LE(size_t(settled), lines.size());
                // A settled line starts and ends where the whole text's line does.
                for (size_t i = 0; i < size_t(settled); ++i) {
                    const int end = i + 1 < starts.size() ? starts[i + 1] : to;
                    const int wholeEnd = i + 1 < lines.size() ? lines[i + 1] : length;
                    ASSERT_EQ(starts[i], lines[i]) << width << " from " << from << " to " << to << " line " << i;
                    ASSERT_EQ(end, wholeEnd) << width << " from " << from << " to " << to << " line " << i;
                }
            }
        }
    }
}

// A long paragraph is broken from layouts of only some way past each piece: each piece ends
// where a layout of the whole rest of the paragraph from its start begins a line, and its lines
// are as high there. Words longer than a line are broken inside, and so are runs of styles.
TEST_F(BookTextTest, LongParagraphsBreakAsTheirWholeText) {
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    std::mt19937 rng(7);
    std::vector<Paragraph> paragraphs;
    paragraphs.push_back(RandomParagraph(rng, 400));
    paragraphs.push_back(Para(std::string(1500, 'x')));
    Style(paragraphs.back(), 500, 700, kStyleBold);
    Style(paragraphs.back(), 1000, 1010, kStyleSizeOnly, 1.4);
    paragraphs.push_back(Para(std::string(600, 'w') + " " + RandomParagraph(rng, 100).Text().Text()));
    for (Paragraph& p : paragraphs) {
        Block b(std::move(p), 10, 0, 5);
        const int length = b.para.paragraph.Length();
        for (const auto& [width, height] : {std::pair{90, 200}, std::pair{300, 35}, std::pair{200, 120}}) {
            const auto pieces = Pieces(b.block, format, width, height);
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(pieces.back()->end, length);
            const auto text = MakeBlockText(b.block, format.fontName.Text(), format.smallScreen, format.fontSize);
            for (const auto& piece : pieces) {
                if (piece->end >= length) continue;
                PangoLayout* whole = CreateFramesetterLocked(*text, piece->start, piece->rect.w);
                PangoLayoutIter* iter = pango_layout_get_iter(whole);
                int top = 0, bottom = -1, lines = 0;
                bool first = true, boundary = false;
                do {
                    const int at = text->CodePointOf(text->ByteOf(piece->start) +
                                                     pango_layout_iter_get_line_readonly(iter)->start_index);
                    if (at == piece->end && !first) {
                        boundary = true;
                        break;
                    }
                    int y0 = 0, y1 = 0;
                    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
                    if (first) top = y0;
                    first = false;
                    bottom = CeilToSize(double(y1 - top) / PANGO_SCALE);
                    ++lines;
                } while (pango_layout_iter_next_line(iter));
                pango_layout_iter_free(iter);
                g_object_unref(whole);
                ASSERT_TRUE(boundary) << width << "x" << height << " " << piece->start << ".." << piece->end;
                // One line may be clipped to a short column.
                if (lines > 1) { EXPECT_EQ(bottom, piece->rect.h) << width << "x" << height << " " << piece->start; }
                else EXPECT_GE(bottom, piece->rect.h);
            }
        }
    }
}

TEST_F(BookTextTest, DrawingStaysInsideWhatWasMeasured) {
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    std::vector<Paragraph> paragraphs;
    Paragraph heading = Para("A heading set at one and a half times the size");
    Style(heading, 0, heading.Length(), kStyleBold, 1.5);
    paragraphs.push_back(std::move(heading));
    Paragraph mixed = Para("Plain, bold, italic and a Go symbol Z| in one paragraph with \xE5\xBD\xA2 and \xF0\x9F\x98\x80.");
    Style(mixed, 7, 11, kStyleBold);
    Style(mixed, 13, 19, kStyleItalic);
    Style(mixed, 36, 38, kStyleGoSymbol);
    paragraphs.push_back(std::move(mixed));
    paragraphs.push_back(Para("\xE2\x80\xA2\tA list item with a tab after its label and enough words to wrap twice."));
    for (const Paragraph& p : paragraphs) {
        for (int width : {150, 300, 536}) {
            Block b{Paragraph(p), 20, 10, 5};
            b.block.tabIndent = 24;
            float used = 0;
            auto piece = BreakParagraphIntoFrame(b.block, format, nullptr, &used, width, 2000);
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->endsParagraph);
            const DrawnInk ink = DrawPieceAndCountInk(*piece);
            EXPECT_EQ(ink.outside, 0) << Str(p.Text()) << " at " << width << ": " << ink.firstOutside;
            EXPECT_GT(ink.inside, 0);
        }
    }
}

TEST_F(BookTextTest, ThreadsBreakAlike) {
    const FolianFormat format = MakePageFormat(PageFormatKind::TwoColumns);
    std::mt19937 rng(7);
    std::vector<std::unique_ptr<Block>> blocks;
    for (int i = 0; i < 20; ++i) blocks.push_back(std::make_unique<Block>(RandomParagraph(rng)));
    const auto breakAll = [&](std::vector<int>* out) {
        for (auto& b : blocks)
            for (const auto& piece : Pieces(b->block, format, 220, 90)) {
                out->push_back(piece->end);
                out->push_back(piece->rect.h);
            }
    };
    std::vector<int> alone;
    breakAll(&alone);
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    std::vector<std::vector<int>> results(cores);
    std::vector<std::thread> threads;
    for (auto& r : results) threads.emplace_back(breakAll, &r);
    for (auto& t : threads) t.join();
    for (const auto& r : results) EXPECT_EQ(r, alone);
}

TEST_F(BookTextTest, BadInputIsMeasuredAndDrawnWithoutHarm) {
    const char* const texts[] = {"", "word", "\xFF\xFE broken \xC3", "tab\tand\nlines"};
    for (double size : {0.0, -3.0, 10000.0, 1e300, double(NAN)}) {
        for (const char* font : {"", "No Such Font", "Georgia"}) {
            for (const char* text : texts) {
                const auto t = MakeStyledText(Para(text), font, true, size);
                const double h = MeasureTextHeight(*t, 100), w = MeasureSingleLineWidth(*t);
                EXPECT_TRUE(std::isfinite(h) && h >= 0) << size << " " << font << " " << text;
                EXPECT_TRUE(std::isfinite(w) && w >= 0);
                (void)Drawn(*t, 50, 50);
            }
        }
    }
    // An empty paragraph gives nothing to break; a block without paragraph neither.
    const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
    Block empty{Para("")};
    float used = -7;
    EXPECT_EQ(BreakParagraphIntoFrame(empty.block, format, nullptr, &used, 300, 300), nullptr);
    EXPECT_EQ(used, -7);
    BookBlockText bare;
    EXPECT_EQ(BreakParagraphIntoFrame(bare, format, nullptr, &used, 300, 300), nullptr);
    // Not a line fits a height short of a column: nothing, and the layout moves on to a whole
    // column, which takes it.
    Block line{Para("One line of text")};
    EXPECT_EQ(BreakParagraphIntoFrame(line.block, format, nullptr, &used, 300, 3), nullptr);
    EXPECT_EQ(used, -7);
    auto clipped = BreakParagraphIntoFrame(line.block, format, nullptr, &used, 300, format.ColumnRect(0).h);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(clipped->endsParagraph);
    EXPECT_EQ(used, clipped->rect.h);
    EXPECT_EQ(MakeBlockText(bare, "", false, 12)->text, "ERROR - TextToShow still needed");
    // Sizes of 0 and 10,000 points and widths of 0 still break a paragraph into pieces.
    for (int fontSize : {0, 10000}) {
        FolianFormat f = format;
        f.fontSize = fontSize;
        Block b{Para("Corners come first, then sides, and the centre last.")};
        for (int width : {0, 1, 300}) {
            const auto pieces = Pieces(b.block, f, width, 0);
            ASSERT_FALSE(pieces.empty()) << fontSize << " " << width;
            EXPECT_EQ(pieces.back()->end, b.para.paragraph.Length());
        }
    }
    // A hidden hint draws nothing.
    Block hint{Para("A hint")};
    hint.block.hint = true;
    auto piece = BreakParagraphIntoFrame(hint.block, format, nullptr, &used, 300, 300);
    ASSERT_TRUE(piece);
    const DrawnInk ink = DrawPieceAndCountInk(*piece);
    EXPECT_EQ(ink.inside + ink.outside, 0);
    hint.block.hint = false;
    EXPECT_GT(DrawPieceAndCountInk(*piece).inside, 0);
}

}  // namespace
