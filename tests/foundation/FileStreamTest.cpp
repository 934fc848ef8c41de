#include "foundation/FileStream.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <random>
#include <string>

#include "foundation/LineReader.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Statistics.h"
#include "support/ScratchFolder.h"

namespace {

std::string ReadThrough(FileStream& stream) {
    std::string bytes;
    for (int32_t c = stream.GetChar(); c != -1; c = stream.GetChar()) {
        bytes.push_back(static_cast<char>(c));
    }
    return bytes;
}

std::string ReadPath(const std::string& path) {
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    return ReadThrough(stream);
}

// Varied text that compresses but not to nothing.
std::string SampleText(int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        text += "(;B[" + std::to_string(i % 19) + "]C[move " + std::to_string(i * 7919 % 100003) +
                "])\n";
    }
    return text;
}

std::string ZlibCompress(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), 9);
    out.resize(size);
    return out;
}

class CountingProgress : public ProgressDialog {
  public:
    void SetPercent(int32_t percent) override {
        ++calls;
        last = percent;
    }
    bool CancelRequested() override {
        ++cancelQueries;
        return cancel;
    }
    bool StopRequested() override {
        ++stopQueries;
        return stop;
    }

    int calls = 0;
    int32_t last = -1;
    int cancelQueries = 0;
    int stopQueries = 0;
    bool cancel = false;
    bool stop = false;
};

TEST(FileStreamMemory, ReturnsEveryByteValueThenEnd) {
    // A 0xFF byte used to read as the end of the text.
    const char text[] = "a\xFF\x80z";
    FileStream stream(text);
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_TRUE(stream.Exists());
    EXPECT_EQ(stream.GetChar(), 'a');
    EXPECT_EQ(stream.GetChar(), 0xFF);
    EXPECT_EQ(stream.GetChar(), 0x80);
    EXPECT_EQ(stream.UngetChar(0), 0x80);
    EXPECT_EQ(stream.GetChar(), 0x80);
    EXPECT_EQ(stream.GetChar(), 'z');
    EXPECT_EQ(stream.GetChar(), -1);
    EXPECT_EQ(stream.GetChar(), -1);

    FileStream start("x");
    EXPECT_EQ(start.UngetChar('q'), -1);  // nothing read yet: nothing to give back
    EXPECT_EQ(start.GetChar(), 'x');
}

TEST(FileStreamRead, HeaderLineTable) {
    struct Case {
        std::string bytes;
        std::string read;
        bool compressed;
    } cases[] = {
        {"Data007 header\nbody", "body", false},
        {"Data00 body", "Data00 body", false},          // two digits: no header
        {"Data007 x\r\nbody", "\nbody", false},         // CR ends the line; the LF is read
        {"Data005\r\nbody", "Data005\r\nbody", false},  // no space after the digits
        {"Data005 \nxyz", "", true},
        {"Data107 x\rrest", "rest", false},
        {"Data007 only header", "", false},
        {"Dat", "Dat", false},
        {"", "", false},
    };
    ScratchFolder folder;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("h" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, cases[i].bytes));
        FileStream stream(String8(path.c_str()), FileStream::kRead);
        ASSERT_TRUE(stream.HasFile()) << "case " << i;
        EXPECT_EQ(stream.IsCompressed(), cases[i].compressed) << "case " << i;
        if (!cases[i].compressed) {
            EXPECT_EQ(ReadThrough(stream), cases[i].read) << "case " << i;
        }
    }
}

