// FileStream on hostile input: every read is bounded (size, inflate ratio), and a damaged or
// refused stream says why and where instead of passing for a shorter file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/FileStream.h"
#include "foundation/InputLimits.h"
#include "foundation/LineReader.h"
#include "support/CompressedBomb.h"
#include "support/ScratchFolder.h"

namespace {

struct ReadResult {
    String8 text;
    ReadFailure failure;
    int64_t offset;
    String8 message;
};

ReadResult ReadAllOf(const std::string& path) {
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    ReadResult result;
    stream.ReadAll(result.text);
    result.failure = stream.Failure();
    result.offset = stream.FailureOffset();
    stream.AppendFailureText(result.message);
    return result;
}

std::string Compress(const std::string& bytes) {
    return compressedbomb::ZlibOfRepeated(bytes, 'x', 0, "");
}

// Each failure's message gives its own number: where reading stopped, or the limit that was
// met, never the one for the other (a file too large at the open stopped at byte 0).
TEST(FileStreamLimits, AFailureSaysWhereItStoppedOrTheLimitItMet) {
    const struct Case {
        ReadFailure failure;
        int64_t offset;
        int64_t limit;
        const char* says;
    } cases[] = {
        {ReadFailure::kTooLarge, 0, 268435456, "file too large: more than 268435456 bytes"},
        {ReadFailure::kTooLarge, 4096, 1048576, "file too large: more than 1048576 bytes"},
        {ReadFailure::kReadError, 8192, 0, "the file could not be read at byte 8192"},
        {ReadFailure::kDamagedCompressed, 77, 0, "damaged compressed data at byte 77"},
        {ReadFailure::kTrailingData, 99, 0,
         "more data follows the end of the compressed data at byte 99: refused"},
        {ReadFailure::kInflatesTooMuch, 5, 0, "compressed data expands more than 100 times: refused"},
        {ReadFailure::kUnknownProperties, 12, 33554432,
         "properties with unknown identifiers need more than 33554432 bytes of memory"},
        {ReadFailure::kNone, 12, 34, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 message;
        AppendReadFailureText(cases[i].failure, cases[i].offset, cases[i].limit, message);
        EXPECT_EQ(std::string(message.Text()).rfind(cases[i].says, 0), 0u)
            << "case " << i << ": " << message.Text();
        EXPECT_EQ(message.IsEmpty(), *cases[i].says == '\0') << "case " << i;
    }
    // A file beyond the limit, refused at the open: nothing read, the limit said.
    ScratchFolder folder;
    const std::string path = folder.Path("huge.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1])"));
    ASSERT_EQ(truncate(path.c_str(), inputlimits::kMaxFileBytes + 1), 0);
    const ReadResult read = ReadAllOf(path);
    EXPECT_EQ(read.failure, ReadFailure::kTooLarge);
    EXPECT_EQ(read.offset, 0);
    EXPECT_STREQ(read.message.Text(), "file too large: more than 268435456 bytes");
}

TEST(FileStreamLimits, TheBombMadeHereIsAValidStream) {
    ScratchFolder folder;
    const std::string path = folder.Path("small-bomb.sgf");
    ASSERT_TRUE(
        WriteWholeFile(path, compressedbomb::DataFileOfRepeated("(;C[", 'a', 3 << 20, "])")));
    const ReadResult read = ReadAllOf(path);
    EXPECT_EQ(read.failure, ReadFailure::kNone);
    ASSERT_EQ(read.text.Length(), (3 << 20) + 6);
    EXPECT_EQ(std::string(read.text.Text(), 4), "(;C[");
    EXPECT_EQ(std::string(read.text.Text() + read.text.Length() - 3, 3), "a])");
}

// 1 MB that inflates to 1 GB used to end in bad_alloc, or a signed overflow in String8::Reserve
// under the sanitizers.
TEST(FileStreamLimits, ACompressedBombIsRefusedByItsRatio) {
    ScratchFolder folder;
    const std::string path = folder.Path("bomb.sgf");
    const std::string bomb =
        compressedbomb::DataFileOfRepeated("(;GM[1]C[", 'a', int64_t{1} << 30, "])");
    EXPECT_LT(bomb.size(), size_t{2} << 20);
    ASSERT_TRUE(WriteWholeFile(path, bomb));
    const ReadResult read = ReadAllOf(path);
    EXPECT_EQ(read.failure, ReadFailure::kInflatesTooMuch);
    EXPECT_LE(read.text.Length(), inputlimits::kInflateRatioFrom + FileStream::kBufferSize);
    EXPECT_GT(read.offset, 0);
    EXPECT_STREQ(read.message.Text(), "compressed data expands more than 100 times: refused");
}

// A damaged compressed file used to read as a shorter file, or as garbage, without a word.
TEST(FileStreamLimits, DamagedCompressedDataSaysWhere) {
    std::string text;
    for (int i = 0; i < 20000; ++i)
        text += "(;GM[1]GN[game " + std::to_string(i * 7919 % 100003) + "])\n";
    const std::string packed = Compress(text);
    const std::string header = "Data004 x\n";
    std::string flipped = packed;
    flipped[packed.size() / 2] ^= 0x10;
    struct Case {
        std::string body;
        int64_t earliest;  // the offset reported is at least this
        int64_t latest;    // and at most this
        bool exact;        // what was delivered is the text's own beginning (a flipped bit may
                           // decode to other bytes that only the checksum at the end catches)
    } cases[] = {
        {"this is not zlib data", int64_t(header.size()), int64_t(header.size()) + 2, true},
        {packed.substr(0, packed.size() / 2), int64_t(header.size() + packed.size() / 2),
         int64_t(header.size() + packed.size() / 2), true},
        {flipped, int64_t(header.size()), int64_t(header.size() + packed.size()), false},
        {packed.substr(0, packed.size() - 3), int64_t(header.size()),
         int64_t(header.size() + packed.size()), true},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("damaged" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, header + cases[i].body));
        const ReadResult read = ReadAllOf(path);
        EXPECT_EQ(read.failure, ReadFailure::kDamagedCompressed) << "case " << i;
        EXPECT_GE(read.offset, cases[i].earliest) << "case " << i;
        EXPECT_LE(read.offset, cases[i].latest) << "case " << i;
        EXPECT_LE(read.text.Length(), int(text.size())) << "case " << i;
        if (cases[i].exact) {
            EXPECT_EQ(std::string(read.text.Text(), size_t(read.text.Length())),
                      text.substr(0, size_t(read.text.Length())))
                << "case " << i;
        }
        EXPECT_EQ(std::string(read.message.Text()).rfind("damaged compressed data at byte ", 0), 0u)
            << "case " << i;
    }
}

