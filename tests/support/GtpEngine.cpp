// GtpEngine: the test helper's view of an engine connection.
#include "support/GtpEngine.h"

#include "board/PointCode.h"

namespace {

// Long enough for any command of a test; the tests do not rely on it to end a hang.
constexpr int kAnswerTimeoutMs = 10 * 60 * 1000;

}  // namespace

GtpEngine::GtpEngine(const std::vector<std::string>& argv) {
    if (argv.empty()) {
        error = "no program given";
        dead = true;
        return;
    }
    const std::vector<std::string> args(argv.begin() + 1, argv.end());
    if (!connection.Start(argv[0], args, error)) dead = true;
}

GtpEngine::~GtpEngine() {
    Quit();
}

std::unique_ptr<GtpEngine> GtpEngine::StartGnuGo(int boardSize) {
    auto engine = std::make_unique<GtpEngine>(std::vector<std::string>{
        "gnugo", "--mode", "gtp", "--boardsize", std::to_string(boardSize)});
    std::string name;
    if (engine->Send("name", name) && name == "GNU Go") return engine;
    if (engine->Running()) engine->Die("gnugo answers \"name\" with \"" + name + "\"");
    return engine;
}

bool GtpEngine::Send(const std::string& command, std::string& answer) {
    answer.clear();
    if (!Running()) {
        answer = error.empty() ? "engine not running" : error;
        return false;
    }
    const GtpConnection::Reply reply = connection.Send(command, kAnswerTimeoutMs);
    switch (reply.status) {
        case GtpConnection::Reply::kOk:
        case GtpConnection::Reply::kError:
            answer = reply.text;
            return reply.status == GtpConnection::Reply::kOk;
        default:
            Die("\"" + command + "\": " + GtpConnection::Describe(reply, kAnswerTimeoutMs));
            answer = error;
            return false;
    }
}

std::string GtpEngine::Ask(const std::string& command) {
    std::string answer;
    if (!Send(command, answer)) {
        if (error.empty()) error = "\"" + command + "\" failed: " + answer;
        return std::string();
    }
    return answer;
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
    connection.Reap();
}

std::string GtpEngine::Vertex(int col, int row, int size) {
    return GtpVertex(MakePoint(col, row), size);
}
