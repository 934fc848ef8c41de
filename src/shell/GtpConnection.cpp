// The engine process and its protocol.
#include "shell/GtpConnection.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>

#include "board/PointCode.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"
#include "foundation/VisibleText.h"

namespace {

constexpr const char* kColumns = "ABCDEFGHJKLMNOPQRST";
// The most of an engine's error text a failure shows.
constexpr int kShownBytes = 200;

std::string Trim(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
    while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
    return text.substr(first, last - first);
}

}  // namespace

std::string GtpVertex(int point, int size) {
    if (point == PassPoint || point == PassPoint2 || point == TenukiPoint) return "pass";
    if (!IsOnBoard(point, size)) return {};
    std::string vertex(1, kColumns[PointColumn(point) - 1]);
    vertex += std::to_string(size - PointRow(point) + 1);
    return vertex;
}

std::string ShownEngineText(const std::string& text, int maxBytes) {
    String8 shown;
    AppendVisibleText(text.data(), int64_t(text.size()), maxBytes, shown);
    return std::string(shown.Text(), size_t(shown.Length()));
}

bool ParseGtpVertex(const std::string& text, int size, int& point) {
    const std::string word = textbytes::LowerAscii(Trim(text));
    if (word == "pass") {
        point = PassPoint;
        return true;
    }
    if (word == "resign") {
        point = ResignPoint;
        return true;
    }
    if (word.size() < 2 || word.size() > 3) return false;
    const char letter = char(std::toupper(static_cast<unsigned char>(word[0])));
    int column = 0;
    for (int i = 0; kColumns[i] != '\0'; ++i)
        if (kColumns[i] == letter) column = i + 1;
    int number = 0;
    for (size_t i = 1; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
        number = number * 10 + (word[i] - '0');
    }
    if (column < 1 || column > size || number < 1 || number > size) return false;
    point = MakePoint(column, size - number + 1);
    return true;
}

bool GtpConnection::Start(const std::string& program, const std::vector<std::string>& args,
                      std::string& error) {
    const std::string path = ChildProcess::FindProgram(program);
    if (path.empty()) {
        error =
            "cannot start " + QuotedText(program) + ": no such program on PATH or in /usr/games";
        return false;
    }
    return m_process.Start(path, args, error);
}

GtpConnection::Reply GtpConnection::Send(const std::string& command, int timeoutMs) {
    return Send(command, AnswerLimit(timeoutMs));
}

GtpConnection::Reply GtpConnection::Send(const std::string& command, const AnswerLimit& limit) {
    using Clock = std::chrono::steady_clock;
    Reply reply;
    // One deadline for the whole exchange (an engine that trickles lines cannot stretch it),
    // started afresh whenever the limit is set again and none while it is lifted.
    uint64_t setting = limit.Word();
    Clock::time_point deadline;
    const auto follow = [&](uint64_t word) {
        setting = word;
        reply.limitMs = AnswerLimit::MsOf(word);
        deadline = reply.limitMs == AnswerLimit::kNone
                       ? Clock::time_point::max()
                       : Clock::now() + std::chrono::milliseconds(reply.limitMs);
    };
    follow(setting);
    // The limit is looked at again after each slice of the wait.
    const auto msLeft = [&] {
        if (limit.Word() != setting) follow(limit.Word());
        if (deadline == Clock::time_point::max()) return kLimitCheckMs;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        return left.count() > 0 ? int(std::min<int64_t>(left.count(), kLimitCheckMs)) : 0;
    };
    const auto timedOut = [&] {
        return deadline != Clock::time_point::max() && Clock::now() >= deadline &&
               limit.Word() == setting;
    };
    if (!m_process.Write(command + "\n", reply.limitMs == AnswerLimit::kNone ? INT32_MAX
                                                                             : reply.limitMs)) {
        reply.status = Reply::kClosed;
        return reply;
    }
    // Skip what comes before the answer, then collect the answer up to its empty line.
    bool inAnswer = false;
    int stray = 0;
    for (;;) {
        std::string line;
        switch (m_process.ReadLine(line, msLeft())) {
            case ChildProcess::ReadStatus::kLine: break;
            case ChildProcess::ReadStatus::kTimeout:
                if (!timedOut()) continue;  // a slice ended, or the limit was set again
                reply.status = Reply::kTimeout;
                return reply;
            case ChildProcess::ReadStatus::kTooLong: reply.status = Reply::kBadReply; return reply;
            case ChildProcess::ReadStatus::kClosed:
                reply.status = Reply::kClosed;
                return reply;
        }
        if (!inAnswer) {
            if (line.empty()) continue;
            if (line[0] != '=' && line[0] != '?') {
                if (++stray > kMaxStrayLines) {
                    reply.status = Reply::kBadReply;
                    reply.text = line;
                    return reply;
                }
                continue;
            }
            inAnswer = true;
            reply.status = line[0] == '=' ? Reply::kOk : Reply::kError;
            size_t pos = 1;
            while (pos < line.size() && std::isdigit(static_cast<unsigned char>(line[pos]))) ++pos;
            reply.text = Trim(line.substr(pos));
            continue;
        }
        if (line.empty()) return reply;
        if (reply.text.size() + line.size() > ChildProcess::kMaxLine) {
            reply.status = Reply::kBadReply;
            return reply;
        }
        reply.text += "\n" + line;
    }
}

std::string GtpConnection::Describe(const Reply& reply, int timeoutMs) {
    switch (reply.status) {
        case Reply::kOk: return "it answered";
        case Reply::kError:
            return "it answered with an error (" + ShownEngineText(reply.text, kShownBytes) + ")";
        case Reply::kTimeout:
            return "it gave no answer within " + std::to_string((timeoutMs + 999) / 1000) + " s";
        case Reply::kClosed: return "it ended";
        case Reply::kBadReply: return "it answered something that is not a protocol answer";
    }
    return "it failed";
}
