// GtpConnection: a Go engine in a child process, spoken to in the Go Text Protocol: one command a
// line, answered by "=" (success) or "?" (failure), the answer's text, and an empty line.
// Every command waits at most the given time; an engine that does not answer in time, closes
// its output, or says something that is no answer gets a clear failure, never a hang.
//
// Engine vertices are letters A to T without I for the column (left to right) and the row
// counted from the bottom; the program's points count rows from the top.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ChildProcess.h"

// The limit on the answer to one command, which the thread that set it may lift and set again
// while another thread waits for the answer (a move is waited for only while the engine is
// asked to play). Set, the answer must come within its ms of when the waiting thread sees the
// setting (within GtpConnection::kLimitCheckMs); lifted, it may take any time. Only one thread
// sets it.
class AnswerLimit {
  public:
    static constexpr int kNone = -1;  // no limit

    // A limit of ms (kNone: none).
    explicit AnswerLimit(int ms) { Set(ms); }
    // Starts a new limit of ms from now, or lifts it (kNone); the setting thread only.
    void Set(int ms) {
        const uint64_t count = (m_word.load() >> 32) + 1;
        m_word.store(count << 32 | uint32_t(ms < 0 ? kNone : ms));
    }
    // The ms of the limit last set; kNone when lifted.
    int Ms() const { return MsOf(m_word.load()); }
    // The setting as one word: a new setting always gives a new word, even with the same ms.
    uint64_t Word() const { return m_word.load(); }
    static int MsOf(uint64_t word) { return int32_t(uint32_t(word)); }

  private:
    std::atomic<uint64_t> m_word{0};  // the number of settings << 32 | the ms (as uint32)
};

class GtpConnection {
  public:
    // One answer.
    struct Reply {
        enum Status { kOk, kError, kTimeout, kClosed, kBadReply };
        Status status = kClosed;
        std::string text;  // the answer without "=" or "?" and the id; lines joined by "\n"
        int limitMs = 0;   // for kTimeout: the limit that ran out
    };

    // Lines read before an answer that are not part of one (some engines write notes to
    // their output); more means the engine is not speaking the protocol.
    static constexpr int kMaxStrayLines = 100;
    // How often a wait for an answer looks whether its limit was set again.
    static constexpr int kLimitCheckMs = 100;

    // Starts the program (looked up as ChildProcess::FindProgram does) with args; false with a
    // sentence in error when there is no such program or it cannot start.
    bool Start(const std::string& program, const std::vector<std::string>& args, std::string& error);
    bool IsStarted() const { return m_process.IsStarted(); }
    // The engine's process id; -1 when none runs.
    int Pid() const { return m_process.Pid(); }
    // Sends command and reads its answer within timeoutMs.
    Reply Send(const std::string& command, int timeoutMs);
    // Sends command and reads its answer within limit, following the limit as it is lifted and
    // set again meanwhile.
    Reply Send(const std::string& command, const AnswerLimit& limit);
    // Ends the engine's process at once.
    void Kill() { m_process.Kill(); }
    // Waits for the ended process; no process is left afterwards.
    void Reap() { (void)m_process.Reap(); }
    // The text of a failed reply for the user: "no answer within 5 s", "it ended", ...
    static std::string Describe(const Reply& reply, int timeoutMs);

  private:
    ChildProcess m_process;
};

// The engine vertex of point on a board of size ("C7", "pass" for PassPoint); empty for a code
// that is neither a point of the board nor a pass.
std::string GtpVertex(int point, int size);
// An engine's text as the user is shown it: control characters made visible (so an escape
// sequence cannot colour or clear what shows it, and a NUL does not end it there), at most
// maxBytes of it followed by its length in bytes.
std::string ShownEngineText(const std::string& text, int maxBytes);
// The point of an engine vertex ("c7", "PASS" and "resign" in any case): a board point,
// PassPoint or ResignPoint; false for anything else or a point off the board.
bool ParseGtpVertex(const std::string& text, int size, int& point);
