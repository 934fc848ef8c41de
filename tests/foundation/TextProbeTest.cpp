// The one judgement of a file's start that the command line and both windows make (TextProbe):
// the form of its text is known before any NUL is counted (a UTF-16 file is not binary data for
// its zero bytes, a compressed file not for its zlib bytes), a few NULs pass for game records,
// and a picture, random bytes or many NULs are binary data.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/FileStream.h"
#include "foundation/TextProbe.h"
#include "support/ScratchFolder.h"

namespace {

const std::string kGame = "(;GM[1]FF[4]SZ[19]GN[Enc];B[pd]C[A comment];W[dp])\n";

// ASCII text as UTF-16 (after the mark when one is given).
std::string Utf16(const std::string& ascii, bool little, const std::string& mark) {
    std::string bytes = mark;
    for (const char c : ascii) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
    return bytes;
}

// count characters of text holding nuls NULs spread over them.
std::string WithNuls(int64_t count, int nuls) {
    std::string text(size_t(count), 'x');
    text[0] = '(';
    for (int i = 0; i < nuls; ++i) text[size_t(1 + i * (count - 2) / nuls)] = '\0';
    return text;
}

// The start of a PNG picture: its signature and header chunk.
const std::string kPicture(
    "\x89PNG\r\n\x1a\n\0\0\0\x0DIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0\x90wS\xDE", 33);

// Random bytes after a byte-order mark, without a zero unit: no text all the same.
std::string NoiseAfterMark(const std::string& mark, size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::string bytes = mark;
    while (bytes.size() < mark.size() + count) {
        const char high = char(random());
        const char low = char(random());
        if (high == 0 && low == 0) continue;
        bytes += high;
        bytes += low;
    }
    return bytes;
}

// UTF-16 little-endian units, after the mark FF FE.
std::string Utf16Units(const std::vector<uint16_t>& units) {
    std::string bytes("\xFF\xFE", 2);
    for (const uint16_t unit : units) {
        bytes += char(unit & 0xFF);
        bytes += char(unit >> 8);
    }
    return bytes;
}

TEST(TextProbe, FormsBeforeNulsAndBinaryData) {
    std::mt19937 random(20261217);
    std::string noise(4000, 'x');
    for (char& c : noise) c = char(random());
    noise[100] = '\0';  // at least one
    // Text beyond ASCII in UTF-16: CJK names (趙治勲), a character outside the basic plane
    // (U+20BB7 as a surrogate pair), a comment of many lines.
    std::vector<uint16_t> names;
    for (int i = 0; i < 400; ++i) {
        for (const uint16_t unit : {0x8D99, 0x6CBB, 0x52F2, 0xD842, 0xDFB7, 0x000A, 0x0020})
            names.push_back(unit);
    }
    const std::string withNul = kGame.substr(0, 40) + '\0' + kGame.substr(40);
    const TextReader games = TextReader::kGameRecords;
    const TextReader book = TextReader::kBookSource;
    const TextForm plain = TextForm::kPlain;
    const TextForm little = TextForm::kUtf16Little;
    const TextForm big = TextForm::kUtf16Big;
    const std::string le = "\xFF\xFE";  // the byte-order marks
    const std::string be = "\xFE\xFF";
    const std::string utf8 = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        std::string bytes;
        bool compressed;  // written as the program saves a compressed file
        TextReader reader;
        TextForm form;
        bool binary;
        bool textIsGame;  // the probe's text is kGame
    } cases[] = {
        {"UTF-16 LE mark", Utf16(kGame, true, le), false, games, little, false, true},
        {"UTF-16 BE mark", Utf16(kGame, false, be), false, games, big, false, true},
        {"UTF-16 LE, no mark", Utf16(kGame, true, ""), false, games, little, false, true},
        {"UTF-16 BE, no mark", Utf16(kGame, false, ""), false, games, big, false, true},
        {"UTF-8 mark", utf8 + kGame, false, games, TextForm::kUtf8Mark, false, true},
        {"compressed", kGame, true, games, plain, false, true},
        {"compressed UTF-16", Utf16(kGame, true, le), true, games, little, false, true},
        {"one NUL", withNul, false, games, plain, false, true},
        {"one NUL unit in UTF-16", Utf16(withNul, true, le), false, games, little, false, true},
        {"65 NULs in 64 KiB", WithNuls(kBinaryProbeBytes, 65), false, games, plain, false, false},
        {"66 NULs in 64 KiB", WithNuls(kBinaryProbeBytes, 66), false, games, plain, true, false},
        {"two NULs in 40 bytes", WithNuls(40, 2), false, games, plain, true, false},
        {"only NULs", std::string(5000, '\0'), false, games, plain, true, false},
        {"a picture", kPicture, false, games, plain, true, false},
        {"random bytes", noise, false, games, plain, true, false},
        {"book: one NUL", withNul, false, book, plain, true, true},
        {"UTF-16 CJK and a pair", Utf16Units(names), false, games, little, false, false},
        {"noise after UTF-16 LE mark", NoiseAfterMark(le, 4000, 1), false, games, little, true, false},
        {"noise after UTF-16 BE mark", NoiseAfterMark(be, 4000, 2), false, games, big, true, false},
        {"short noise after a mark", NoiseAfterMark(le, 200, 3), false, games, little, true, false},
        {"64 KiB noise after a mark", NoiseAfterMark(le, 70000, 4), false, games, little, true, false},
        {"unpaired surrogates", Utf16Units(std::vector<uint16_t>(50, 0xD800)), false, games, little, true, false},
        {"book: UTF-16 mark", Utf16(kGame, true, le), false, book, little, false, true},
        {"book: noise after a mark", NoiseAfterMark(le, 4000, 5), false, book, little, true, false},
        {"book: UTF-8 mark", utf8 + kGame, false, book, TextForm::kUtf8Mark, false, true},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string path = folder.Path("case" + std::to_string(i) + ".sgf");
        if (c.compressed) {
            FileStream out(String8(path.c_str()), FileStream::kWriteCompressed);
            out.WriteLine("Data002 compressed game records");
            ASSERT_TRUE(out.PutBytes(c.bytes.data(), int(c.bytes.size())));
            ASSERT_TRUE(out.Close()) << c.name;
        } else {
            ASSERT_TRUE(WriteWholeFile(path, c.bytes)) << c.name;
        }
        const TextProbe probe = ProbeText(String8(path.c_str()), c.reader);
        EXPECT_TRUE(probe.opened) << c.name;
        EXPECT_TRUE(probe.failure.IsEmpty()) << c.name << ": " << probe.failure.Text();
        EXPECT_EQ(probe.form, c.form) << c.name;
        EXPECT_EQ(probe.Binary(), c.binary) << c.name;
        if (c.textIsGame) {
            EXPECT_STREQ(probe.text.Text(), kGame.c_str()) << c.name;
        }
    }
}

