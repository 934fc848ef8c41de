// The engine player: requests from the main thread, the engine thread's work, and the makers.
#include "shell/GtpPlayer.h"

#include <algorithm>
#include <sstream>

#include "board/GoBoard.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameContest.h"

namespace {

constexpr int kDefaultTimeoutMs = 5000;

std::vector<std::string> SplitBlanks(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    std::string word;
    while (in >> word) words.push_back(word);
    return words;
}

const char* ColourLetter(int colour) { return colour == 2 ? "w" : "b"; }

// The plays that bring an engine to board's position: the board's record of moves and setup
// stones in order; when the record removes stones (which the protocol cannot say), the stones
// of the position instead.
std::vector<std::string> PlaysOfBoard(const GoBoard& board) {
    std::vector<std::string> plays;
    bool removes = false;
    for (int i = 1; i <= board.moveCount && i < int(board.moves.size()); ++i) {
        const CodedMove& move = board.moves[size_t(i)];
        if (move.isRemoveStone) removes = true;
        const int colour = int(move.player);
        if ((colour != 1 && colour != 2) || move.isIllegalPoint) continue;
        const std::string vertex = GtpVertex(move.point, board.size);
        if (vertex.empty()) continue;  // no point, or a resignation
        plays.push_back(std::string("play ") + ColourLetter(colour) + " " + vertex);
    }
    if (!removes) return plays;
    plays.clear();
    for (int colour = 1; colour <= 2; ++colour)
        for (int row = 1; row <= board.size; ++row)
            for (int column = 1; column <= board.size; ++column) {
                const int point = MakePoint(column, row);
                if ((board.color[point] & 7) == colour)
                    plays.push_back(std::string("play ") + ColourLetter(colour) + " " +
                                    GtpVertex(point, board.size));
            }
    return plays;
}

}  // namespace

int MoveAnswerWaitMs(int64_t timeForMove, int quickMs) {
    const int64_t wait = timeForMove < 0 ? std::max<int64_t>(kUnclockedMoveWaitMs, quickMs)
                                         : timeForMove + quickMs;
    return int(std::min<int64_t>(wait, INT32_MAX));
}

bool EngineCommandLineFor(int kind, const String8& name, EngineCommandLine& out) {
    const auto fromRecord = [&out](int i) {
        String8 recordName;
        String8 program;
        String8 args;
        if (!Options::GetEngineFields(i, recordName, &program, &args)) return false;
        std::vector<std::string> words = SplitBlanks(program.Text());
        if (words.empty()) return false;
        // The program field may hold a path with blanks, or the program followed by arguments.
        std::string whole = program.Text();
        whole.erase(0, whole.find_first_not_of(' '));
        whole.erase(whole.find_last_not_of(' ') + 1);
        out.args.clear();
        if (ChildProcess::FindProgram(whole).empty()) {
            out.program = words.front();
            out.args.assign(words.begin() + 1, words.end());
        } else {
            out.program = whole;
        }
        for (const std::string& word : SplitBlanks(args.Text())) out.args.push_back(word);
        return true;
    };
    if (kind == 3) {
        const int index = name.IsEmpty() ? -1 : Options::FindEngineByName(name);
        return index >= 0 && fromRecord(index);
    }
    for (int i = 0; i <= 9; ++i)
        if (fromRecord(i)) return true;
    out.program = "gnugo";
    out.args = {"--mode", "gtp"};
    return true;
}

Player* MakeGtpPlayer(GoBoard& board, GameContest* contest, int colour, int kind,
                      const String8& name) {
    EngineCommandLine commandLine;
    if (!EngineCommandLineFor(kind, name, commandLine)) return nullptr;
    return new GtpPlayer(board, contest, colour, kind, name, std::move(commandLine));
}

GtpPlayer::GtpPlayer(const GoBoard& board, GameContest* contest, int colour, int kind,
                     const String8& name, EngineCommandLine commandLine)
    : Player(board, contest, colour, kind, name), m_commandLine(std::move(commandLine)) {}