TEST(FileStreamRead, BlockBoundaries) {
    // A full last block needs one more (empty) read before the end; a short one does not.
    ScratchFolder folder;
    struct Case {
        int size;
        int blocks;
    } cases[] = {{0, 1}, {1, 1}, {32767, 1}, {32768, 2}, {32769, 2}, {65536, 3}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string bytes(static_cast<size_t>(cases[i].size), 'x');
        for (size_t k = 0; k < bytes.size(); k += 1000) bytes[k] = static_cast<char>(k % 251);
        const std::string path = folder.Path("b" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, bytes));
        FileStream stream(String8(path.c_str()), FileStream::kRead);
        CountingProgress progress;
        stream.SetProgress(&progress);
        EXPECT_EQ(ReadThrough(stream), bytes) << "case " << i;
        EXPECT_EQ(stream.GetChar(), -1) << "case " << i;
        EXPECT_EQ(progress.calls, cases[i].blocks) << "case " << i;
        EXPECT_FALSE(stream.HasError()) << "case " << i;
    }
}

// Reading the buffered bytes a run at a time gives what GetChar gives, byte for byte: across
// blocks, from a compressed file, with a character given back, and up to a memory text's NUL.
TEST(FileStreamRead, BufferedRunsGiveTheBytesGetCharGives) {
    // Takes at most `most` bytes a time, so that runs end inside blocks as well as at their end.
    const auto readRuns = [](FileStream& stream, int most) {
        std::string bytes;
        int count = 0;
        for (const char* run = stream.Buffered(count); run != nullptr;
             run = stream.Buffered(count)) {
            EXPECT_GT(count, 0);
            const int taken = std::min(count, most);
            bytes.append(run, size_t(taken));
            stream.Skip(taken);
        }
        EXPECT_EQ(count, 0);
        EXPECT_EQ(stream.GetChar(), -1);
        return bytes;
    };
    ScratchFolder folder;
    const std::string text = SampleText(5000);  // several blocks
    const std::string plain = folder.Path("plain.sgf");
    ASSERT_TRUE(WriteWholeFile(plain, text));
    for (int most : {1, 7, 1 << 20}) {
        FileStream stream(String8(plain.c_str()), FileStream::kRead);
        EXPECT_EQ(readRuns(stream, most), text) << most;
    }
    const std::string packed = folder.Path("packed.dat");
    {
        FileStream stream(String8(packed.c_str()), FileStream::kWriteCompressed);
        stream.WriteLine("Data005 game library");
        for (char c : text) stream.PutChar(c);
        ASSERT_TRUE(stream.Close());
    }
    FileStream compressed(String8(packed.c_str()), FileStream::kRead);
    EXPECT_EQ(readRuns(compressed, 1000), text);

    FileStream givenBack(String8(plain.c_str()), FileStream::kRead);
    const int32_t first = givenBack.GetChar();
    givenBack.UngetChar(first);
    EXPECT_EQ(readRuns(givenBack, 1 << 20), text);

    const std::string memory = text + std::string(1, '\0') + "after the end";
    FileStream inMemory(memory.c_str());
    EXPECT_EQ(readRuns(inMemory, 5000), text);
}

TEST(FileStreamRead, ProgressAsksForCancelEverySixteenthBlock) {
    ScratchFolder folder;
    const std::string path = folder.Path("big");
    ASSERT_TRUE(WriteWholeFile(path, std::string(17 * 32768 + 5, 'g')));
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    CountingProgress progress;
    progress.cancel = true;
    stream.SetProgress(&progress);
    EXPECT_EQ(ReadThrough(stream).size(), 17u * 32768 + 5);  // the stream keeps reading
    EXPECT_EQ(progress.calls, 18);
    EXPECT_EQ(progress.cancelQueries, 1);
    EXPECT_EQ(progress.last, 1800);
    EXPECT_TRUE(stream.IsCancelled());
}

