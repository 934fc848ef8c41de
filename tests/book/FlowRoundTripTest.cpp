// Paragraph, buy and image flows read, written and read again: the written element is the
// canonical one (defaults removed), reading it gives the same fields, and writing again gives
// the same text. A table of attribute sets for every element kind, then seeded random
// combinations of good and bad values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FlowTestUtil.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "support/StdText.h"

namespace {

// The fields of a paragraph or image flow and its text, to compare two readings.
std::string State(Flow& flow) {
    if (auto* para = dynamic_cast<FlowPara*>(&flow)) {
        return Fields(*para) + " |" + Str(para->text) + "| type" + std::to_string(para->element.type);
    }
    auto* image = dynamic_cast<FlowImage*>(&flow);
    String8 caption;
    image->image.Caption().Join(LanguageSet(0xFFFFFFFFu), '/', caption);
    String8 scale;
    scale.AppendReal(3, image->image.Scale());
    return Str(image->image.Name()) + " " + Str(caption) + " " + Str(image->image.LinkTarget()) +
           " " + Str(scale) + " b" + std::to_string(image->image.Border()) +
           std::to_string(image->image.Shadow()) + std::to_string(image->image.Fill()) + " w" +
           std::to_string(image->image.WidthKind()) + " a" + std::to_string(image->align) +
           (image->pageBreak ? " page" : "") + (image->columnBreak ? " column" : "");
}

// Whether every line of later is a line of earlier.
bool LinesWithin(const std::string& later, const std::string& earlier) {
    const std::string lines = "\n" + earlier + "\n";
    size_t start = 0;
    while (start < later.size()) {
        size_t end = later.find('\n', start);
        if (end == std::string::npos) end = later.size();
        if (lines.find("\n" + later.substr(start, end - start) + "\n") == std::string::npos) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// Reads source in a fresh book, writes it, reads the written text in another fresh book and
// writes that. Reading the written text gives no message the first reading did not give.
// Returns the first written text; failures name the source.
std::string RoundTrip(const std::string& source) {
    FlowFixture first;
    Flow* flow = first.Add(source);
    EXPECT_NE(flow, nullptr) << source;
    if (flow == nullptr) return "";
    const std::string state = State(*flow);
    const std::string written = Written(*flow);
    FlowFixture second;
    Flow* again = second.Add(written);
    EXPECT_NE(again, nullptr) << written;
    if (again == nullptr) return written;
    EXPECT_EQ(State(*again), state) << source << "\nwritten:" << written;
    EXPECT_EQ(Written(*again), written) << source;
    EXPECT_TRUE(LinesWithin(Str(again->element.Errors()), Str(flow->element.Errors())))
        << written << "\n"
        << Str(again->element.Errors());
    return written;
}

TEST(FlowRoundTrip, EveryKindOverATableOfAttributeSets) {
    const struct {
        const char* source;
        const char* canonical;
    } cases[] = {
        {"::p\nText", "\n\nText"},
        {"::p style=text break=none align=left keepWithNext=0 box=0 hint=0 scale=0\nText",
         "\n\n::p style=text Text"},
        {"::p break=page align=center keepWithNext=1 spaceBefore=3 spaceAfter=4 paraSpacing=5 "
         "box=1 hint=1 scale=1.25 href=ch ref=none\nText",
         "\n\n::p break=page align=center keepWithNext=1 spaceBefore=3 spaceAfter=4 "
         "paraSpacing=5 box=1 hint=1 scale=\"1.25\" href=ch ref=none Text"},
        {"::h1 break=page align=center keepWithNext=1\nTitle", "\n\n\n::h1 Title"},
        {"::h2\nTitle", "\n\n\n::h2 Title"},
        {"::h2 break=none align=left keepWithNext=0\nT",
         "\n\n\n::h2 break=none align=left keepWithNext=0 T"},
        {"::h3 break=column\nT", "\n\n\n::h3 T"},
        {"::h3 break=page\nT", "\n\n\n::h3 break=page T"},
        {"::h4 break=line\nT", "\n\n\n::h4 break=line T"},
        {"::h5 align=right\nT", "\n\n\n::h5 align=right T"},
        {"::s1 keepWithNext=1\nT", "\n\n::s1 keepWithNext=1 T"},
        {"::s2 align=center\nT", "\n\n::s2 T"},
        {"::p style=indent leftIndent=30\n\tIndented", "\n\n::p style=indent leftIndent=30\tIndented"},
        // A repeated attribute is read once, and written once: writing must not let the
        // repeat take over when the first is removed (once, "style=odd" then "style=hanging"
        // read as no style and was written as "style=hanging").
        {"::p style=odd style=hanging align=left align=right\nX", "\n\nX"},
        {"::p style=text style=bullet\nX", "\n\n::p style=text X"},
        {"::img url=\"a.jpg\" url=\"b.png\" border=1 border=0", "\n\n::img url=\"a.jpg\""},
        {"::img url=\"a.jpg\" ca=\"\" ca_ja=\"x\" ca=\"y\" ca_ja=\"z\"",
         "\n\n::img url=\"a.jpg\" ca_ja=\"x\""},
        {"::buy sku=kv_1 sku=kv_2", "\n\n::buy sku=kv_1"},
        // A scale that rounds to the default is the default.
        {"::p scale=0.000007\nX", "\n\nX"},
        {"::img url=\"a.jpg\" scale=1.0001", "\n\n::img url=\"a.jpg\""},
        {"::buy", "\n\n::buy"},
        {"::buy sku=kvx_1", "\n\n::buy sku=kvx_1"},
        {"::img url=\"a.jpg\"", "\n\n::img url=\"a.jpg\""},
        {"::img url=\"a.png\" border=0 shadow=0 fill=0 scale=1 align=center width=third "
         "break=column ca=\"Cap\" ca_ja=\"字\" href=ch",
         "\n\n::img url=\"a.png\" align=center width=third break=column ca=\"Cap\" "
         "ca_ja=\"字\" href=ch"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundTrip(c.source), c.canonical) << c.source;
    }
}

// Random elements of every kind with attributes drawn from good, default and bad values.
TEST(FlowRoundTrip, SeededRandomAttributeCombinations) {
    const std::vector<std::string> paraKinds = {"p", "h1", "h2", "h3", "h4", "h5", "s1", "s2",
                                                "en", "fr_ja"};
    const std::vector<std::vector<std::string>> paraAttributes = {
        {"style=normal", "style=text", "style=block", "style=indent", "style=hanging",
         "style=bullet", "style=odd"},
        {"break=page", "break=column", "break=line", "break=none", "break=soon"},
        {"align=left", "align=center", "align=right", "align=up"},
        {"keepWithNext=1", "keepWithNext=0", "keepWithNext=maybe"},
        {"spaceBefore=0", "spaceBefore=12", "spaceBefore=-1", "spaceAfter=3", "paraSpacing=4"},
        {"scale=1.5", "scale=0", "scale=-2", "scale=abc", "scale=99999999999999"},
        {"box=1", "hint=1", "hint=0", "href=ch", "href=http://x.org", "ref=none", "ref=nowhere"},
        {"leftIndent=10", "blockIndent=5", "firstIndent=-4", "hangingIndent=7", "rightIndent=3"},
    };
    const std::vector<std::string> bodies = {"Text", "\tTab", "\\t\\tTwo", "", "  ", "**b**"};
    const std::vector<std::vector<std::string>> imageAttributes = {
        {"url=\"a.jpg\"", "url=\"a.png\"", "url=\"b1_cover.jpg\"", "url=\"\""},
        {"border=1", "border=0", "shadow=1", "shadow=0", "fill=1"},
        {"width=half", "width=third", "width=full", "width=wide"},
        {"align=left", "align=right", "align=center", "align=none"},
        {"break=page", "break=column", "break=line", "break=none", "break=later"},
        {"scale=0.5", "scale=2", "scale=0", "scale=-1"},
        {"ca=\"A\"", "ca_fr=\"B\"", "href=ch", "href=nowhere"},
    };
    std::mt19937 random(20261212);
    auto pick = [&](size_t n) { return size_t(random() % n); };
    for (int round = 0; round < 400; ++round) {
        std::string source;
        const bool image = round % 4 == 3;
        const auto& groups = image ? imageAttributes : paraAttributes;
        source = image ? "::img" : "::" + paraKinds[pick(paraKinds.size())];
        for (const auto& group : groups) {
            if (random() % 2 == 0) source += " " + group[pick(group.size())];
        }
        if (!image) source += "\n" + bodies[pick(bodies.size())];
        SCOPED_TRACE(source);
        RoundTrip(source);
    }
}

}  // namespace
