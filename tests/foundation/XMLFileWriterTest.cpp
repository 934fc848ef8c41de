#include "foundation/XMLFileWriter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/ScratchFolder.h"

namespace {

constexpr char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

std::string Output(XMLFileWriter& writer) {
    return std::string(writer.OutputText().Text());
}

TEST(XMLFileWriterLayout, TextChildrenAndEmptyElements) {
    XMLFileWriter writer(String8("STRING"));
    writer.StartElement(String8("root"));
    writer.StartElement(String8("a"));
    writer.WriteText(String8("x"));
    writer.EndElement();
    writer.StartElement(String8("b"), "note", "k3");
    writer.AddAttributeInt(String8("n"), -5);
    writer.EndElement();
    writer.StartElement(String8("c"));
    writer.WriteText(String8(""));
    writer.EndElement();
    writer.EndElement();
    EXPECT_EQ(Output(writer), std::string(kHeader) +
                                  "\n<root>\n\t<a>x</a>\n\t<b class=\"note\" id=\"k3\" n=\"-5\">"
                                  "\n\t</b>\n\t<c></c>\n</root>\n");
    EXPECT_FALSE(writer.HasError());
}

TEST(XMLFileWriterLayout, NoHeaderScopesAndSmallWriters) {
    XMLFileWriter writer(String8("STRING"), false, true);
    {
        XMLElementScope svg(writer, String8("svg"));
        writer.AddAttributeColor(String8("fill"), 255, 128, 0);
        writer.AddAttributeUnsigned(String8("w"), 19);
        writer.AddAttributeIntIfChanged(String8("same"), 3, 3);
        writer.AddAttributeBoolIfChanged(String8("on"), true, false);
        writer.AddAttributeIfNotEmpty(String8("none"), String8(""));
        writer.AddAttributeReal(String8("komi"), 1, 6.5);
        writer.AddAttributeRealIfChanged(String8("same"), 2, 0.5, 0.5);
        writer.WriteEmptyElement(String8("br"));
    }
    writer.WriteDoctype(String8("html"));
    EXPECT_EQ(Output(writer),
              "\n<svg fill=\"#FF8000\" w=\"19\" on=\"1\" komi=\"6.5\">\n\t<br/>\n</svg>\n<!DOCTYPE "
              "html>\n");
}

TEST(XMLFileWriterEscaping, Table) {
    struct Case {
        const char* value;
        const char* attribute;  // as written inside the quotes
        const char* text;       // as written as element text
    } cases[] = {
        {"\"'&<>", "&quot;&apos;&amp;&lt;&gt;", "\"'&amp;&lt;&gt;"},
        {"a\r\nb", "a&#10;b", "a\nb"},  // CR LF is one line break, not two
        {"a\rb\nc", "a&#10;b&#10;c", "a\nb\nc"},
        {"t\tu", "t&#9;u", "t\tu"},
        {"bell\x07"
         "esc\x1B",
         "bell\xEF\xBF\xBD"
         "esc\xEF\xBF\xBD",
         "bell\xEF\xBF\xBD"
         "esc\xEF\xBF\xBD"},
        {"\xE7\x9B\xA4 \xC3\xA9", "\xE7\x9B\xA4 \xC3\xA9", "\xE7\x9B\xA4 \xC3\xA9"},
        {"]]>", "]]&gt;", "]]&gt;"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        XMLFileWriter writer(String8("STRING"), false, true);
        writer.StartElement(String8("e"));
        writer.AddAttribute(String8("v"), String8(cases[i].value));
        writer.WriteText(String8(cases[i].value));
        writer.EndElement();
        EXPECT_EQ(Output(writer),
                  std::string("\n<e v=\"") + cases[i].attribute + "\">" + cases[i].text + "</e>\n")
            << "case " << i;
    }
}

TEST(XMLFileWriterDepth, DeeperElementIsRefusedAndReported) {
    XMLFileWriter writer(String8("STRING"), false, true);
    for (int i = 0; i < XMLFileWriter::kMaxDepth; ++i) {
        ASSERT_TRUE(writer.StartElement(String8("d"))) << "depth " << i;
    }
    EXPECT_FALSE(writer.StartElement(String8("deep")));
    writer.AddAttribute(String8("lost"), String8("1"));
    writer.WriteText(String8("lost"));
    EXPECT_FALSE(writer.StartElement(String8("deeper")));
    writer.EndElement();
    writer.EndElement();  // closes the refused elements only
    writer.WriteText(String8("kept"));
    for (int i = 0; i < XMLFileWriter::kMaxDepth; ++i) writer.EndElement();
    writer.EndElement();  // nothing open: no effect
    EXPECT_TRUE(writer.HasError());
    const std::string out = Output(writer);
    EXPECT_EQ(out.find("lost"), std::string::npos);
    EXPECT_EQ(out.find("deep"), std::string::npos);
    EXPECT_NE(out.find("<d>kept</d>"), std::string::npos);
    EXPECT_FALSE(writer.Finish());
}

TEST(XMLFileWriterDepth, FailedDocumentDoesNotReplaceFile) {
    ScratchFolder folder;
    const std::string path = folder.Path("settings.xml");
    ASSERT_TRUE(WriteWholeFile(path, "<old/>"));
    {
        XMLFileWriter writer(String8(path.c_str()));
        for (int i = 0; i <= XMLFileWriter::kMaxDepth; ++i) (void)writer.StartElement(String8("d"));
        EXPECT_FALSE(writer.Finish());
    }
    EXPECT_EQ(ReadWholeFile(path), "<old/>");
}

TEST(XMLFileWriterFile, OutputIsWellFormed) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
    }
    ScratchFolder folder;
    const std::string path = folder.Path("out.tmx");
    {
        XMLFileWriter writer(String8(path.c_str()));
        XMLElementScope tmx(writer, String8("tmx"));
        writer.AddAttribute(String8("version"), String8("1.4"));
        XMLElementScope body(writer, String8("body"));
        for (int i = 0; i < 3; ++i) {
            XMLElementScope tu(writer, String8("tu"), nullptr, "t1");
            writer.AddAttribute(String8("note"), String8("q\"a'<&>\t\r\n\x01"));
            XMLElementScope seg(writer, String8("seg"));
            writer.WriteText(String8("Black & white <stones>\r\n\x02\xE9\xBB\x91 ]]>"));
        }
    }
    ASSERT_FALSE(ReadWholeFile(path).empty());
    const std::string command = "xmllint --noout '" + path + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadWholeFile(path);

