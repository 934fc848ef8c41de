#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>

#include "SvgTestAlerts.h"
#include "svg/ModulePointRect.h"
#include "svg/NumberText.h"
#include "svg/XMLWriter.h"

using Kirvano::XMLWriter;

TEST(XMLWriter, SequencesOfOpenTextAndClose) {
    struct Case {
        const char* name;
        void (*write)(XMLWriter&);
        const char* expected;
    };
    const Case cases[] = {
        {"child self-closes, parent ends on its own line",
         [](XMLWriter& w) {
             w.openTag("a");
             w.openTag("b");
             w.closeTag("b");
             w.closeTag("a");
         },
         "\n<a>\n\t<b/>\n</a>"},
        {"text stays on one line and is escaped",
         [](XMLWriter& w) {
             w.openTag("text");
             w.appendText("1 < 2");
             w.closeTag("text");
         },
         "\n<text>1 &lt; 2</text>"},
        {"id attribute escaped, then attributes",
         [](XMLWriter& w) {
             w.openTag("g", "a\"b");
             w.stringAttribute("s", "a\"b'<&>");
             w.intAttribute("i", -42);
             w.doubleAttribute("d", 14.5, 3);
             w.closeTag("g");
         },
         "\n<g id=\"a&quot;b\" s=\"a&quot;b&apos;&lt;&amp;&gt;\" i=\"-42\" d=\"14.5\"/>"},
        {"text mode keeps quotes",
         [](XMLWriter& w) {
             w.openTag("t");
             w.appendText("a\"b'c");
             w.closeTag("t");
         },
         "\n<t>a\"b'c</t>"},
        {"surplus closes append nothing",
         [](XMLWriter& w) {
             w.openTag("a");
             w.closeTag("a");
             w.closeTag("a");
             w.closeTag("x");
         },
         "\n<a/>"},
        {"close with nothing open",
         [](XMLWriter& w) { w.closeTag("a"); },
         ""},
        {"the closing name is the one given",
         [](XMLWriter& w) {
             w.openTag("a");
             w.appendText("x");
             w.closeTag("z");
         },
         "\n<a>x</z>"},
        {"without preferSelfClosing an empty element gets an end tag",
         [](XMLWriter& w) {
             w.preferSelfClosing = false;
             w.openTag("a");
             w.closeTag("a");
         },
         "\n<a>\n</a>"},
        {"newlineIndent follows the depth",
         [](XMLWriter& w) {
             w.openTag("a");
             w.openTag("b");
             w.newlineIndent();
         },
         "\n<a>\n\t<b\n\t\t"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        XMLWriter w;
        cases[i].write(w);
        EXPECT_EQ(w.text(), cases[i].expected) << "case " << i << ": " << cases[i].name;
    }
}

TEST(XMLWriter, EscapingNeverCutsASequenceAndReplacesWhatXmlCannotHold) {
    struct Case {
        std::string in;
        bool attribute;
        std::string out;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"<A&B>", false, "&lt;A&amp;B&gt;"},
        {"a\r\nb\rc\nd", false, "a\nb\nc\nd"},
        {"line\xE2\x80\xA8sep", true, "line\nsep"},                  // U+2028
        {std::string("a\0b", 3), false, "a" + fffd + "b"},            // NUL
        {"\x01\x0B\x1F\t", false, fffd + fffd + fffd + "\t"},        // controls; TAB stays
        {"\xFF", false, fffd},                                        // no sequence
        {"\xC3", false, fffd},                                        // cut off
        {"\xC0\xAF", false, fffd + fffd},                             // overlong '/'
        {"\xED\xA0\x80", false, fffd + fffd + fffd},                  // surrogate
        {"\xEF\xBF\xBE", false, fffd},                                // U+FFFE
        {"e\xCC\x81&\xCC\x81", false, "e\xCC\x81&amp;\xCC\x81"},      // combining marks kept
        {"\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},               // four bytes
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        XMLWriter w;
        w.appendEscaped(cases[i].in, cases[i].attribute);
        EXPECT_EQ(w.text(), cases[i].out) << "case " << i;
    }
}

namespace {

// A decimal comma and a grouping dot, as many European locales have.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class ScopedCommaLocale {
  public:
    ScopedCommaLocale() : m_old(std::locale::global(std::locale(std::locale::classic(), new CommaPunct))) {
        // A C locale with a decimal comma too, where the system has one.
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
        }
    }
    ~ScopedCommaLocale() {
        std::locale::global(m_old);
        std::setlocale(LC_NUMERIC, "C");
    }

  private:
    std::locale m_old;
};

}  // namespace