TEST(FileStreamRead, CompressedStreamAlsoAsksForStop) {
    ScratchFolder folder;
    const std::string path = folder.Path("noise.dat");
    std::mt19937 random(7);
    std::string noise(17 * 32768, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    {
        FileStream out(String8(path.c_str()), FileStream::kWriteCompressed);
        out.WriteLine("Data003 noise");
        out.PutBytes(noise.data(), static_cast<int>(noise.size()));
        ASSERT_TRUE(out.Close());
    }
    FileStream in(String8(path.c_str()), FileStream::kRead);
    CountingProgress progress;
    progress.stop = true;
    in.SetProgress(&progress);
    EXPECT_EQ(ReadThrough(in), noise);
    EXPECT_GE(progress.calls, 16);
    EXPECT_EQ(progress.cancelQueries, progress.calls / 16);
    EXPECT_EQ(progress.stopQueries, progress.cancelQueries);
    EXPECT_TRUE(in.IsCancelled());
}

TEST(FileStreamRead, UngetLinesAndSeek) {
    ScratchFolder folder;
    const std::string path = folder.Path("lines");
    ASSERT_TRUE(WriteWholeFile(path, "a\r\nb"));
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    String8 line;
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(line, "a\r");
    EXPECT_TRUE(stream.ReadLine(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(stream.ReadLine(line));
    EXPECT_EQ(line, "");

    stream.Seek(1);
    EXPECT_EQ(stream.GetChar(), '\r');
    EXPECT_EQ(stream.UngetChar('x'), 'x');
    EXPECT_EQ(stream.UngetChar('y'), 'y');  // one slot: the second replaces the first
    EXPECT_EQ(stream.GetChar(), 'y');
    EXPECT_EQ(stream.GetChar(), '\n');
    String8 rest;
    stream.ReadAll(rest);
    EXPECT_EQ(rest, "b");
}

TEST(FileStreamRead, MissingFileReadsAsEmpty) {
    FileStream stream(String8("/nonexistent/folder/file.sgf"), FileStream::kRead);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetChar(), -1);
    LineReader reader(String8("/nonexistent/folder/file.txt"));
    EXPECT_TRUE(reader.AtEnd());
}

TEST(LineReaderTest, DropsCarriageReturnsAndBlankLines) {
    ScratchFolder folder;
    const std::string path = folder.Path("t.txt");
    ASSERT_TRUE(WriteWholeFile(path, "x\n \t\nlast\r\nend"));
    LineReader reader(String8(path.c_str()));
    EXPECT_EQ(reader.Line(), "x");
    String8 line;
    EXPECT_FALSE(reader.NextLine(line));  // blank line comes back empty
    EXPECT_EQ(line, "");
    EXPECT_TRUE(reader.NextLine(line));
    EXPECT_EQ(line, "last");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_TRUE(reader.NextLine(line));  // the last line arrives with the end flag
    EXPECT_EQ(line, "end");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_TRUE(LineReader::IsBlank(String8(" \t\v\f")));
    EXPECT_FALSE(LineReader::IsBlank(String8(" \r")));
}

TEST(FileStreamWrite, StringSinkCollectsEverything) {
    for (int mode : {FileStream::kWrite, FileStream::kWriteCompressed}) {
        FileStream stream(String8("STRING"), mode);
        EXPECT_TRUE(stream.IsOpen());
        EXPECT_FALSE(stream.HasFile());
        stream.WriteLine("head");
        stream.PutText("a\xFF");
        stream.PutChar('b');
        EXPECT_EQ(stream.OutputText(),
                  "head\na\xFF"
                  "b")
            << "mode " << mode;
        EXPECT_FALSE(stream.IsCompressed());
    }
    FileStream big(String8("STRING"), FileStream::kWrite);
    const std::string text = SampleText(3000);
    big.PutText(text.c_str());
    EXPECT_EQ(std::string(big.OutputText().Text()), text);
}

TEST(FileStreamWrite, AppendAddsToTheEnd) {
    ScratchFolder folder;
    const std::string path = folder.Path("log.txt");
    ASSERT_TRUE(WriteWholeFile(path, "one\n"));
    for (const char* line : {"two", "three"}) {
        FileStream stream(String8(path.c_str()), FileStream::kAppend, true);
        ASSERT_TRUE(stream.HasFile());
        stream.PutText(line);
        stream.PutChar('\n');
        EXPECT_TRUE(stream.Close());
    }
    EXPECT_EQ(ReadWholeFile(path), "one\ntwo\nthree\n");
}

TEST(FileStreamWrite, FlushesOncePerFullBuffer) {
    ScratchFolder folder;
    const std::string path = folder.Path("out");
    FileStream stream(String8(path.c_str()), FileStream::kWrite);
    ASSERT_TRUE(stream.HasFile());
    for (int i = 0; i < 32767; ++i) stream.PutChar(static_cast<char>(i));
    EXPECT_EQ(stream.ByteCount(), 0);
    EXPECT_EQ(stream.PutChar('\xFF'), 0xFF);
    EXPECT_EQ(stream.ByteCount(), 32768);
    stream.PutChar('z');
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(ReadWholeFile(path).size(), 32769u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"out"});  // no temporary file left
}

TEST(FileStreamWrite, ReplacesFileOnlyWhenComplete) {
    ScratchFolder folder;
    const std::string path = folder.Path("game.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "old content"));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        FileStream stream(String8(path.c_str()), FileStream::kWrite);
        stream.PutText("new content");
        EXPECT_EQ(ReadWholeFile(path), "old content");  // untouched while writing
        EXPECT_TRUE(stream.Close());
        EXPECT_TRUE(stream.Close());  // repeats the answer
    }
    EXPECT_EQ(ReadWholeFile(path), "new content");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    {
        FileStream stream(String8(path.c_str()), FileStream::kWrite);
        stream.PutText("half written");
        stream.Abandon();
        EXPECT_FALSE(stream.Close());
    }
    EXPECT_EQ(ReadWholeFile(path), "new content");
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"game.sgf"});
}

