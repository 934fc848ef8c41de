// The one judgement of a file's start that the command line and both windows make (TextProbe):
// the form of its text is known before any NUL is counted (a UTF-16 file is not binary data for
// its zero bytes, a compressed file not for its zlib bytes), a few NULs pass for game records,
// and a picture, random bytes or many NULs are binary data.
#include <gtest/gtest.h>

#include <random>
#include <string>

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

TEST(TextProbe, FormsBeforeNulsAndBinaryData) {
    std::mt19937 random(20261217);
    std::string noise(4000, 'x');
    for (char& c : noise) c = char(random());
    noise[100] = '\0';  // at least one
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
        {"book: UTF-16 mark", Utf16(kGame, true, le), false, book, plain, true, false},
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