TEST(NumberText, DecimalAndShortestFormsIgnoreTheLocale) {
    struct Case {
        double value;
        int digits;
        const char* decimal;
        const char* shortest;
    };
    const Case cases[] = {
        {14.5, 3, "14.5", "14.5"},
        {4.0, 3, "4", "4.0"},
        {0.0625, 3, "0.062", "0.0625"},  // half to even
        {0.0375, 3, "0.037", "0.0375"},  // the double is just below the tie
        {0.1875, 3, "0.188", "0.1875"},  // half to even, upwards
        {1050, 3, "1050", "1050.0"},
        {1234567.0, 3, "1234567", "1234567.0"},
        {-13.8, 3, "-13.8", "-13.8"},
        {-0.0001, 3, "0", "-0.0001"},
        {0.0, 3, "0", "0.0"},
        {2.5, 0, "2", "2.5"},
        {3.5, 0, "4", "3.5"},
        {22.5 - 1.2 - 15.0, 3, "6.3", "6.300000000000001"},
        {std::numeric_limits<double>::quiet_NaN(), 3, "0", "0.0"},
        {std::numeric_limits<double>::infinity(), 3, "0", "0.0"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        std::unique_ptr<ScopedCommaLocale> comma;
        if (pass == 1) comma = std::make_unique<ScopedCommaLocale>();
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(Kirvano::decimalText(cases[i].value, cases[i].digits), cases[i].decimal)
                << "case " << i << " pass " << pass;
            EXPECT_EQ(Kirvano::shortestText(cases[i].value), cases[i].shortest)
                << "case " << i << " pass " << pass;
        }
        XMLWriter w;
        w.openTag("c");
        w.doubleAttribute("r", 0.0625, 3);
        w.doubleAttribute("big", 1050, 3);
        EXPECT_EQ(w.text(), "\n<c r=\"0.062\" big=\"1050\"") << "pass " << pass;
    }
}

TEST(ModulePointRect, WalkInReadingOrder) {
    struct Case {
        int left, right, top, bottom;
        std::vector<int64_t> codes;
    };
    const Case cases[] = {
        {3, 4, 2, 3, {23, 24, 43, 44}},
        {1, 1, 1, 1, {1}},
        {19, 19, 19, 19, {379}},
        {20, 0, 20, 0, {}},  // empty
        {3, 4, 3, 2, {}},    // top below bottom
        {2, 4, 1, 1, {2, 3, 4}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto rect = Kirvano::PointRect::make(cases[i].left, cases[i].right, cases[i].top,
                                                   cases[i].bottom);
        ASSERT_TRUE(rect) << i;
        EXPECT_EQ(rect->maxSizeValue(), 19);
        EXPECT_EQ(rect->toArray(), cases[i].codes) << "case " << i;
        Kirvano::PointRectIterator it(*rect);
        for (size_t k = 0; k < cases[i].codes.size(); ++k) ASSERT_TRUE(it.next());
        EXPECT_FALSE(it.next()) << i;
        EXPECT_FALSE(it.next()) << "stays at the end, case " << i;
    }
    EXPECT_TRUE(Kirvano::PointRect().isEmpty());
    Kirvano::PointRect whole;
    ASSERT_TRUE(whole.wholeBoard(9));
    EXPECT_EQ(whole, Kirvano::PointRect(1, 9, 1, 9));
}

TEST(ModulePointRect, ValuesOutsideASignedByteAreRefused) {
    AssertionMessages messages;
    EXPECT_FALSE(Kirvano::PointRect::make(128, 1, 1, 1));
    EXPECT_FALSE(Kirvano::PointRect::make(1, 1, -129, 1));
    EXPECT_TRUE(Kirvano::PointRect::make(-128, 127, -128, 127));
    Kirvano::PointRect rect(3, 4, 2, 3);
    EXPECT_FALSE(rect.wholeBoard(300));
    EXPECT_EQ(rect, Kirvano::PointRect(3, 4, 2, 3)) << "unchanged after a refusal";
    EXPECT_GE(messages.Count(), 1);
}
