// Starting, talking to and ending a child process.
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until deadline, at least 0.
int MsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? int(left.count()) : 0;
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    // access alone is not enough: for root it accepts a file without any execute bit.
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0111) != 0 &&
           access(path.c_str(), X_OK) == 0;
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

// Ignores SIGPIPE once for the whole process unless someone installed a handler: a write to an
// engine that has just ended must come back as an error, not end the program.
void IgnoreSigpipe() {
    static const bool done = [] {
        struct sigaction old {};
        if (sigaction(SIGPIPE, nullptr, &old) == 0 && old.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)done;
}

}  // namespace

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        Kill();
        (void)Reap();
    }
    CloseFd(m_toChild);
    CloseFd(m_fromChild);
}

std::string ChildProcess::FindProgram(const std::string& program) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) return IsExecutableFile(program) ? program : std::string();
    std::string folders;
    if (const char* path = std::getenv("PATH")) folders = path;
    folders += ":/usr/games";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const std::string candidate = folder + "/" + program;
            if (IsExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool ChildProcess::Start(const std::string& path, const std::vector<std::string>& args,
                         std::string& error) {
    if (m_pid > 0) {
        error = "the program is running already";
        return false;
    }
    IgnoreSigpipe();
    int input[2] = {-1, -1};
    int output[2] = {-1, -1};
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) {
        error = std::string("no pipe for the program: ") + std::strerror(errno);
        for (int fd : {input[0], input[1], output[0], output[1]})
            if (fd >= 0) close(fd);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that Kill reaches whatever the program starts; SIGPIPE back at its
    // default (an ignored signal would be inherited) and no signal blocked.
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int status = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(input[0]);
    close(output[1]);
    if (status != 0) {
        close(input[1]);
        close(output[0]);
        error = "cannot start " + path + ": " + std::strerror(status);
        return false;
    }
    m_pid = pid;
    m_toChild = input[1];
    m_fromChild = output[0];
    fcntl(m_toChild, F_SETFL, fcntl(m_toChild, F_GETFL) | O_NONBLOCK);
    fcntl(m_fromChild, F_SETFL, fcntl(m_fromChild, F_GETFL) | O_NONBLOCK);
    m_buffered.clear();
    return true;
}

bool ChildProcess::Write(const std::string& text, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < text.size()) {
        if (m_toChild < 0) return false;
        const ssize_t n = write(m_toChild, text.data() + done, text.size() - done);
        if (n > 0) {
            done += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;  // EPIPE: the child is gone
        pollfd waiting{m_toChild, POLLOUT, 0};
        const int left = MsLeft(deadline);
        if (left == 0 || poll(&waiting, 1, left) <= 0 || (waiting.revents & (POLLERR | POLLHUP)))
            return false;
    }
    return true;
}

ChildProcess::ReadStatus ChildProcess::ReadLine(std::string& line, int timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const size_t end = m_buffered.find('\n');
        if (end != std::string::npos) {
            if (end > kMaxLine) return ReadStatus::kTooLong;
            line.assign(m_buffered, 0, end);
            m_buffered.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return ReadStatus::kLine;
        }
        if (m_buffered.size() > kMaxLine) return ReadStatus::kTooLong;
        if (m_fromChild < 0) return ReadStatus::kClosed;
        char chunk[4096];
        const ssize_t n = read(m_fromChild, chunk, sizeof chunk);
        if (n > 0) {
            m_buffered.append(chunk, size_t(n));
            continue;
        }
        if (n == 0) return ReadStatus::kClosed;
        if (errno == EINTR) continue;
        if (errno != EAGAIN) return ReadStatus::kClosed;
        pollfd waiting{m_fromChild, POLLIN, 0};
        const int left = MsLeft(deadline);
        if (left == 0) return ReadStatus::kTimeout;
        const int ready = poll(&waiting, 1, left);
        if (ready == 0) return ReadStatus::kTimeout;
        if (ready < 0 && errno != EINTR) return ReadStatus::kClosed;
    }
}

void ChildProcess::KillGroup(pid_t pid) {
    if (pid > 0) kill(-pid, SIGKILL);
}

int ChildProcess::Reap() {
    CloseFd(m_toChild);
    CloseFd(m_fromChild);
    if (m_pid <= 0) return -1;
    int status = 0;
    pid_t got = -1;
    do {
        got = waitpid(m_pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    m_pid = -1;
    m_buffered.clear();
    if (got < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