// A file of 2 GiB used to be skipped silently (its size cast to int); a huge file is refused
// at once with the limit, before a byte is read.
TEST(FileStreamLimits, AFileBeyondTheLimitIsRefusedAtOnce) {
    ScratchFolder folder;
    const std::string path = folder.Path("huge.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1])"));
    ASSERT_EQ(truncate(path.c_str(), (int64_t{2} << 30) + 1), 0);  // sparse: costs no disk
    const ReadResult read = ReadAllOf(path);
    EXPECT_EQ(read.failure, ReadFailure::kTooLarge);
    EXPECT_EQ(read.text.Length(), 0);
    EXPECT_STREQ(read.message.Text(), "file too large: more than 268435456 bytes");
}

// An input that does not end where its size said stops at the limit, with the limit's
// message: a file that grows while it is read (a device without end is no file and is refused
// unread).
TEST(FileStreamLimits, EndlessInputStopsAtTheLimit) {
    ScratchFolder folder;
    const std::string path = folder.Path("growing.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GM[1])"));
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    ASSERT_TRUE(stream.HasFile());
    ASSERT_EQ(truncate(path.c_str(), int64_t{2} << 30), 0);  // grows after the open: sparse NULs
    int count = 0;
    while (stream.Buffered(count) != nullptr) stream.Skip(count);
    EXPECT_EQ(stream.Failure(), ReadFailure::kTooLarge);
    EXPECT_EQ(stream.FailureOffset(), inputlimits::kMaxFileBytes);
}

TEST(FileStreamLimits, ReadAllKeepsEveryByteOfAPlainFile) {
    ScratchFolder folder;
    std::string bytes;
    for (int i = 0; i < 200000; ++i) bytes.push_back(char(i * 131 % 256));
    const std::string path = folder.Path("bytes");
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    ASSERT_EQ(stream.GetChar(), 0);
    ASSERT_EQ(stream.UngetChar(0x41), 0x41);
    String8 rest;
    stream.ReadAll(rest);
    EXPECT_EQ(stream.Failure(), ReadFailure::kNone);
    ASSERT_EQ(rest.Length(), int(bytes.size()));
    EXPECT_EQ(rest[0], 'A');
    EXPECT_EQ(std::string(rest.Text() + 1, bytes.size() - 1), bytes.substr(1));
}

}  // namespace
