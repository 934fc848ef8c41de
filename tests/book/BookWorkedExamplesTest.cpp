// The worked examples of the book source syntax and the attribute vocabulary, in one table: each
// row reads a source text, checks the element it gives, and where the example asks, probes the
// element with a read or write operation of its attribute list.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "board/PointSet.h"
#include "book/BookAttributeType.h"
#include "foundation/LangString.h"
#include "support/StdText.h"

namespace {

using Probe = std::function<std::string(BookElement&)>;

struct ElementCase {
    const char* source;     // one element's source text
    const char* described;  // Describe of the element read
    Probe probe;            // optional: a query or edit of the element
    const char* probed;     // what the probe gives
};

std::string PointListText(BookElement& e, int type) {
    List points;
    e.attributes.GetPointList(type, 19, points);
    std::string out;
    for (ListIterator it(points); it; ++it) {
        String8 text;
        text.AppendPointText(static_cast<int>(*it), 19);
        out += (out.empty() ? "" : " ") + Str(text);
    }
    return out;
}

std::string Written(const BookElement& e) {
    return WriteElement(e);
}

const ElementCase kElementCases[] = {
    // The element syntax.
    {"::dia_en(#d1) at=3\nto=end", "dia_en #d1 at#29=3 ^to#30=end", nullptr, ""},
    {"::", "p !wrong element syntax", nullptr, ""},
    {"::xyz", "p !xyz: unknown element type", nullptr, ""},
    {"::en The text", "p_en |The text", Written, "\n\n::en The text"},
    {"::p The text", "p |The text", Written, "\n\nThe text"},
    {"::h1 Chapter One", "h1 |Chapter One", Written, "\n\n\n::h1 Chapter One"},
    // A one-letter name is a label attribute, which a paragraph does not allow.
    {"x=5 is small", "p x#136=5 |is small !wrong attribute for element type: ::p has x", nullptr,
     ""},
    {"::dia size=9", "dia size#0=9 !unknown attribute type: size", Written, "\n\n::dia size=9"},
    {"::dia href=x href=y", "dia href#18=x href#18=y !repeated attribute: href=y", nullptr, ""},
    {"::img url=a.png Some text",
     "img url#20=a.png |Some text !non-value element has value - missing line break? /  / Some "
     "text",
     Written, "\n\n::img url=\"a.png\" Some text"},
    {"::book title=\"He said \\\"pass\\\"\"", "book title#3=He said \"pass\"", Written,
     "\n\n::book title=\"He said \\\"pass\\\"\""},
    {"::dia ca=\"a b\"", "dia ca#21=a b", Written, "\n\n::dia ca=\"a b\""},
    {"::ja 碁の本", "p_ja |碁の本", Written, "\n\n::ja 碁の本"},
    {"::en_ja Both", "p_en_ja |Both", Written, "\n\n::en_ja Both"},
    {"::dia_ja", "dia_ja", Written, "\n\n::dia_ja"},
    // The attribute vocabulary.
    {"::book title=A title_ja=B", "book title#3=A title#3_ja=B",
     [](BookElement& e) {
         LangString text;
         e.attributes.GetLangString(bookattr::title, text);
         return Str(e.attributes.GetString(bookattr::title)) + "," + Str(text.Get(0)) + "," +
                Str(text.Get(kLanguageJapanese));
     },
     "A,A,B"},
    {"::book title_xx=A", "book title#3=A", nullptr, ""},
    {"::book foo_ja=A", "book foo_ja#0_ja=A !unknown attribute type: foo", Written,
     "\n\n::book foo_ja=A"},
    {"::dia d4=x D4=y", "dia D4#443=x D4#443=y !repeated attribute: D4=y", Written,
     "\n\n::dia D4=x D4=y"},
    {"::dia Z9=x", "dia Z9#520=x !wrong attribute for element type: ::dia has Z9", Written,
     "\n\n::dia Z9=x"},
    {"::dia A20=x D4x=y",
     "dia A20#520=x D4x#520=y !wrong attribute for element type: ::dia has "
     "A20 / wrong attribute for element type: ::dia has D4x",
     nullptr, ""},
    {"::go at=end mn=end", "go at#29=end mn#26=end",
     [](BookElement& e) {
         const int at = e.attributes.GetInt(bookattr::at, 1);
         const int mn = e.attributes.GetInt(bookattr::mn, 1);
         e.attributes.SetInt(bookattr::to, 999);
         return std::to_string(at) + "," + std::to_string(mn) + "," +
                Str(e.attributes.GetString(bookattr::to));
     },
     "999,0,end"},
    {"::p hint=yes", "p hint#34=yes",
     [](BookElement& e) { return std::to_string(e.attributes.GetBool(bookattr::hint, false)); },
     "0"},
    {"::p hint=1", "p hint#34=1",
     [](BookElement& e) { return std::to_string(e.attributes.GetBool(bookattr::hint, false)); },
     "1"},
    {"::dia ab=\"D4, Q16 C3\"", "dia ab#12=D4, Q16 C3",
     [](BookElement& e) { return PointListText(e, bookattr::ab); }, "D4 Q16 C3"},
    {"::dia ab=D4Q16C3", "dia ab#12=D4Q16C3",
     [](BookElement& e) { return PointListText(e, bookattr::ab); }, "D4 Q16 C3"},
    {"::dia ab=\"D4 x Q16\"", "dia ab#12=D4 x Q16",
     [](BookElement& e) { return PointListText(e, bookattr::ab); }, "D4"},
    {"::dia pl=White", "dia pl#15=White",
     [](BookElement& e) { return std::to_string(e.attributes.GetColor(bookattr::pl)); }, "2"},
    {"::dia pl=x", "dia pl#15=x",
     [](BookElement& e) { return std::to_string(e.attributes.GetColor(bookattr::pl)); }, "0"},
    {"::dia ca_en=Black ca_ja=Kuro", "dia ca#21_en=Black ca#21_ja=Kuro",
     [](BookElement& e) {
         LangString text(kLanguageJapanese, "Kuro");
         e.attributes.SetLangString(bookattr::ca, text);
         return Describe(e);
     },
     "dia ca#21_ja=Kuro"},
    {"::dia A=x E=y", "dia A#87=x E#91=y",
     [](BookElement& e) {
         e.attributes.SetLabels("A=D4\tB=Q16\t1=x");
         String8 labels;
         e.attributes.WriteLabels(labels);
         return Describe(e) + " / " + Str(labels);
     },
     "dia A#87=D4 B#88=Q16 1#0=x / A=D4\tB=Q16"},
};

TEST(BookWorkedExamples, EachSourceGivesItsElementAndAnswers) {
    int index = 0;
    for (const ElementCase& c : kElementCases) {
        SCOPED_TRACE("case " + std::to_string(index++) + ": " + c.source);
        Elements elements = ReadElements(c.source);
        ASSERT_EQ(elements.size(), 1u);
        EXPECT_EQ(Describe(*elements[0]), c.described);
        if (c.probe) {
            EXPECT_EQ(c.probe(*elements[0]), c.probed);
        }
    }
}

TEST(BookWorkedExamples, AJapaneseParagraphMadeByAProgramIsWrittenByItsLanguage) {
    BookElement paragraph(bookelem::p);
    paragraph.languages.Add(kLanguageJapanese);
    paragraph.body = "本文";
    EXPECT_EQ(WriteElement(paragraph), "\n\n::ja 本文");
    paragraph.languages.Clear();
    EXPECT_EQ(WriteElement(paragraph), "\n\n本文");
    paragraph.languages.Add(kLanguageNeutral);
    EXPECT_EQ(WriteElement(paragraph), "\n\n本文");
}

}  // namespace