GtpPlayer::~GtpPlayer() {
    // A thinking engine is ended so that its thread comes back at once. The flag goes first:
    // an engine started after the id was read sees it and ends itself.
    m_stopping.store(true);
    if (m_state.load() == kBusy) ChildProcess::KillGroup(m_pid.load());
    if (m_thread.joinable()) m_thread.join();
    m_engine.Kill();
    m_engine.Reap();
}

int GtpPlayer::GenerateMove(Node* node) {
    GameContest* contest = Context();
    if (m_state.load() == kBusy && m_moveLimit.Ms() == AnswerLimit::kNone && contest != nullptr)
        m_moveLimit.Set(MoveWaitNow(*contest));  // play resumed: the wait starts afresh
    else
        (void)StartRequest(node, false);
    return 0;
}

void GtpPlayer::ClockStopped() { m_moveLimit.Set(AnswerLimit::kNone); }

int GtpPlayer::MoveWaitNow(GameContest& contest) const {
    const int colour = contest.ToPlay();
    const int64_t timeForMove = colour == 1 || colour == 2 ? contest.Clock().TimeForNextMove(colour)
                                                           : KvTimeRecord::kNoClock;
    return MoveAnswerWaitMs(timeForMove, m_request.timeoutMs);
}

bool GtpPlayer::AskDeadStones(Node* node) { return !m_failed && StartRequest(node, true); }

bool GtpPlayer::StartRequest(Node* node, bool deadStones) {
    GameContest* contest = Context();
    if (contest == nullptr || node == nullptr || m_state.load() != kIdle) return false;
    const GoBoard* board = contest->Board();
    if (board == nullptr) return false;
    if (m_thread.joinable()) m_thread.join();  // the last request's thread has finished
    m_request.deadStones = deadStones;
    m_request.size = board->size;
    m_request.komi = board->param.komi;
    m_request.plays = PlaysOfBoard(*board);
    m_request.colour = contest->ToPlay();
    m_request.node = node;
    m_request.position = PositionOfBoard(*board, m_request.colour);
    const int timeout = Options::GetInt(kOptGTPTimeout);
    m_request.timeoutMs = timeout > 0 ? timeout : kDefaultTimeoutMs;
    m_request.moveLimitMs = MoveWaitNow(*contest);
    m_moveLimit.Set(m_request.moveLimitMs);
    int expected = kIdle;
    if (!m_state.compare_exchange_strong(expected, kBusy)) return false;
    m_thread = std::thread(&GtpPlayer::Run, this);
    return true;
}

EngineAnswer GtpPlayer::TakeAnswer() {
    EngineAnswer answer;
    switch (m_state.load()) {
        case kIdle: return answer;
        case kBusy:
            answer.kind = EngineAnswer::kThinking;
            return answer;
        default: break;
    }
    if (m_thread.joinable()) m_thread.join();
    answer = m_answer;
    int expected = kDone;
    m_state.compare_exchange_strong(expected, kIdle);
    return answer;
}

void GtpPlayer::WaitUntilAnswered() {
    std::unique_lock<std::mutex> lock(m_doneMutex);
    m_doneSignal.wait(lock, [this] { return m_state.load() != kBusy; });
}

// --- The engine thread ------------------------------------------------------------------------

void GtpPlayer::Fail(const std::string& why) {
    m_failed = true;
    m_failure = why;
    m_engine.Kill();
    m_pid.store(-1);
    m_engine.Reap();
    m_sent.clear();
    m_sentSize = 0;
}

bool GtpPlayer::SendOrFail(const std::string& command, std::string* reply,
                           const AnswerLimit& limit, int shownMs) {
    if (m_stopping.load()) {
        Fail("the game was closed.");
        return false;
    }
    const GtpConnection::Reply answer = m_engine.Send(command, limit);
    if (answer.status == GtpConnection::Reply::kOk) {
        if (reply != nullptr) *reply = answer.text;
        return true;
    }
    const int limitMs = shownMs != AnswerLimit::kNone ? shownMs : answer.limitMs;
    Fail("asked \"" + command + "\", " + GtpConnection::Describe(answer, limitMs) + ".");
    return false;
}