// Why each reader refuses a file, the one text the command line and both windows give: binary
// data for either reader, and a book source in UTF-16 named as such (the book reader reads
// UTF-8); what a reader takes is not refused.
TEST(TextProbe, RefusalSaysWhatTheFileIs) {
    const TextReader games = TextReader::kGameRecords;
    const TextReader book = TextReader::kBookSource;
    const std::string source = "::book(#b)\n\n::chapter(#c)\n\nText.\n";
    const struct {
        const char* name;
        std::string bytes;
        TextReader reader;
        const char* refusal;  // null: taken
    } cases[] = {
        {"game in UTF-16", Utf16(kGame, true, "\xFF\xFE"), games, nullptr},
        {"game, noise after mark", NoiseAfterMark("\xFF\xFE", 4000, 6), games, kBinaryDataText},
        {"game, a picture", kPicture, games, kBinaryDataText},
        {"book in UTF-8", source, book, nullptr},
        {"book with a UTF-8 mark", "\xEF\xBB\xBF" + source, book, nullptr},
        {"book in UTF-16 LE", Utf16(source, true, "\xFF\xFE"), book, kUtf16BookText},
        {"book in UTF-16 BE", Utf16(source, false, "\xFE\xFF"), book, kUtf16BookText},
        {"book in UTF-16, no mark", Utf16(source, true, ""), book, kUtf16BookText},
        {"book, noise after mark", NoiseAfterMark("\xFE\xFF", 4000, 7), book, kBinaryBookText},
        {"book, a picture", kPicture, book, kBinaryBookText},
        {"book with a control", "::book(#b)\n\x01\x02\x03\x04\n", book, nullptr},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("refused" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, cases[i].bytes)) << cases[i].name;
        const char* refusal = ProbeText(String8(path.c_str()), cases[i].reader).Refusal();
        EXPECT_STREQ(refusal, cases[i].refusal) << cases[i].name;
    }
}

// A whole file's text in the form its mark gives, as a move list is read: no mark left in it.
TEST(TextProbe, TextOfAWholeFileLeavesItsMarkOut) {
    const std::string moves = "B R16 W D4\nB Q3\n";
    const struct {
        const char* name;
        std::string bytes;
        TextForm form;
    } cases[] = {
        {"plain", moves, TextForm::kPlain},
        {"UTF-8 mark", "\xEF\xBB\xBF" + moves, TextForm::kUtf8Mark},
        {"UTF-16 LE mark", Utf16(moves, true, "\xFF\xFE"), TextForm::kUtf16Little},
        {"UTF-16 BE mark", Utf16(moves, false, "\xFE\xFF"), TextForm::kUtf16Big},
        {"UTF-16 LE, no mark", Utf16(moves, true, ""), TextForm::kUtf16Little},
    };
    for (const auto& c : cases) {
        String8 text("kept ");
        const TextForm form = AppendTextOf(reinterpret_cast<const uint8_t*>(c.bytes.data()),
                                           c.bytes.size(), true, text);
        EXPECT_EQ(form, c.form) << c.name;
        EXPECT_STREQ(text.Text(), ("kept " + moves).c_str()) << c.name;
    }
    // Without UTF-16 its marks are bytes of the text.
    const std::string marked = "\xFF\xFE" + moves;
    String8 bytes;
    EXPECT_EQ(AppendTextOf(reinterpret_cast<const uint8_t*>(marked.data()), marked.size(), false,
                           bytes),
              TextForm::kPlain);
    EXPECT_STREQ(bytes.Text(), marked.c_str());
}

// What is no text to open says why: a folder, a missing file; an empty file is no binary data.
TEST(TextProbe, FilesThatCannotBeProbed) {
    ScratchFolder folder;
    const TextReader games = TextReader::kGameRecords;
    const TextProbe missing = ProbeText(String8(folder.Path("absent.sgf").c_str()), games);
    EXPECT_FALSE(missing.opened);
    EXPECT_FALSE(missing.failure.IsEmpty());
    const TextProbe sub = ProbeText(String8(folder.Path("").c_str()), games);
    EXPECT_FALSE(sub.opened);
    EXPECT_FALSE(sub.failure.IsEmpty());
    ASSERT_TRUE(WriteWholeFile(folder.Path("empty.sgf"), ""));
    const TextProbe empty = ProbeText(String8(folder.Path("empty.sgf").c_str()), games);
    EXPECT_TRUE(empty.opened);
    EXPECT_EQ(empty.bytes, 0);
    EXPECT_FALSE(empty.Binary());
}

}  // namespace
