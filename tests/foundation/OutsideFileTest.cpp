// Files from outside that are not plain files: a FIFO nobody writes to, a device without end, a
// socket, a folder, a link to any of them. Each is refused at once with its reason, by the
// opener and by the stream every reader reads through; only regular files are read. Each test
// sets an alarm: should an open wait on a FIFO again, the test program dies of it (a failure)
// instead of hanging the suite.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

#include "foundation/FileStream.h"
#include "foundation/OutsideFile.h"
#include "foundation/String8.h"
#include "support/ScratchFolder.h"

namespace {

// Kills the test program when a test waits longer than any open or read may take.
class OutsideFileTest : public testing::Test {
  protected:
    void SetUp() override { alarm(120); }
    void TearDown() override { alarm(0); }
};

// A folder holding one of each kind of file, by name.
struct Kinds {
    ScratchFolder folder;
    std::string file = folder.Path("game.sgf");
    std::string fifo = folder.Path("fifo.sgf");
    std::string sub = folder.Path("sub");
    std::string linkToZero = folder.Path("zero.png");
    std::string linkToFifo = folder.Path("to-fifo.sgf");
    std::string linkToFile = folder.Path("to-file.sgf");
    std::string socket = folder.Path("socket.sgf");
    std::string missing = folder.Path("absent.sgf");
    int socketFd = -1;

    Kinds() {
        EXPECT_TRUE(WriteWholeFile(file, "(;GM[1];B[aa])"));
        EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
        EXPECT_EQ(mkdir(sub.c_str(), 0700), 0);
        EXPECT_EQ(symlink("/dev/zero", linkToZero.c_str()), 0);
        EXPECT_EQ(symlink(fifo.c_str(), linkToFifo.c_str()), 0);
        EXPECT_EQ(symlink(file.c_str(), linkToFile.c_str()), 0);
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (socket.size() < sizeof address.sun_path) {
            socket.copy(address.sun_path, socket.size());
            EXPECT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        }
    }
    ~Kinds() { ::close(socketFd); }
};

TEST_F(OutsideFileTest, OnlyRegularFilesOpenAndTheRestIsRefusedAtOnce) {
    Kinds kinds;
    struct Case {
        const std::string& path;
        OutsideRefusal refusal;
        int errorNumber;
    };
    const Case cases[] = {
        {kinds.file, OutsideRefusal::kNone, 0},
        {kinds.linkToFile, OutsideRefusal::kNone, 0},
        {kinds.fifo, OutsideRefusal::kNotAFile, 0},
        {kinds.linkToFifo, OutsideRefusal::kNotAFile, 0},
        {kinds.linkToZero, OutsideRefusal::kNotAFile, 0},
        {kinds.socket, OutsideRefusal::kCannotOpen, ENXIO},  // a socket cannot be opened at all
        {kinds.sub, OutsideRefusal::kFolder, 0},
        {kinds.missing, OutsideRefusal::kCannotOpen, ENOENT},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        OutsideOpen why;
        const int fd = OpenOutsideFile(c.path.c_str(), 1000, why);
        EXPECT_EQ(fd >= 0, c.refusal == OutsideRefusal::kNone) << "case " << i;
        EXPECT_EQ(why.refusal, c.refusal) << "case " << i;
        EXPECT_EQ(why.errorNumber, c.errorNumber) << "case " << i;
        if (fd < 0) continue;
        // Opened for ordinary blocking reads, and closed with exec.
        EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "case " << i;
        EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "case " << i;
        EXPECT_EQ(why.size, 14) << "case " << i;
        ::close(fd);
    }
}

TEST_F(OutsideFileTest, AFifoWithAWriterIsStillNoFile) {
    Kinds kinds;
    // A writer that would make a blocking open return, and whose bytes a reader would wait on.
    const int writer = ::open(kinds.fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "(;GM[1])", 8), 8);
    std::string bytes = "kept";
    OutsideOpen why;
    EXPECT_FALSE(ReadOutsideFile(kinds.fifo.c_str(), 1000, bytes, why));
    EXPECT_EQ(why.refusal, OutsideRefusal::kNotAFile);
    EXPECT_TRUE(bytes.empty());
    ::close(writer);
}