TEST(FileStreamWrite, OpenFailuresAreReported) {
    ScratchFolder folder;
    FileStream missing(String8(folder.Path("no/such/folder/x.sgf").c_str()), FileStream::kWrite);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Exists());
    EXPECT_TRUE(missing.HasError());
    missing.PutText("lost");
    EXPECT_FALSE(missing.Close());

    FileStream append(String8(folder.Path("no/such/log.txt").c_str()), FileStream::kAppend);
    EXPECT_FALSE(append.IsOpen());
    append.PutText("lost");
    EXPECT_FALSE(append.Close());

    // A folder is there but cannot be replaced by a file.
    FileStream folderPath(String8(folder.Path("").c_str()), FileStream::kWrite);
    EXPECT_FALSE(folderPath.IsOpen());
    EXPECT_TRUE(folderPath.Exists());
    EXPECT_FALSE(folderPath.Close());
}

// Lets writes past limit bytes fail (EFBIG) as a full disk would, for the life of the object.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        struct rlimit lowered = m_old;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

  private:
    struct rlimit m_old {};
    void (*m_oldHandler)(int);
};

TEST(FileStreamWrite, FailedSaveKeepsOldFile) {
    ScratchFolder folder;
    const std::string path = folder.Path("library.dat");
    const std::string old = "old library " + SampleText(10);
    ASSERT_TRUE(WriteWholeFile(path, old));
    const std::string big = SampleText(20000);
    for (int mode : {FileStream::kWrite, FileStream::kWriteCompressed}) {
        bool closed = true;
        bool error = false;
        {
            FileSizeLimit limit(4096);
            FileStream stream(String8(path.c_str()), mode);
            ASSERT_TRUE(stream.HasFile());
            stream.PutText(big.c_str());
            error = stream.HasError();
            closed = stream.Close();
        }
        EXPECT_TRUE(error) << "mode " << mode;
        EXPECT_FALSE(closed) << "mode " << mode;
        EXPECT_EQ(ReadWholeFile(path), old) << "mode " << mode;
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"library.dat"}) << "mode " << mode;
    }
}

