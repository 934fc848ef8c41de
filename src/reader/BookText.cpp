// BookText: styled texts of paragraphs and of texts with style ranges.
#include "reader/BookText.h"

#include <algorithm>
#include <cmath>

#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "book/MeasuringLayout.h"
#include "book/Paragraph.h"
#include "book/TextRun.h"
#include "foundation/ConvertUTF.h"
#include "foundation/KvRect.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "reader/StoneIcons.h"

namespace {

constexpr double kLineSpacing = 2.5;

using Rgb = TextColor;

// Every attribute of a run is changed over the run's byte range, so later runs win.
struct AttributeWriter {
    StyledText& text;
    int start, end;  // byte range
    void Color(Rgb c) const { text.SetColor(start, end, c); }
    void Size(double points) const { text.SetSize(start, end, points); }
    void Underline() const { text.SetUnderline(start, end); }
    void Bold(bool bold) const { text.SetBold(start, end, bold); }
    void Italic(bool italic) const { text.SetItalic(start, end, italic); }
};

Rgb Grey(double v) { return {v, v, v}; }

Rgb PlainColor(int scheme) {
    if (scheme == 2) return Grey(1);
    if (scheme == 3) return Grey(0.7);
    return Grey(0);
}

Rgb LinkBlue(bool dark) { return dark ? Rgb{0.36, 0.75, 0.99} : Rgb{0, 0.039, 0.5}; }

// The well-formed text of index, with the characters codes changed (swaps keep their byte
// length) written in place.
std::string TextWithSwaps(const TextSetting& index, const std::vector<uint32_t>& codes) {
    std::string out(index.paragraph->Text().Text(), static_cast<size_t>(index.ByteOffsets().back()));
    for (int i = 0; i < index.Length(); ++i) {
        if (codes[size_t(i)] == index.CodePoints()[size_t(i)]) continue;
        UTF8 bytes[4];
        const UTF32 code = codes[size_t(i)];
        const UTF32* from = &code;
        UTF8* to = bytes;
        ConvertUTF32toUTF8(&from, from + 1, &to, bytes + 4, kStrictConversion);
        const int width = index.ByteOffset(i + 1) - index.ByteOffset(i);
        if (to - bytes == width) out.replace(size_t(index.ByteOffset(i)), size_t(width), reinterpret_cast<char*>(bytes), size_t(width));
    }
    return out;
}

// In the dark schemes the first character of each swapped pair found in [a, b) is swapped.
void SwapDarkPairs(std::vector<uint32_t>& codes, int a, int b) {
    constexpr uint32_t kFirsts[] = {0x7C, 0x5A, 0x2F, 0x108, 0x106};
    for (uint32_t first : kFirsts) {
        const uint32_t second = DarkSchemeSwap(first);
        auto begin = codes.begin() + a, end = codes.begin() + b;
        auto at = std::find(begin, end, first);
        if (at == end) at = std::find(begin, end, second);
        if (at != end) *at = DarkSchemeSwap(*at);
    }
}

void ApplyStyleRun(StyledText& t, std::vector<uint32_t>& codes, const TextRunWithStyle& run,
                   int a, int b, bool compact, int scheme) {
    const bool dark = IsDarkScheme(scheme);
    const AttributeWriter w{t, t.ByteOf(a), t.ByteOf(b)};
    const double v = compact ? CompactRunValue(run.value) : run.value;
    const double sized = RoundToHalfPoint(v * t.size);
    switch (run.style) {
        case kStyleBold:
        case kStyleItalic:
        case kStyleBoldItalic:
            w.Bold(run.style != kStyleItalic);
            w.Italic(run.style != kStyleBold);
            w.Size(sized);
            return;
        case kStyleGoSymbol:
            w.Size(t.size);
            if (dark) SwapDarkPairs(codes, a, b);
            for (int i = a; i < b; ++i)
                if (IsStoneIconCode(codes[size_t(i)])) SetStoneIcon(t, t.ByteOf(i), t.ByteOf(i + 1), codes[size_t(i)]);
            return;
        default: break;
    }
    if (v != 1.0) {
        w.Size(sized);
        return;
    }
    switch (run.style) {
        case kStyleDarkGrey: w.Color(Grey(dark ? 0.8 : 0.2)); t.colored = true; break;
        case kStyleGrey: w.Color(Grey(0.4)); t.colored = true; break;
        case kStyleRed: w.Color({1, 0, 0}); break;
        case kStyleBlue: w.Color(LinkBlue(dark)); break;
        case kStyleBrownishGrey: w.Color({0.639, 0.552, 0.478}); break;
        case kStyleOrange: w.Color({0.92, 0.47, 0.07}); break;
        case kStyleUnderline: w.Underline(); break;
        case kStylePurple: w.Color({0.5, 0, 0.5}); break;
        default: break;
    }
}

}  // namespace