TEST_F(OutsideFileTest, TheLimitIsCheckedBeforeAnythingIsRead) {
    Kinds kinds;
    std::string bytes;
    OutsideOpen why;
    EXPECT_TRUE(ReadOutsideFile(kinds.file.c_str(), 14, bytes, why));
    EXPECT_EQ(bytes, "(;GM[1];B[aa])");
    EXPECT_FALSE(ReadOutsideFile(kinds.file.c_str(), 13, bytes, why));
    EXPECT_EQ(why.refusal, OutsideRefusal::kTooLarge);
    EXPECT_EQ(why.limit, 13);
    String8 text;
    AppendOutsideRefusalText(why, text);
    EXPECT_NE(std::string(text.Text()).find("13"), std::string::npos) << text.Text();
}

// The stream under every reader (games, books and their includes, move lists) refuses what is no
// file with a failure it can say, and reads a link to a file as the file.
TEST_F(OutsideFileTest, TheReadStreamRefusesWhatIsNoFileAndSaysWhy) {
    Kinds kinds;
    struct Case {
        const std::string& path;
        ReadFailure failure;
        const char* says;
    };
    const Case cases[] = {
        {kinds.fifo, ReadFailure::kNotAFile, "not a plain file"},
        {kinds.linkToZero, ReadFailure::kNotAFile, "not a plain file"},
        {kinds.sub, ReadFailure::kFolder, "a folder"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        FileStream stream(String8(cases[i].path.c_str()), FileStream::kRead);
        EXPECT_FALSE(stream.IsOpen()) << "case " << i;
        EXPECT_EQ(stream.GetChar(), -1) << "case " << i;
        EXPECT_EQ(stream.Failure(), cases[i].failure) << "case " << i;
        String8 text;
        stream.AppendFailureText(text);
        EXPECT_NE(std::string(text.Text()).find(cases[i].says), std::string::npos)
            << "case " << i << ": " << text.Text();
    }
    FileStream linked(String8(kinds.linkToFile.c_str()), FileStream::kRead);
    String8 line;
    EXPECT_TRUE(linked.ReadLine(line));
    EXPECT_EQ(std::string(line.Text()), "(;GM[1];B[aa])");
    EXPECT_EQ(linked.Failure(), ReadFailure::kNone);
}

TEST_F(OutsideFileTest, StandardInputIsReadAsAStreamWithinTheLimit) {
    Kinds kinds;
    const int saved = dup(STDIN_FILENO);
    ASSERT_GE(saved, 0);
    struct Case {
        std::string given;
        int64_t limit;
        bool read;
    };
    const Case cases[] = {{"(;GM[1]GN[piped];B[aa])", 100, true},
                          {"", 100, true},
                          {std::string(70000, 'x'), 69999, false}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        // Written from a child, so that a pipe's buffer never has to hold all of it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            const std::string& bytes = cases[i].given;
            for (size_t done = 0; done < bytes.size();) {
                const ssize_t n = ::write(pipeEnds[1], bytes.data() + done, bytes.size() - done);
                if (n <= 0) _exit(1);
                done += size_t(n);
            }
            _exit(0);
        }
        ::close(pipeEnds[1]);
        ASSERT_EQ(dup2(pipeEnds[0], STDIN_FILENO), STDIN_FILENO);
        ::close(pipeEnds[0]);
        std::string bytes;
        OutsideOpen why;
        EXPECT_EQ(ReadStandardInput(cases[i].limit, bytes, why), cases[i].read) << "case " << i;
        if (cases[i].read) {
            EXPECT_EQ(bytes, cases[i].given) << "case " << i;
        } else {
            EXPECT_EQ(why.refusal, OutsideRefusal::kTooLarge) << "case " << i;
        }
        ASSERT_EQ(dup2(saved, STDIN_FILENO), STDIN_FILENO);
        int status = 0;
        waitpid(child, &status, 0);
    }
    ::close(saved);
    EXPECT_TRUE(IsStandardInputName("-"));
    EXPECT_TRUE(IsStandardInputName("/dev/stdin"));
    EXPECT_FALSE(IsStandardInputName("./-"));
}

}  // namespace
