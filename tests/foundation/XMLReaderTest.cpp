#include "foundation/XMLReader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/XMLFileWriter.h"
#include "support/ScratchFolder.h"

namespace {

TEST(XMLReaderWalk, NestedLoopsAttributesAndText) {
    XMLReader reader(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<a x=\"1\" y='two'>\n\t<b>t &amp; u</b>\n</a>");
    ASSERT_TRUE(reader.NextElement(nullptr));
    EXPECT_TRUE(reader.IsElement("a"));
    EXPECT_EQ(reader.GetAttribute(String8("y")), "two");
    EXPECT_EQ(reader.GetAttribute(String8("x")), "1");
    EXPECT_EQ(reader.GetAttribute(String8("z")), "");
    ASSERT_TRUE(reader.NextElement("a"));
    EXPECT_TRUE(reader.IsElement("b"));
    EXPECT_FALSE(reader.NextElement("b"));
    EXPECT_EQ(reader.Text(), "t & u");
    EXPECT_FALSE(reader.NextElement("a"));
    EXPECT_FALSE(reader.NextElement(nullptr));
}

TEST(XMLReaderAttributes, ValuesTable) {
    struct Case {
        const char* document;
        const char* value;  // of attribute v
    } cases[] = {
        {"<e v=\"a &amp; b\"/>", "a & b"},
        {"<e v=1/>", ""},  // unquoted values read as empty
        {"<e w=\"v\" v = 'x' />", "x"},
        {"<e v=\"&#65;&#x42;&#233;&#10;\"/>", "AB\xC3\xA9\n"},
        {"<e v=\"&bogus; &#0; &#xD800; &\"/>", "&bogus; &#0; &#xD800; &"},
        {"<e v=\"a>b\"/>", "a"},  // '>' ends the tag even inside quotes
        {"<e v=\"a/b\"/>", "a/b"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        XMLReader reader(cases[i].document);
        ASSERT_TRUE(reader.NextElement(nullptr)) << "case " << i;
        EXPECT_EQ(reader.GetAttribute(String8("v")), cases[i].value) << "case " << i;
    }
}

TEST(XMLReaderAttributes, TypedReaders) {
    XMLReader reader(
        "<e c=\"#FF8000\" d=\"FF8000\" g=\"#GG0000\" t=\"true\" one=\"1\" zero=\"0\""
        " n=\"-42\" p=\" 7px\" bad=\"x\" r=\"2.5\" big=\"99999999999\"/>");
    ASSERT_TRUE(reader.NextElement(nullptr));
    EXPECT_EQ(reader.GetAttributeColor(String8("c"), 7), static_cast<int32_t>(0xFF0080FFu));
    EXPECT_EQ(reader.GetAttributeColor(String8("d"), 7), 7);
    EXPECT_EQ(reader.GetAttributeColor(String8("g"), 7), 7);
    EXPECT_TRUE(reader.GetAttributeBool(String8("t"), true));
    EXPECT_FALSE(reader.GetAttributeBool(String8("t"), false));
    EXPECT_TRUE(reader.GetAttributeBool(String8("one"), false));
    EXPECT_FALSE(reader.GetAttributeBool(String8("zero"), true));
    EXPECT_EQ(reader.GetAttributeInt(String8("n"), 0), -42);
    EXPECT_EQ(reader.GetAttributeInt(String8("p"), 0), 7);
    EXPECT_EQ(reader.GetAttributeInt(String8("bad"), 9), 9);
    EXPECT_EQ(reader.GetAttributeInt(String8("big"), 9), INT32_MAX);
    EXPECT_EQ(reader.GetAttributeInt(String8("absent"), 9), 9);
    EXPECT_DOUBLE_EQ(reader.GetAttributeReal(String8("r"), 0), 2.5);
    EXPECT_DOUBLE_EQ(reader.GetAttributeReal(String8("absent"), 1.5), 1.5);
}

TEST(XMLReaderText, ReferencesTable) {
    struct Case {
        const char* inner;
        const char* text;
    } cases[] = {
        {"a &lt;b&gt; &quot;c&apos;", "a <b> \"c'"},
        {"&#65;&#x4E2D;&#128512;", "A\xE4\xB8\xAD\xF0\x9F\x98\x80"},
        {"AT&T &amp", "AT&T &amp"},
        {"&#1; &#x110000; &#xZ;", "&#1; &#x110000; &#xZ;"},
        {"&amp;lt;", "&lt;"},  // decoded once only
        {"&verylongentityname;", "&verylongentityname;"},
        {"x<!-- a <b> comment -->y<!---->z", "xyz"},
        {"<![CDATA[<b> & ]] ]]]>!", "<b> & ]] ]!"},
        {"a\r\nb\rc\n\r", "a\nb\nc\n\n"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string document = std::string("<e>") + cases[i].inner + "</e>";
        XMLReader reader(document.c_str());
        ASSERT_TRUE(reader.NextElement(nullptr)) << "case " << i;
        EXPECT_FALSE(reader.NextElement("e")) << "case " << i;
        EXPECT_EQ(reader.Text(), cases[i].text) << "case " << i;
    }
}

TEST(XMLReaderMarkup, BookHeaderYieldsNoElements) {
    XMLReader reader("<?kvbook version=\"1.0\" ?>\n<a/>");
    EXPECT_FALSE(reader.NextElement(nullptr));
    EXPECT_TRUE(reader.IsBookMode());
    XMLReader missing(String8("/nonexistent/settings.xml"));
    EXPECT_FALSE(missing.NextElement(nullptr));
}

// A translation file as other tools write it: DOCTYPE with an internal subset, comments,
// self-closing elements, CDATA and numeric references.
constexpr char kForeignTmx[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE tmx SYSTEM \"tmx14.dtd\" [ <!ENTITY note \"a > b\"> ]>\n"
    "<!-- exported by another tool -->\n"
    "<tmx version=\"1.4\">\n"
    "  <header srclang=\"en\" datatype=\"plaintext\"/>\n"
    "  <body>\n"
    "    <tu tuid=\"1\">\n"
    "      <tuv xml:lang=\"en\"><seg/></tuv>\n"
    "      <tuv xml:lang=\"fr\"><seg>Caf&#233; &amp; th&#xE9;</seg></tuv>\n"
    "    </tu>\n"
    "    <!-- <tu tuid=\"hidden\"> -->\n"
    "    <tu tuid=\"2\">\n"
    "      <tuv xml:lang=\"en\"><seg><![CDATA[Black <b>&</b> white]]></seg></tuv>\n"
    "      <tuv xml:lang=\"ja\"><seg>\xE9\xBB\x92</seg></tuv>\n"
    "    </tu>\n"
    "  </body>\n"
    "</tmx>\n";

// Walks tmx/body/tu/tuv/seg and lists "tuid lang: text" per segment.
std::vector<std::string> ReadSegments(XMLReader& reader) {
    std::vector<std::string> segments;
    while (reader.NextElement("tmx")) {
        if (!reader.IsElement("body")) continue;
        while (reader.NextElement("body")) {
            if (!reader.IsElement("tu")) continue;
            const std::string id = reader.GetAttribute(String8("tuid")).Text();
            while (reader.NextElement("tu")) {
                const std::string lang = reader.GetAttribute(String8("xml:lang")).Text();
                while (reader.NextElement("tuv")) {
                    if (!reader.IsElement("seg")) continue;
                    (void)reader.NextElement("seg");
                    segments.push_back(id + " " + lang + ": " + reader.Text().Text());
                }
            }
        }
    }
    return segments;
}

TEST(XMLReaderMarkup, ForeignTranslationFile) {
    const std::vector<std::string> expected = {
        "1 en: ",
        "1 fr: Caf\xC3\xA9 & th\xC3\xA9",
        "2 en: Black <b>&</b> white",
        "2 ja: \xE9\xBB\x92",
    };
    XMLReader reader(kForeignTmx);
    ASSERT_TRUE(reader.NextElement(nullptr));
    EXPECT_TRUE(reader.IsElement("tmx"));  // comment and DOCTYPE are no elements
    EXPECT_EQ(ReadSegments(reader), expected);

    // The same from a file.
    ScratchFolder folder;
    const std::string path = folder.Path("language.tmx");
    ASSERT_TRUE(WriteWholeFile(path, kForeignTmx));
    XMLReader fromFile(String8(path.c_str()));
    ASSERT_TRUE(fromFile.NextElement(nullptr));
    EXPECT_EQ(ReadSegments(fromFile), expected);
}

TEST(XMLReaderMarkup, SelfClosingElementEndsItself) {
    XMLReader reader("<r><a/>tail<b>x</b></r>");
    ASSERT_TRUE(reader.NextElement(nullptr));
    ASSERT_TRUE(reader.NextElement("r"));
    EXPECT_TRUE(reader.IsElement("a"));
    EXPECT_FALSE(reader.NextElement("a"));  // used to swallow the rest of the document
    EXPECT_EQ(reader.Text(), "");
    ASSERT_TRUE(reader.NextElement("r"));
    EXPECT_TRUE(reader.IsElement("b"));
    EXPECT_FALSE(reader.NextElement("b"));
    EXPECT_EQ(reader.Text(), "x");
    EXPECT_FALSE(reader.NextElement("r"));
}

TEST(XMLReaderMarkup, TruncatedAndGarbageInputEndsQuietly) {
    const char* documents[] = {"<a x=\"1",      "<a><b>text", "<",      "<!-- open", "<![CDATA[x",
                               "<!DOCTYPE x [", "<?pi",       "&&&;<>", "</>"};
    for (size_t i = 0; i < std::size(documents); ++i) {
        XMLReader reader(documents[i]);
        int steps = 0;
        while (reader.NextElement(nullptr) && steps < 10) ++steps;
        EXPECT_LT(steps, 10) << "case " << i;
    }
}

TEST(XMLRoundTrip, WriterOutputReadsBackEqual) {
    struct Entry {
        const char* id;
        const char* note;
        const char* text;
    } entries[] = {
        {"plain", "simple", "Black to play"},
        {"marks", "q\"a'<&>", "x < y & \"z\" > 'w'"},
        {"lines", "one\ttwo\nthree", "first\nsecond\n\tindented"},
        {"utf8", "\xC3\xA9t\xC3\xA9", "\xE9\xBB\x92\xE7\x99\xBD \xF0\x9F\x98\x80"},
        {"empty", "", ""},
        {"refs", "&#65; ]]>", "&amp; &#65; ]]>"},
    };
    ScratchFolder folder;
    const std::string path = folder.Path("round.xml");
    {
        XMLFileWriter writer(String8(path.c_str()));
        XMLElementScope root(writer, String8("list"));
        for (const Entry& e : entries) {
            XMLElementScope item(writer, String8("item"), nullptr, e.id);
            writer.AddAttribute(String8("note"), String8(e.note));
            XMLElementScope text(writer, String8("text"));
            writer.WriteText(String8(e.text));
        }
        XMLElementScope last(writer, String8("end"));
        ASSERT_FALSE(writer.HasError());
    }
    XMLReader reader(String8(path.c_str()));
    ASSERT_TRUE(reader.NextElement(nullptr));
    ASSERT_TRUE(reader.IsElement("list"));
    size_t index = 0;
    while (reader.NextElement("list")) {
        if (reader.IsElement("end")) break;
        ASSERT_LT(index, std::size(entries));
        const Entry& e = entries[index];
        EXPECT_EQ(reader.GetAttribute(String8("id")), e.id) << "entry " << index;
        EXPECT_EQ(reader.GetAttribute(String8("note")), e.note) << "entry " << index;
        ASSERT_TRUE(reader.NextElement("item"));
        EXPECT_TRUE(reader.IsElement("text"));
        EXPECT_FALSE(reader.NextElement("text"));
        EXPECT_EQ(reader.Text(), e.text) << "entry " << index;
        EXPECT_FALSE(reader.NextElement("item"));
        ++index;
    }
    EXPECT_EQ(index, std::size(entries));
}

}  // namespace

namespace {

TEST(XMLReaderFuzz, RandomMarkupNeverHangsOrCrashes) {
    // Seeded garbage built from markup pieces; every walk must end and touch only its input.
    const char* pieces[] = {"<",   ">", "/",  "?",    "!",     "--", "[CDATA[",
                            "]]>", "&", ";",  "#x41", "&amp;", "\"", "'",
                            "=",   " ", "\n", "a",    "seg",   "tu", "\xC3\xA9"};
    std::mt19937 random(2024);
    for (int round = 0; round < 3000; ++round) {
        std::string document;
        const int count = static_cast<int>(random() % 40);
        for (int i = 0; i < count; ++i) document += pieces[random() % std::size(pieces)];
        XMLReader reader(document.c_str());
        const char* parents[] = {nullptr, "a", "seg", "tu"};
        int steps = 0;
        for (; steps < 1000; ++steps) {
            if (!reader.NextElement(parents[random() % 4]) && random() % 4 == 0) break;
            (void)reader.GetAttribute(String8("a"));
        }
        ASSERT_LT(steps, 1000) << "round " << round << ": " << document;
    }
}

}  // namespace