float RoundToHalfPoint(double x) {
    if (!std::isfinite(x)) return 0;
    const double r = std::trunc(std::clamp(x, -TextSetting::kMaxFontSize, TextSetting::kMaxFontSize) * 2 + 0.5) * 0.5;
    return static_cast<float>(r);
}

double CompactRunValue(double value) {
    return static_cast<double>(static_cast<float>((static_cast<float>(value) - 1.0f) * 0.9f + 1.0f));
}

bool IsDarkScheme(int scheme) { return scheme == 2 || scheme == 3; }

int BookColorScheme() { return Options::GetInt(kOptBookSepia); }

std::unique_ptr<StyledText> MakeStyledText(const Paragraph& paragraph, const std::string& fontName,
                                           bool compact, double size) {
    auto t = std::make_unique<StyledText>();
    const TextSetting index(paragraph, size);
    std::vector<uint32_t> codes = index.CodePoints();
    t->byteOffsets = index.ByteOffsets();
    t->fontName = fontName;
    t->size = index.fontSize;
    const int scheme = BookColorScheme();
    const bool dark = IsDarkScheme(scheme);
    AttributeWriter{*t, 0, StyledText::kToEnd}.Color(PlainColor(scheme));
    for (const auto& run : paragraph.RunList()) {
        const int a = std::clamp(run->start, 0, t->Length());
        const int b = std::clamp(run->end, a, t->Length());
        if (a >= b) continue;
        const AttributeWriter w{*t, t->ByteOf(a), t->ByteOf(b)};
        switch (run->Kind()) {
            case TextRunKind::Style:
                ApplyStyleRun(*t, codes, static_cast<const TextRunWithStyle&>(*run), a, b, compact, scheme);
                break;
            case TextRunKind::Link:
                if (t->colored) break;
                w.Color(static_cast<const TextRunWithLink&>(*run).IsValid() ? LinkBlue(dark)
                                                                             : Grey(dark ? 0.6 : 0.4));
                break;
            case TextRunKind::Diagram:
                w.Color(dark ? Rgb{1.0, 0.78, 0.59} : Rgb{0.44, 0.12, 0.02});
                if (Options::GetInt(kOptBookUnderlineInline) != 0) w.Underline();
                break;
            default: break;
        }
    }
    t->text = TextWithSwaps(index, codes);
    return t;
}

void ApplyPlainParagraphStyle(StyledText& text, int alignment) {
    text.alignment = alignment == 1 || alignment == 2 ? alignment : 0;
    text.lineSpacing = kLineSpacing;
}

void ApplyParagraphStyle(StyledText& text, int alignment, int first, int head, int tail,
                         double size, double extra) {
    const double u = std::isfinite(size) ? size / 10 : 0;
    text.firstIndent = first * u;
    text.headIndent = extra != 0 ? first * u + extra : head * u;
    text.tailIndent = tail * u;
    ApplyPlainParagraphStyle(text, alignment);
    text.tabStops = {text.headIndent, text.headIndent + 20 * u, text.headIndent + 40 * u};
}

