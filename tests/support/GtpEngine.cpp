// GtpEngine: the child process, its two pipes and the GTP answer reader.
#include "support/GtpEngine.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A write to a child that has died must fail with EPIPE rather than end the test program.
void IgnoreSigPipe() {
    struct sigaction current {};
    if (sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, nullptr);
    }
}

void CloseFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

}  // namespace

GtpEngine::GtpEngine(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        error = "no program given";
        dead = true;
        return;
    }
    IgnoreSigPipe();
    int in[2];   // the child's standard input
    int out[2];  // the child's standard output
    if (pipe2(in, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        dead = true;
        return;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        close(in[0]);
        close(in[1]);
        dead = true;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = -1;
    const int rc = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    toChild = in[1];
    fromChild = out[0];
    if (rc != 0) {
        error = "cannot start " + argv[0] + ": " + std::strerror(rc);
        CloseFd(toChild);
        CloseFd(fromChild);
        dead = true;
        return;
    }
    pid = child;
}

GtpEngine::~GtpEngine() {
    Quit();
}

std::unique_ptr<GtpEngine> GtpEngine::StartGnuGo(int boardSize) {
    std::string reasons;
    for (const char* program : {"gnugo", "/usr/games/gnugo"}) {
        auto engine = std::make_unique<GtpEngine>(std::vector<std::string>{
            program, "--mode", "gtp", "--boardsize", std::to_string(boardSize)});
        std::string name;
        if (engine->Send("name", name) && name == "GNU Go") return engine;
        if (engine->Running()) {
            engine->Die(std::string(program) + " answers \"name\" with \"" + name + "\"");
        }
        if (!reasons.empty()) reasons += "; ";
        reasons += engine->Error();
    }
    auto failed = std::make_unique<GtpEngine>(std::vector<std::string>{});
    failed->error = reasons;
    return failed;
}

bool GtpEngine::Send(const std::string& command, std::string& answer) {
    answer.clear();
    if (!Running()) {
        answer = error.empty() ? "engine not running" : error;
        return false;
    }
    const std::string line = command + "\n";
    size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = write(toChild, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Die("writing \"" + command + "\": " + std::strerror(errno));
            answer = error;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    std::string text;
    if (!ReadAnswer(text)) {
        Die("the engine ended while answering \"" + command + "\"");
        answer = error;
        return false;
    }
    // "=" or "?", an optional id, then one blank before the text.
    const bool success = text[0] == '=';
    size_t start = 1;
    while (start < text.size() && text[start] >= '0' && text[start] <= '9') ++start;
    if (start < text.size() && text[start] == ' ') ++start;
    answer = text.substr(start);
    return success;
}

std::string GtpEngine::Ask(const std::string& command) {
    std::string answer;
    if (!Send(command, answer)) {
        if (error.empty()) error = "\"" + command + "\" failed: " + answer;
        return std::string();
    }
    return answer;
}

bool GtpEngine::ReadAnswer(std::string& text) {
    text.clear();
    for (;;) {
        const size_t newline = pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) {
                if (!text.empty()) return true;  // the blank line that ends an answer
                continue;                         // blank lines before an answer
            }
            if (text.empty() && line[0] != '=' && line[0] != '?') continue;  // not an answer
            if (!text.empty()) text += '\n';
            text += line;
            continue;
        }
        char buffer[4096];
        const ssize_t n = read(fromChild, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        pending.append(buffer, static_cast<size_t>(n));
    }
}

void GtpEngine::Die(const std::string& reason) {
    if (!dead) error = reason;
    dead = true;
}

void GtpEngine::Quit() {
    if (Running()) {
        std::string ignored;
        Send("quit", ignored);
    }
    dead = true;
    // With its input closed the child reads end of file and ends, so the wait cannot hang on
    // a child that ignored "quit".
    CloseFd(toChild);
    CloseFd(fromChild);
    if (pid > 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
}

std::string GtpEngine::Vertex(int col, int row, int size) {
    const char letter = static_cast<char>('A' + col - 1 + (col >= 9 ? 1 : 0));
    return std::string(1, letter) + std::to_string(size - row + 1);
}