void GtpPlayer::Run() {
    const Request& request = m_request;
    const AnswerLimit quick(request.timeoutMs);  // the bound of every command but genmove
    m_answer = EngineAnswer();
    m_answer.colour = request.colour;
    m_answer.node = request.node;
    m_answer.position = request.position;
    bool ok = !m_failed;
    bool justStarted = false;
    if (ok && !m_engine.IsStarted()) {
        std::string error;
        if (m_engine.Start(m_commandLine.program, m_commandLine.args, error)) {
            m_pid.store(m_engine.Pid());
            m_startedPid.store(m_engine.Pid());
            m_sent.clear();
            m_sentSize = 0;
            justStarted = true;
        } else {
            m_failed = true;
            m_failure = "it could not be started (" + error + ").";
            ok = false;
        }
    }
    // Only new moves when the engine holds a beginning of this game; else the whole position.
    const bool continues = ok && m_sentSize == request.size && m_sentKomi == request.komi &&
                           m_sent.size() <= request.plays.size() &&
                           std::equal(m_sent.begin(), m_sent.end(), request.plays.begin());
    if (ok && !continues) {
        // An engine just started answers this first (it holds no size yet), once it has loaded.
        const int firstMs = justStarted ? std::max(request.timeoutMs, kStartUpWaitMs)
                                        : request.timeoutMs;
        ok = SendOrFail("boardsize " + std::to_string(request.size), nullptr,
                        AnswerLimit(firstMs)) &&
             SendOrFail("clear_board", nullptr, quick);
        std::ostringstream komi;
        komi << request.komi;
        ok = ok && SendOrFail("komi " + komi.str(), nullptr, quick);
        if (ok) {
            m_sent.clear();
            m_sentSize = request.size;
            m_sentKomi = request.komi;
        }
    }
    for (size_t i = m_sent.size(); ok && i < request.plays.size(); ++i) {
        ok = SendOrFail(request.plays[i], nullptr, quick);
        if (ok) m_sent.push_back(request.plays[i]);
    }
    if (request.deadStones) {
        std::string list;
        ok = ok && SendOrFail("final_status_list dead", &list, quick);
        if (ok) {
            m_answer.kind = EngineAnswer::kDeadStones;
            std::istringstream words(list);
            std::string word;
            int point = NullPoint;
            while (words >> word)
                if (ParseGtpVertex(word, request.size, point) && IsOnBoard(point, request.size))
                    m_answer.points.push_back(point);
        } else {
            m_answer.kind = EngineAnswer::kFailed;
            m_answer.message = m_failure.c_str();
        }
        Finish();
        return;
    }
    std::string vertex;
    // A move cut off is said to have had the limit it was asked with: the time it thought
    // before a stop or a question is counted by its clock, the limit set after only continues.
    ok = ok && SendOrFail(std::string("genmove ") + ColourLetter(request.colour), &vertex,
                          m_moveLimit, request.moveLimitMs);
    int point = NullPoint;
    if (ok && !ParseGtpVertex(vertex, request.size, point)) {
        Fail("it answered \"" + ShownEngineText(vertex, 40) + "\", which is no move.");
        ok = false;
    }
    if (ok) {
        m_answer.kind = EngineAnswer::kMove;
        m_answer.point = point;
        if (point != ResignPoint)
            m_sent.push_back(std::string("play ") + ColourLetter(request.colour) + " " +
                             GtpVertex(point, request.size));
    } else {
        m_answer.kind = EngineAnswer::kFailed;
        m_answer.message = m_failure.c_str();
    }
    Finish();
}

void GtpPlayer::Finish() {
    {
        std::lock_guard<std::mutex> lock(m_doneMutex);
        int expected = kBusy;
        m_state.compare_exchange_strong(expected, kDone);
    }
    m_doneSignal.notify_all();
}