TEST(FileStreamCompressed, RoundTripWithDataHeader) {
    ScratchFolder folder;
    const std::string path = folder.Path("games.dat");
    const std::string text = SampleText(40000);  // several buffers on both sides
    {
        FileStream stream(String8(path.c_str()), FileStream::kWriteCompressed);
        ASSERT_TRUE(stream.HasFile());
        EXPECT_TRUE(stream.IsCompressed());
        stream.WriteLine("Data005 game library");
        for (char c : text) stream.PutChar(c);
        EXPECT_TRUE(stream.Close());
    }
    const std::string raw = ReadWholeFile(path);
    ASSERT_EQ(raw.compare(0, 21, "Data005 game library\n"), 0);
    EXPECT_LT(raw.size(), text.size() / 2);
    // The rest of the file is one plain zlib stream.
    std::string inflated(text.size() + 16, '\0');
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                         reinterpret_cast<const Bytef*>(raw.data() + 21), raw.size() - 21),
              Z_OK);
    inflated.resize(size);
    EXPECT_EQ(inflated, text);

    FileStream reader(String8(path.c_str()), FileStream::kRead);
    EXPECT_TRUE(reader.IsCompressed());
    EXPECT_EQ(ReadThrough(reader), text);
    EXPECT_FALSE(reader.HasError());

    // Digits 0, 1, 7 mark a plain data file: the zlib bytes read as they are.
    ASSERT_TRUE(WriteWholeFile(path, "Data001 x\n" + ZlibCompress("abc")));
    EXPECT_EQ(ReadPath(path), ZlibCompress("abc"));
}

TEST(FileStreamCompressed, DamagedStreamIsAnError) {
    ScratchFolder folder;
    const std::string text = SampleText(5000);
    const std::string packed = ZlibCompress(text);
    std::string damaged = packed;
    for (size_t k = damaged.size() / 2; k < damaged.size() / 2 + 40; ++k) damaged[k] ^= 0x5A;
    struct Case {
        std::string body;
        bool error;
    } cases[] = {
        {packed, false},
        {damaged, true},
        {packed.substr(0, packed.size() / 2), true},  // cut off
        {packed.substr(0, packed.size() - 2), true},  // checksum missing
        {"not zlib at all", true},
        {"", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = folder.Path("d" + std::to_string(i));
        ASSERT_TRUE(WriteWholeFile(path, "Data004 \n" + cases[i].body));
        FileStream stream(String8(path.c_str()), FileStream::kRead);
        const std::string read = ReadThrough(stream);
        EXPECT_EQ(stream.HasError(), cases[i].error) << "case " << i;
        if (!cases[i].error) {
            EXPECT_EQ(read, text) << "case " << i;
        }
        EXPECT_EQ(stream.GetChar(), -1) << "case " << i;
    }
}

TEST(FileStreamCompressed, InputBlockWithoutOutputIsNotTheEnd) {
    // A zlib stream whose first 40,000 bytes are empty stored blocks: a whole input block
    // inflates to nothing, which used to end the file early.
    std::string stream = "\x78\x01";
    for (int i = 0; i < 8000; ++i) stream += std::string("\x00\x00\x00\xFF\xFF", 5);
    const std::string data = "hello";
    stream += std::string("\x01\x05\x00\xFA\xFF", 5) + data;
    const uLong check = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>("hello"), 5);
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(static_cast<char>(check >> shift));
    ScratchFolder folder;
    const std::string path = folder.Path("sparse");
    ASSERT_TRUE(WriteWholeFile(path, "Data002 \n" + stream));
    FileStream reader(String8(path.c_str()), FileStream::kRead);
    EXPECT_EQ(ReadThrough(reader), data);
    EXPECT_FALSE(reader.HasError());
}

}  // namespace

namespace {

TEST(FileModule, RegistersItsCounters) {
    ASSERT_TRUE(InitFileModule());
    gAllSaveFileTicks = 42;
    uint64_t value = 0;
    EXPECT_TRUE(Statistics::FindStatistic(String8("All Save File Ticks"), &value));
    EXPECT_EQ(value, 42u);
    EXPECT_TRUE(Statistics::FindStatistic(String8("Last Open File Ticks"), &value));
    ExitFileModule();
}

}  // namespace