std::unique_ptr<StyledText> StyledTextOfSetting(const TextSetting& s) {
    const double scale = s.scale > 0 && std::isfinite(s.scale) ? s.scale : 1.0;
    auto t = MakeStyledText(*s.paragraph, s.fontName.Text(), s.compact, s.fontSize / scale);
    const int align = s.alignment == 1 || s.alignment == 2 ? s.alignment : 0;
    ApplyPlainParagraphStyle(*t, align);
    t->firstIndent = s.firstIndent;
    t->headIndent = std::max(s.restIndent, s.tabIndent);
    t->tailIndent = s.rightIndent;
    if (s.tabIndent > 0) t->tabStops = {static_cast<double>(s.tabIndent)};
    return t;
}

std::unique_ptr<StyledText> MakeBlockText(const BookBlock& block, const std::string& fontName,
                                          bool compact, double size) {
    const Paragraph* paragraph = block.GetParagraph();
    const auto* textBlock = dynamic_cast<const BookBlockText*>(&block);
    if (textBlock && paragraph)
        return StyledTextOfSetting(
            MeasuringLayout::SettingFor(*textBlock, *paragraph, String8(fontName.c_str()), size, compact,
                                        textBlock->tabIndent));
    if (paragraph) return MakeStyledText(*paragraph, fontName, compact, size);
    return MakeStyledText(Paragraph::FromText(String8("ERROR - TextToShow still needed")), fontName,
                          compact, size);
}

std::unique_ptr<StyledText> MakeStringWithStyleRanges(const String8& text, const std::vector<int>& ranges,
                                                      double size) {
    const Paragraph plain = Paragraph::FromText(text);
    const TextSetting index(plain, size);
    auto t = std::make_unique<StyledText>();
    t->byteOffsets = index.ByteOffsets();
    t->fontName = Options::GetText(kOptBookFontFace).Text();
    t->size = index.fontSize;
    t->text = TextWithSwaps(index, index.CodePoints());
    const int scheme = BookColorScheme();
    const bool dark = IsDarkScheme(scheme);
    for (size_t i = 0; i + 2 < ranges.size(); i += 3) {
        const int a = std::clamp(ranges[i], 0, t->Length()), b = std::clamp(ranges[i + 1], a, t->Length());
        const int style = ranges[i + 2];
        if (a >= b) continue;
        const AttributeWriter w{*t, t->ByteOf(a), t->ByteOf(b)};
        switch (style) {
            case kStyleBold: w.Bold(true); break;
            case kStyleItalic: w.Italic(true); break;
            case kStyleBoldItalic:
                w.Bold(true);
                w.Italic(true);
                break;
            case kStyleGoSymbol:
                for (int k = a; k < b; ++k)
                    if (IsStoneIconCode(index.At(k))) SetStoneIcon(*t, t->ByteOf(k), t->ByteOf(k + 1), index.At(k));
                break;
            case kStyleDarkGrey: w.Color(Grey(dark ? 0.8 : 0.2)); break;
            case kStyleGrey: w.Color(Grey(dark ? 0.6 : 0.4)); break;
            case kStyleRed: w.Color({1, 0, 0}); break;
            case kStyleBlue: w.Color(LinkBlue(dark)); break;
            case 16: w.Color({0.4, 0.13, 0}); break;
            default:
                if (style < 1 || style > 16) w.Color(PlainColor(scheme));
                break;
        }
    }
    return t;
}

void DrawStyledStringInRect(const String8& text, const std::vector<int>& ranges, cairo_t* cr, const KvRect& rect) {
    DrawTextInRect(*MakeStringWithStyleRanges(text, ranges, Options::GetInt(kOptBookFontSize)), cr, rect);
}

double MeasureStyledStringHeight(const String8& text, const std::vector<int>& ranges, double width) {
    return MeasureTextHeight(*MakeStringWithStyleRanges(text, ranges, Options::GetInt(kOptBookFontSize)), width);
}
