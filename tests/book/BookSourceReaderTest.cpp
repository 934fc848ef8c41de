// Cutting source text into elements: empty lines, "::" lines, byte-order mark, CR LF, NUL bytes,
// line numbers, files that cannot be opened, and that no line of text is ever dropped.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "book/BookSourceReader.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

// The element texts of source with the line each began on: "3:text".
std::vector<std::string> Cut(const std::string& source) {
    BookSourceReader reader;
    reader.OpenString(String8(source.c_str()));
    std::vector<std::string> texts;
    for (; !reader.CurrentText().IsEmpty(); reader.NextElement()) {
        texts.push_back(std::to_string(reader.CurrentLine()) + ":" + Str(reader.CurrentText()));
    }
    return texts;
}

using Texts = std::vector<std::string>;

TEST(BookSourceReader, CutsAtEmptyLinesAndHeaderLines) {
    const struct {
        const char* source;
        Texts texts;
    } cases[] = {
        {"", {}},
        {"\n\n  \n\t\n", {}},
        {"one\ntwo\nthree", {"1:one\ntwo\nthree"}},
        {"one\n\ntwo", {"1:one", "3:two"}},
        {"\n\n\none\n\n\n\ntwo\n\n", {"4:one", "8:two"}},
        {"one\n::dia at=3\nto=end\ntext", {"1:one", "2:::dia at=3\nto=end\ntext"}},
        {"::book\n::chapter\n::p x", {"1:::book", "2:::chapter", "3:::p x"}},
        {"para\n::", {"1:para", "2:::"}},
        {"a\n  \nb", {"1:a", "3:b"}},  // a blank line is empty
        {"a\n \t \r\nb", {"1:a", "3:b"}},
        {"a\n  ::x\nb", {"1:a\n  ::x\nb"}},  // "::" counts only at the line start
        {"a\n:x\n: :y", {"1:a\n:x\n: :y"}},
        {"a\r\nb\r\n\r\nc\r\n", {"1:a\nb", "4:c"}},
        {"a\rb\n", {"1:ab"}},  // every CR goes
        {"\xEF\xBB\xBF::book\n\nx", {"1:::book", "3:x"}},
        {"\xEF\xBB\xBF\n\nx", {"3:x"}},
        {"x\n\xEF\xBB\xBFy", {"1:x\n\xEF\xBB\xBFy"}},  // a mark later on is text
        {"a\v\n\fb", {"1:a\v\n\fb"}},                  // VT and FF are not blank here
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        EXPECT_EQ(Cut(c.source), c.texts);
    }
}

TEST(BookSourceReader, BomAndCrLfReadTheSameAsPlainText) {
    const std::string plain = "::book title=T\n\n::chapter\n\nSome text\non two lines.\n\n::dia\n";
    std::string crlf;
    for (char c : plain) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(Cut("\xEF\xBB\xBF" + plain), Cut(plain));
    EXPECT_EQ(Cut(crlf), Cut(plain));
    EXPECT_EQ(Cut("\xEF\xBB\xBF" + crlf), Cut(plain));
}

TEST(BookSourceReader, NulBytesInAFileAreDropped) {
    ScratchFolder folder;
    const std::string path = folder.Path("nul.folian");
    ASSERT_TRUE(WriteWholeFile(path, std::string("::p a\0b\n\nc\0", 11)));
    const Elements elements = ReadElementsFromFile(path);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(Str(elements[0]->body), "ab");
    EXPECT_EQ(Str(elements[1]->body), "c");
}

TEST(BookSourceReader, AFileThatCannotBeOpenedHasNoElement) {
    ScratchFolder folder;
    BookSourceReader reader;
    EXPECT_FALSE(reader.Open(String8(folder.Path("missing.folian").c_str())));
    EXPECT_TRUE(reader.CurrentText().IsEmpty());
    EXPECT_EQ(reader.CurrentLine(), 0);
    reader.NextElement();
    EXPECT_TRUE(reader.CurrentText().IsEmpty());
}

TEST(BookSourceReader, AnEmptyFileOpensWithNoElement) {
    ScratchFolder folder;
    const std::string path = folder.Path("empty.folian");
    ASSERT_TRUE(WriteWholeFile(path, "\n \n"));
    BookSourceReader reader;
    EXPECT_TRUE(reader.Open(String8(path.c_str())));
    EXPECT_TRUE(reader.CurrentText().IsEmpty());
}

TEST(BookSourceReader, AFileReadsLikeTheSameTextInMemory) {
    ScratchFolder folder;
    const std::string path = folder.Path("book.folian");
    std::string source;
    for (int i = 0; i < 3000; ++i) {  // past the stream's 32 KB buffer
        source += "::dia(#d" + std::to_string(i) + ") at=3\nmv=D4Q16\n\nA line of text " +
                  std::to_string(i) + "\r\n";
    }
    // One line longer than the buffer, its CRs anywhere, a block boundary among them.
    std::string longLine;
    for (int i = 0; i < 9000; ++i) longLine += i % 7 == 0 ? "ab\r" : "D4 ";
    longLine += "end";
    source += "\n::p " + longLine + "\r\n";
    ASSERT_TRUE(WriteWholeFile(path, source));
    const Elements fromFile = ReadElementsFromFile(path);
    const Elements fromText = ReadElements(source);
    ASSERT_EQ(fromFile.size(), 6001u);
    EXPECT_EQ(CompareElements(fromFile, fromText), "");
    EXPECT_EQ(fromFile[5999]->line, 12000);
    EXPECT_EQ(Str(fromFile[5999]->body), "A line of text 2999");
    std::string withoutCrs;
    for (char c : longLine) {
        if (c != '\r') withoutCrs += c;
    }
    EXPECT_EQ(Str(fromFile[6000]->body), withoutCrs);
}

// Every non-blank line of the text ends up in exactly one element, in order.
TEST(BookSourceReader, NoLineIsDropped) {
    const std::string source = "\n::book\nx=1\n\n\n::\n::\n  ::a\n text\n\n\t\n::c (a)\n\nlast";
    std::string kept;
    for (const std::string& text : Cut(source)) kept += text.substr(text.find(':') + 1) + "\n";
    std::string lines;
    size_t start = 0;
    while (start <= source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(start, end - start);
        if (line.find_first_not_of(" \t") != std::string::npos) lines += line + "\n";
        start = end + 1;
    }
    EXPECT_EQ(kept, lines);
}

}  // namespace
