#include "foundation/MappedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "foundation/FileStream.h"
#include "foundation/ProgressDialog.h"
#include "support/ScratchFolder.h"

namespace {

// An open descriptor of a file, closed when the object goes.
class OpenFile {
  public:
    explicit OpenFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY)) {}
    ~OpenFile() {
        if (m_fd >= 0) close(m_fd);
    }
    int fd() const { return m_fd; }

  private:
    int m_fd;
};

class SilentProgress : public ProgressDialog {
  public:
    void SetPercent(int32_t) override {}
    bool CancelRequested() override { return false; }
    bool StopRequested() override { return false; }
};

std::string PatternBytes(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i) bytes[i] = char('a' + i % 26);
    return bytes;
}

TEST(MappedFile, ShowsTheFileAndGivesItBack) {
    ScratchFolder folder;
    const std::string path = folder.Path("f");
    const std::string bytes = PatternBytes(3 * 4096 + 17);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    OpenFile file(path);
    MappedFile mapped;
    ASSERT_TRUE(mapped.Map(file.fd(), bytes.size()));
    EXPECT_EQ(std::string(mapped.Data(), mapped.Length()), bytes);
    EXPECT_FALSE(mapped.Cut());
    // Pages dropped behind a reader are read from the file again, at any offset.
    for (size_t offset : {size_t(0), size_t(100), size_t(2 * 4096 + 5), bytes.size() + 9000}) {
        mapped.DropPagesBefore(offset);
        EXPECT_EQ(std::string(mapped.Data(), mapped.Length()), bytes) << offset;
    }
    mapped.Unmap();
    mapped.DropPagesBefore(4096);  // nothing mapped: nothing happens
    EXPECT_EQ(mapped.Data(), nullptr);
    EXPECT_FALSE(mapped.Map(file.fd(), 0));  // nothing to map
}

TEST(MappedFile, AFileCutWhileMappedReadsAsNulsWithoutEndingTheProcess) {
    // Another program truncating the file would raise SIGBUS on the pages past its new end.
    ScratchFolder folder;
    const std::string path = folder.Path("cut");
    const std::string bytes = PatternBytes(8 * 4096);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    OpenFile file(path);
    MappedFile mapped;
    ASSERT_TRUE(mapped.Map(file.fd(), bytes.size()));
    ASSERT_EQ(truncate(path.c_str(), 4096), 0);
    EXPECT_EQ(std::string(mapped.Data(), 4096), bytes.substr(0, 4096));  // still there
    EXPECT_FALSE(mapped.Cut());
    EXPECT_EQ(mapped.Data()[5 * 4096 + 3], '\0');  // gone: read as a NUL
    EXPECT_TRUE(mapped.Cut());
    EXPECT_EQ(mapped.CutAt(), size_t(5 * 4096));
    EXPECT_EQ(mapped.Data()[bytes.size() - 1], '\0');  // and all that follows
}

TEST(FileStreamMapAll, PlainFilesOnlyWhenNothingWasReadAndNoProgressIsShown) {
    ScratchFolder folder;
    struct Case {
        const char* name;
        std::string bytes;
        bool readFirst;    // a byte was read through the stream before
        bool progress;     // a progress object is attached
        bool mapped;
    } cases[] = {
        {"plain", "(;GM[1];B[pd])", false, false, true},
        {"read from", "(;GM[1];B[pd])", true, false, false},
        {"progress", "(;GM[1];B[pd])", false, true, false},
        {"header", "Data007 header\n(;GM[1])", false, false, false},
        {"empty", "", false, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path(c.name);
        ASSERT_TRUE(WriteWholeFile(path, c.bytes));
        FileStream stream(String8(path.c_str()), FileStream::kRead);
        SilentProgress progress;
        if (c.progress) stream.SetProgress(&progress);
        if (c.readFirst) {
            EXPECT_EQ(stream.GetChar(), c.bytes[0]) << c.name;
        }
        const char* data = nullptr;
        size_t length = 0;
        EXPECT_EQ(stream.MapAll(data, length), c.mapped) << c.name;
        if (!c.mapped) continue;
        EXPECT_EQ(std::string(data, length), c.bytes) << c.name;
        EXPECT_EQ(stream.GetChar(), -1) << c.name;  // the stream is at the end
        EXPECT_EQ(stream.Failure(), ReadFailure::kNone) << c.name;
    }
}

TEST(FileStreamMapAll, AFileCutWhileReadIsAReadErrorWhereItsBytesEnded) {
    ScratchFolder folder;
    const std::string path = folder.Path("cut.sgf");
    const std::string bytes = PatternBytes(4 * 4096);
    ASSERT_TRUE(WriteWholeFile(path, bytes));
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    const char* data = nullptr;
    size_t length = 0;
    ASSERT_TRUE(stream.MapAll(data, length));
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    size_t nonZero = 0;
    for (size_t i = 0; i < length; ++i) nonZero += data[i] != 0 ? 1 : 0;
    EXPECT_EQ(nonZero, 0u);
    EXPECT_EQ(stream.Failure(), ReadFailure::kReadError);
    EXPECT_EQ(stream.FailureOffset(), 0);
    EXPECT_TRUE(stream.HasError());
    String8 text;
    stream.AppendFailureText(text);
    EXPECT_FALSE(text.IsEmpty());
}

}  // namespace