    XMLFileWriter unwritable(String8(folder.Path("missing/out.xml").c_str()));
    unwritable.StartElement(String8("x"));
    EXPECT_FALSE(unwritable.Stream().IsOpen());
    EXPECT_FALSE(unwritable.Finish());
}

TEST(XMLFileWriterBook, MarkupLines) {
    XMLFileWriter writer(String8("STRING"), true, false);
    writer.StartElement(String8("chapter"));
    writer.AddAttribute(String8("title"), String8("Opening \"joseki\""));
    writer.StartElement(String8("h2"));
    writer.WriteText(String8("Heading"));
    writer.StartElement(String8("p"));
    writer.WriteText(String8("  "));
    writer.WriteText(String8("Text"));
    writer.StartElement(String8("p"), "note", "k3");
    writer.AddAttribute(String8("n"), String8("a-1"));
    writer.StartElement(String8("p"), nullptr, "k4");
    writer.StartElement(String8("p"));
    writer.AddAttribute(String8("path"), String8("a\\b"));
    writer.EndElement();
    EXPECT_EQ(Output(writer),
              "<?kvbook version=\"1.0\" ?>\n\n\n\n::chapter title=\"Opening \\\"joseki\\\"\""
              "\n\n\n::h2 Heading\n\nText\n\n::p(note#k3) n=a-1\n\n::p(#k4)"
              "\n\n::p path=\"a\\\\b\"\n");
}

}  // namespace
