// GtpPlayer: a player whose moves come from a Go engine in another process (GtpConnection). Asked
// for a move (GenerateMove, main thread), it copies the position out of the game's rules board
// and hands it to a thread of its own, which brings the engine to that position (only the new
// moves when the engine already holds the earlier ones; boardsize, clear_board, komi and every
// play otherwise) and asks genmove (or, at the end of a game by passes, AskDeadStones asks
// final_status_list dead). The tab's tick takes the answer (TakeAnswer) without ever waiting
// for it.
//
// The protocol's quick commands (boardsize, play, final_status_list ...) must be answered
// within option GTPTimeout, but for the first answer of an engine just started, which may load
// for a while (kStartUpWaitMs). A move may take as long as the engine's clock allows (see
// MoveAnswerWaitMs): an engine thinks longer on a busy machine, and only one that outlasts its
// clock, or that hangs, is taken for failed. Only the time it is asked to play counts: while
// the clock stops charging it (Play > Stop, a message box up, the user gone back from the
// position it thinks on) the wait for its move has no limit, and when play takes up again the
// wait starts afresh with what its clock has left.
//
// The main thread and the engine thread share one state word, moved only by compare-and-
// exchange: idle -> busy (main thread, the request written before), busy -> done (engine
// thread, the answer written before), done -> idle (main thread, after taking the answer and
// joining the finished thread). An engine that fails (cannot start, ends, answers "?", says
// nothing in time, answers garbage) is killed and reaped on the engine thread
// and stays failed: every later request fails at once with the same sentence. Deleting the
// player kills an engine still thinking, joins the thread and reaps the process.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "board/PointCode.h"
#include "game/Player.h"
#include "shell/GtpConnection.h"
#include "tabs/BackgroundPlayer.h"

// How to start an engine: the program (a name looked up on PATH and in /usr/games, or a path)
// and its arguments.
struct EngineCommandLine {
    std::string program;
    std::vector<std::string> args;
};

// The command line of a player: for kind 3 the GTP engine record (options GTPEngine0 to 9)
// named name, whose second field is the program (a path, or a program and its first
// arguments) and whose third more arguments, separated by blanks; for kind 1 the first record
// with a program, else GNU Go ("gnugo --mode gtp"). False when a kind-3 name has no record
// with a program.
bool EngineCommandLineFor(int kind, const String8& name, EngineCommandLine& out);
// The longest wait for an engine's answer to genmove: timeForMove (the time the engine's clock
// still allows for the move, KvTimeRecord::TimeForNextMove) with quickMs (the bound of a quick
// command) on top for the answer to come through; without a clock (timeForMove < 0)
// kUnclockedMoveWaitMs, or quickMs when that is longer. At most INT32_MAX.
int MoveAnswerWaitMs(int64_t timeForMove, int quickMs);
// How long an engine playing without a clock may think on a move before it counts as hung: far
// beyond what any engine takes on a slow, busy machine.
inline constexpr int kUnclockedMoveWaitMs = 10 * 60 * 1000;
// How long a newly started engine may take for its first answer: it may load for a while (an
// interpreter, a large network), longer still on a busy machine; GTPTimeout when that is longer.
inline constexpr int kStartUpWaitMs = 2 * 60 * 1000;

// The engine maker of the desktop program's player factory (KirvanoPlayerFactory): a GtpPlayer
// for kinds 1 and 3 from EngineCommandLineFor; null when there is no command line.
Player* MakeGtpPlayer(GoBoard& board, GameContest* contest, int colour, int kind,
                      const String8& name);

class GtpPlayer : public Player, public BackgroundPlayer {
  public:
    GtpPlayer(const GoBoard& board, GameContest* contest, int colour, int kind,
              const String8& name, EngineCommandLine commandLine);
    // Kills an engine still thinking, joins the engine thread and reaps the process.
    ~GtpPlayer() override;

    // Starts working out the move at node for the contest's colour to play; nothing when a
    // request is under way or an answer waits to be taken, but that a move asked for before
    // the clock stopped gets a new limit from the clock as it is now. Never waits. Always 0
    // (the move comes later through TakeAnswer).
    int GenerateMove(Node* node) override;
    // Lifts the limit on the move under way (play stopped, held or left).
    void ClockStopped() override;
    EngineAnswer TakeAnswer() override;
    // Asks the engine for "final_status_list dead" in the position at node.
    bool AskDeadStones(Node* node) override;

    // Waits until the request under way is answered; at once when none is. For tests and for
    // programs without a tick; the tab never calls it.
    void WaitUntilAnswered();
    // The id of the last engine process started (it may have ended since); -1 before any.
    int LastEnginePid() const { return m_startedPid.load(); }

  private:
    // What the engine thread is asked to do, copied from the main thread's board.
    struct Request {
        bool deadStones = false;         // list the dead stones instead of asking for a move
        int size = 19;
        double komi = 0;
        std::vector<std::string> plays;  // "play b C7" ... bringing the engine to the position
        int colour = 1;                  // the colour to move
        const Node* node = nullptr;      // the node the answer is for (compared only)
        EnginePosition position;         // the position the answer is for
        int timeoutMs = 5000;            // per quick command
        // genmove's limit when asked: the time the move had as its clock counts it, which the
        // limit set again after a stop (the time left then) only continues
        int moveLimitMs = 5000;
    };
    enum State : int { kIdle = 0, kBusy = 1, kDone = 2 };

    // Copies the position at node into the request and starts the engine thread; false when
    // a request is under way, an answer waits, or there is no board.
    bool StartRequest(Node* node, bool deadStones);
    // The limit on a move of the contest's colour to play as its clock stands now
    // (MoveAnswerWaitMs with the quick bound).
    int MoveWaitNow(GameContest& contest) const;
    // The engine thread's work for m_request; leaves m_answer and moves busy -> done.
    void Run();
    // Sends command, waiting for its answer within limit; on failure kills the engine and
    // marks it failed. A limit that runs out is named as shownMs when given (not kNone).
    bool SendOrFail(const std::string& command, std::string* reply, const AnswerLimit& limit,
                    int shownMs = AnswerLimit::kNone);
    // Marks the engine failed with a sentence and ends its process.
    void Fail(const std::string& why);
    // Hands the answer over: busy -> done, and wakes WaitUntilAnswered.
    void Finish();

    EngineCommandLine m_commandLine;  // how to start the engine
    std::atomic<int> m_state{kIdle};  // see the banner; the only word both threads move
    std::atomic<int> m_pid{-1};       // the engine's process while it runs
    std::atomic<int> m_startedPid{-1};  // the last engine process started
    std::atomic<bool> m_stopping{false};  // set by the destructor: the engine thread gives up
    Request m_request;                // written by the main thread before idle -> busy
    AnswerLimit m_moveLimit{5000};    // genmove's limit: set by the main thread only, before
                                      // idle -> busy and while busy (lifted while stopped)
    EngineAnswer m_answer;            // written by the engine thread before busy -> done
    std::thread m_thread;             // the engine thread of the last request
    std::mutex m_doneMutex;           // with m_doneSignal: only for WaitUntilAnswered
    std::condition_variable m_doneSignal;

    // Engine-thread state, touched by the main thread only while idle or done.
    GtpConnection m_engine;              // the engine; the main thread kills it only by m_pid
    bool m_failed = false;           // the engine failed and was ended
    std::string m_failure;           // why, for every later request
    int m_sentSize = 0;              // the board size the engine holds; 0 before any
    double m_sentKomi = 0;           // the komi it holds
    std::vector<std::string> m_sent;  // the plays it holds, in order
};
