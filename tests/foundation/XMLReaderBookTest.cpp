// XMLReader's book-markup units read back what XMLFileWriter writes in book mode, language
// attributes in both modes, the field helpers, and the NextNode walk over mixed content.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"

namespace {

struct Unit {
    std::string tag, elementClass, id, fields, text;
    bool operator==(const Unit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Unit& u) {
    return out << "{" << u.tag << " (" << u.elementClass << "#" << u.id << ") [" << u.fields
               << "] \"" << u.text << "\"}";
}

// Every unit of a book document.
std::vector<Unit> ReadUnits(const std::string& document) {
    XMLReader reader(document.c_str());
    std::vector<Unit> units;
    String8 tag, elementClass, id;
    while (reader.NextBookElement(tag, elementClass, id)) {
        units.push_back({tag.Text(), elementClass.Text(), id.Text(), reader.AttributeText().Text(),
                         reader.Text().Text()});
    }
    return units;
}

TEST(XMLReaderBook, WriterOutputReadsBack) {
    XMLFileWriter writer(String8("STRING"), true, false);
    writer.StartElement(String8("chapter"));
    writer.AddAttribute(String8("title"), String8("Opening \"joseki\" a\\b"));
    writer.AddAttribute(String8("n"), String8("a-1"));
    writer.StartElement(String8("h2"));
    writer.WriteText(String8("Heading"));
    writer.StartElement(String8("p"));
    writer.WriteText(String8("First line\r\nsecond line"));
    writer.WriteText(String8("and more."));
    writer.StartElement(String8("p"), "note", "k3");
    writer.AddAttribute(String8("empty"), String8(""));
    writer.AddAttribute(String8("v"), String8("two words"));
    writer.WriteText(String8("Noted text"));
    writer.StartElement(String8("p"), nullptr, "k4");
    writer.StartElement(String8("p"));
    writer.AddAttribute(String8("path"), String8("x=y"));
    writer.WriteText(String8("After attributes"));
    writer.StartElement(String8("include"), "diagram");
    writer.EndElement();
    writer.StartElement(String8("p"));
    writer.WriteText(String8("Last"));
    const std::string document = writer.OutputText().Text();

    const std::vector<Unit> expected = {
        {"chapter", "", "", "title=Opening \"joseki\" a\\b\tn=a-1", ""},
        {"h2", "", "", "", "Heading"},
        {"p", "", "", "", "First line\nsecond line and more."},
        {"p", "note", "k3", "empty=\tv=two words", "Noted text"},
        {"p", "", "k4", "", ""},
        {"p", "", "", "path=x=y", "After attributes"},
        {"include", "diagram", "", "", ""},
        {"p", "", "", "", "Last"},
    };
    const std::vector<Unit> units = ReadUnits(document);
    ASSERT_EQ(units.size(), expected.size()) << document;
    for (size_t i = 0; i < units.size(); ++i) EXPECT_EQ(units[i], expected[i]) << "unit " << i;

    // Attributes are read by name from the fields.
    XMLReader reader(document.c_str());
    String8 tag, elementClass, id;
    ASSERT_TRUE(reader.NextBookElement(tag, elementClass, id));
    EXPECT_TRUE(reader.IsBookMode());
    EXPECT_TRUE(reader.IsElement("chapter"));
    EXPECT_EQ(reader.GetAttribute(String8("title")), "Opening \"joseki\" a\\b");
    EXPECT_EQ(reader.GetAttribute(String8("n")), "a-1");
    EXPECT_EQ(reader.GetAttribute(String8("missing")), "");
    // XML walking stops at the book header; book units go on.
    XMLReader xml(document.c_str());
    EXPECT_FALSE(xml.NextElement(nullptr));
    ASSERT_TRUE(xml.NextBookElement(tag, elementClass, id));
    EXPECT_EQ(tag, "chapter");
}

TEST(XMLReaderBook, HandWrittenAndBrokenUnits) {
    struct Case {
        const char* document;
        std::vector<Unit> units;
    } cases[] = {
        {"", {}},
        {"\n \t\r\n", {}},
        // CR LF line ends and blank lines holding blanks.
        {"::h3(x) Title\r\n\r\nText\r\n  \r\nMore",
         {{"h3", "x", "", "", "Title"}, {"p", "", "", "", "Text"}, {"p", "", "", "", "More"}}},
        // The text of a head may start on the next line.
        {"::p a=1\nBody\nlines\n\n", {{"p", "", "", "a=1", "Body\nlines"}}},
        // A quoted value that the input ends in runs to the end.
        {"::p t=\"open", {{"p", "", "", "t=open", ""}}},
        // A single colon is text; an unclosed class runs to the line end.
        {":not a head\n\n::p(cls", {{"p", "", "", "", ":not a head"}, {"p", "cls", "", "", ""}}},
        {"<not a tag", {{"p", "", "", "", "<not a tag"}}},
        {"::", {{"", "", "", "", ""}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ReadUnits(cases[i].document), cases[i].units) << "case " << i;
    }
    XMLReader missing(String8("/nonexistent/folder/book.txt"));
    String8 tag("kept"), elementClass, id;
    EXPECT_FALSE(missing.NextBookElement(tag, elementClass, id));
    EXPECT_EQ(tag, "kept");
}

TEST(XMLReaderBook, FieldHelpers) {
    struct Case {
        const char* attributes;
        const char* fields;
    } cases[] = {
        {"", ""},
        {"  a=1   b=2 ", "a=1\tb=2"},
        {"t=\"x y\"\tu=\"q\\\"r\"", "t=x y\tu=q\"r"},
        {"p=a\\ b", "p=a b"},
        {"e= f=\"\"", "e=\tf="},
        {"trail=\\", "trail=\\"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 fields("old");
        XMLReader::SetBookAttributes(String8(cases[i].attributes), fields);
        EXPECT_EQ(fields, cases[i].fields) << "case " << i;
    }

    struct Assignment {
        const char* text;
        bool expected;
    } assignments[] = {{"a=b", true}, {"=ab", false}, {"ab=", false},    {"a b=c", false},
                       {"x==", true}, {"", false},    {"k=v rest", true}};
    for (size_t i = 0; i < std::size(assignments); ++i) {
        EXPECT_EQ(XMLReader::IsAssignment(String8(assignments[i].text)), assignments[i].expected)
            << "case " << i;
    }

    XMLReader reader(
        "::p a=x D4=y I9=no T19=z T20=no Q0=no ab=no B=w en=English de=Deutsch "
        "xx=no");
    String8 tag, elementClass, id;
    ASSERT_TRUE(reader.NextBookElement(tag, elementClass, id));
    String8 points;
    reader.PointFields(points);
    EXPECT_EQ(points, "a=x\tD4=y\tT19=z\tB=w");
    LangString languages;
    reader.GetLangStringFields(languages);
    EXPECT_EQ(languages.Get(LanguageFromShortCode(String8("en"))), "English");
    EXPECT_EQ(languages.Get(LanguageFromShortCode(String8("de"))), "Deutsch");
    EXPECT_EQ(languages.Languages().Count(), 2);
}

TEST(XMLReaderBook, QuotedValuesFromTheStream) {
    XMLReader reader("=\"a \\\" b\" =bare x");
    String8 raw;
    EXPECT_TRUE(reader.ReadQuotedValue(raw));
    EXPECT_EQ(raw, "=\"a \\\" b\"");
    reader.SkipSpace();
    raw.Clear();
    EXPECT_FALSE(reader.ReadQuotedValue(raw));  // '=' consumed, 'b' given back
    EXPECT_EQ(raw, "=");
    raw.Clear();
    EXPECT_FALSE(reader.ReadQuotedValue(raw));  // no '=': 'b' given back again
    EXPECT_EQ(raw, "");
}

// Seeded random units within the format's limits (no TAB in values, no blank line in texts,
// texts starting with a word and a blank) read back exactly; random bytes end the
// walk without harm.
TEST(XMLReaderBook, RandomUnitsRoundTrip) {
    std::mt19937 random(20261212);
    const std::string valueBytes = "ab Z09=\"\\-_*+:#()\xC3\xA9\n";
    auto pick = [&](const std::string& from, int maxLength) {
        std::string out;
        const int length = static_cast<int>(random() % (maxLength + 1));
        for (int i = 0; i < length; ++i) out += from[random() % from.size()];
        return out;
    };
    for (int round = 0; round < 200; ++round) {
        XMLFileWriter writer(String8("STRING"), true, round % 2 == 0);
        std::vector<Unit> expected;
        const int numUnits = 1 + static_cast<int>(random() % 5);
        for (int u = 0; u < numUnits; ++u) {
            Unit unit;
            unit.tag = random() % 2 ? "p" : "h3";
            if (random() % 2) unit.elementClass = "c" + std::to_string(u);
            if (random() % 3 == 0) unit.id = "k" + std::to_string(round);
            writer.StartElement(String8(unit.tag.c_str()),
                                unit.elementClass.empty() ? nullptr : unit.elementClass.c_str(),
                                unit.id.empty() ? nullptr : unit.id.c_str());
            const int numAttributes = static_cast<int>(random() % 3);
            for (int a = 0; a < numAttributes; ++a) {
                const std::string name = "n" + std::to_string(a);
                const std::string value = pick(valueBytes, 8);
                writer.AddAttribute(String8(name.c_str()), String8(value.c_str()));
                if (!unit.fields.empty()) unit.fields += '\t';
                unit.fields += name + "=" + value;
            }
            if (random() % 4 != 0) {
                unit.text = "W " + pick("xyz .,=\"\xC3\xA9", 12);
                while (!unit.text.empty() && unit.text.back() == ' ') unit.text.pop_back();
                writer.WriteText(String8(unit.text.c_str()));
            }
            // A plain paragraph with neither attributes nor text leaves no trace.
            const Unit nothing{"p", "", "", "", ""};
            if (!(unit == nothing)) expected.push_back(unit);
        }
        const std::string document = writer.OutputText().Text();
        const std::vector<Unit> units = ReadUnits(document);
        ASSERT_EQ(units.size(), expected.size()) << "round " << round << "\n" << document;
        for (size_t i = 0; i < units.size(); ++i)
            ASSERT_EQ(units[i], expected[i]) << "round " << round << " unit " << i << "\n"
                                             << document;

        // The same bytes shuffled: whatever they read as, the walks end.
        std::string garbage = document;
        std::shuffle(garbage.begin(), garbage.end(), random);
        (void)ReadUnits(garbage);
        XMLReader nodes(garbage.c_str());
        int steps = 0;
        while (nodes.NextNode() != XMLReader::kEndOfInput) ASSERT_LT(++steps, 10000);
    }
}

LangString ThreeLanguages() {
    LangString text(kLanguageNeutral, String8("Neutral & plain"));
    text.Set(LanguageFromShortCode(String8("de")), String8("Deutsch \"zitiert\""));
    text.Set(LanguageFromShortCode(String8("ja")), String8("日本語"));
    return text;
}

TEST(XMLReaderLanguages, AttributesRoundTripInBothModes) {
    for (const bool book : {false, true}) {
        XMLFileWriter writer(String8("STRING"), book, false);
        writer.StartElement(String8("caption"), "c");
        writer.AddLangStringAttributes(String8("title"), ThreeLanguages());
        writer.AddAttribute(String8("title_zz"), String8("not a language"));
        writer.AddAttribute(String8("titles"), String8("another name"));
        writer.EndElement();
        const std::string document = writer.OutputText().Text();
        XMLReader reader(document.c_str());
        if (book) {
            String8 tag, elementClass, id;
            ASSERT_TRUE(reader.NextBookElement(tag, elementClass, id)) << document;
        } else {
            ASSERT_TRUE(reader.NextElement(nullptr)) << document;
        }
        const LangString& read = reader.GetLangStringAttribute(String8("title"));
        const LangString expected = ThreeLanguages();
        EXPECT_EQ(read.Languages(), expected.Languages()) << document;
        for (int language : {kLanguageNeutral, LanguageFromShortCode(String8("de")),
                             LanguageFromShortCode(String8("ja"))})
            EXPECT_EQ(read.Get(language), expected.Get(language)) << book << " " << language;
        EXPECT_TRUE(reader.GetLangStringAttribute(String8("other")).Languages().IsEmpty());
    }
}

TEST(XMLReaderNodes, MixedContentWalk) {
    XMLFileWriter writer(String8("STRING"));
    writer.StartElement(String8("p"));
    writer.WriteText(String8("Black "));
    writer.StartElement(String8("b"));
    writer.WriteText(String8("a & b"));
    writer.EndElement();
    writer.WriteText(String8(" wins"));
    writer.WriteEmptyElement(String8("br"));
    writer.EndElement();
    const std::string document = writer.OutputText().Text() + std::string("<br>tail");

    XMLReader reader(document.c_str());
    struct Step {
        XMLReader::NodeKind kind;
        const char* name;
        const char* text;
        int depth;
    } steps[] = {
        {XMLReader::kStartTag, "p", "\n", 1},      {XMLReader::kStartTag, "b", "Black \n\t", 2},
        {XMLReader::kEndTag, "b", "a & b", 1},     {XMLReader::kStartTag, "br", " wins\n\t", 1},
        {XMLReader::kEndTag, "p", "", 0},          {XMLReader::kStartTag, "br", "\n", 0},
        {XMLReader::kEndOfInput, "br", "tail", 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        ASSERT_EQ(reader.NextNode(), steps[i].kind) << "step " << i;
        EXPECT_EQ(reader.ElementName(), steps[i].name) << "step " << i;
        EXPECT_EQ(reader.Text(), steps[i].text) << "step " << i;
        EXPECT_EQ(reader.Depth(), steps[i].depth) << "step " << i;
    }
}

TEST(XMLReaderNodes, DeepNestingAndStrayEndTags) {
    std::string document;
    for (int i = 0; i < 40; ++i) document += "<e" + std::to_string(i) + ">";
    document += "</stray>";
    for (int i = 39; i >= 0; --i) document += "</e" + std::to_string(i) + ">";
    XMLReader reader(document.c_str());
    int maxDepth = 0;
    while (reader.NextNode() != XMLReader::kEndOfInput)
        maxDepth = std::max(maxDepth, reader.Depth());
    EXPECT_EQ(maxDepth, 40);
    EXPECT_EQ(reader.Depth(), 0);

    // An end tag closes the elements left open inside it.
    XMLReader unclosed("<a><b><c></a><d/>");
    std::vector<int> depths;
    while (unclosed.NextNode() != XMLReader::kEndOfInput) depths.push_back(unclosed.Depth());
    EXPECT_EQ(depths, (std::vector<int>{1, 2, 3, 0, 0}));  // <d/> closes itself
    // A book document gives no nodes.
    XMLReader book("<?kvbook version=\"1.0\" ?>\n\n::p x");
    EXPECT_EQ(book.NextNode(), XMLReader::kEndOfInput);
}

}  // namespace
