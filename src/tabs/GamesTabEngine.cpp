// Games against the computer in a games tab: players by colour, whose turn it is, time
// controls, new games set up from the options and the level ladder, results counted once, and
// the tick's step that plays the answers of engines working in the background.
#include <algorithm>
#include <memory>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "game/GameChangeScope.h"
#include "game/Player.h"
#include "tabs/BackgroundPlayer.h"
#include "tabs/CoreCommands.h"
#include "tabs/EngineMoveCmd.h"
#include "tabs/GamesTab.h"
#include "tabs/LevelLadder.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kStringEvenBlack = 4147;
constexpr int kStringEvenWhite = 4148;
constexpr int kMaxAnalysisMoves = 30;
constexpr const char* kEngineName = "Kirvano";
constexpr const char* kHumanName = "Human";

bool IsComputerType(int type) { return type == 1 || type == 20; }

// Colour bits (1 black, 2 white) of the root players that are engines: the program's own by
// name, or a configured GTP engine by its exact name.
int EngineColours(Node* any) {
    int bits = Node::PlayersMatching(any, String8(kEngineName));
    Node* root = Node::Root(any);
    String8 name;
    if (Node::GetText(root, prop::playerBlack, name) && Options::FindEngineByName(name) >= 0)
        bits |= 1;
    if (Node::GetText(root, prop::playerWhite, name) && Options::FindEngineByName(name) >= 0)
        bits |= 2;
    return bits;
}

}  // namespace

// --- Players ------------------------------------------------------------------------------------

void GamesTab::SetPlayerName(int colour, int type, const String8& name) {
    if (colour != 1 && colour != 2) return;
    if (m_ui != nullptr && IsComputerType(type) && Options::GetInt(kOptPlayerUsesLibrary) != 0)
        (void)m_ui->PlayerGames(m_board.size, true);
    Player* current = m_contest.PlayerAt(colour);
    String8 currentName;
    if (current != nullptr) current->Name(currentName);
    if (m_contest.PlayerKind(colour) != type || currentName != name) {
        Player* made = m_ui != nullptr ? m_ui->CreatePlayer(m_board, &m_contest, colour, type, name, 0)
                                       : nullptr;
        m_contest.SetPlayer(colour, made);
        // An engine's moves come through the tick: it must run while the engine plays.
        if (dynamic_cast<BackgroundPlayer*>(made) != nullptr && gSystemHooks != nullptr)
            gSystemHooks->SetTimerRunning(true);
    }
    Node* current_node = m_contest.CurrentNode();
    Node* info = current_node != nullptr ? Node::FindUp(current_node, prop::info) : nullptr;
    if (info == nullptr) return;
    const PropID id = colour == 1 ? prop::playerBlack : prop::playerWhite;
    String8 named;
    if (Node::GetText(info, id, named)) return;
    GameChangeScope scope(Node::Root(info));
    Node::SetText(info, id, name);
}

int GamesTab::InstallAnalysisPlayer(const String8& name) {
    if (m_ui != nullptr && Options::GetInt(kOptPlayerUsesLibrary) != 0 &&
        m_contest.MoveNumber(false, nullptr) <= kMaxAnalysisMoves)
        (void)m_ui->PlayerGames(m_board.size, true);
    const int status = m_contest.EngineStatus();
    if (status != 4) return status;
    m_contest.StopClock();
    m_contest.SetPlayer(0, m_ui != nullptr ? m_ui->CreatePlayer(m_board, &m_contest, 0, 1, name, 0)
                                           : nullptr);
    return 0;
}

// --- Whose turn ---------------------------------------------------------------------------------

namespace {

// The common conditions of the engine-turn questions: a started user interface, a current node,
// play mode and a clock in use. colour gets the side to play.
bool EngineGameRuns(UserInterface* ui, GameContest& contest, int& colour) {
    if (ui == nullptr || !ui->IsStarted() || contest.CurrentNode() == nullptr) return false;
    colour = contest.ToPlay();
    return contest.GameMode() == GameContest::kModePlay &&
           contest.Clock().State() != KvTimeRecord::kStopped;
}

bool GameIsOver(GameContest& contest) {
    const GoBoard* board = contest.BoardConst();
    return board->EndOfGame(board->param.passesToEndGame == 2);
}

// The index of the configured GTP engine named as the player of colour, -1 when none.
int GtpEngineOfColour(Node* node, int colour) {
    String8 name;
    const PropID id = colour == 1 ? prop::playerBlack : prop::playerWhite;
    if (!Node::GetText(Node::Root(node), id, name) || name.IsEmpty()) return -1;
    return Options::FindEngineByName(name);
}

}  // namespace

bool GamesTab::IsEngineTurn(const char* text, int& colour) {
    if (!EngineGameRuns(m_ui, m_contest, colour)) return false;
    if ((Node::PlayersMatching(m_contest.CurrentNode(), String8(text)) & colour) == 0) return false;
    return !GameIsOver(m_contest);
}

bool GamesTab::IsOwnEngineTurn(int& colour) {
    return IsEngineTurn("kirvano", colour) || IsEngineTurn("ostavel", colour);
}

bool GamesTab::GtpEngineToMove(int& engine, int& colour) {
    if (!EngineGameRuns(m_ui, m_contest, colour) || GameIsOver(m_contest)) return false;
    engine = GtpEngineOfColour(m_contest.CurrentNode(), colour);
    return engine >= 0;
}

bool GamesTab::GtpEngineAfterEnd(int& engine, int& colour) {
    if (!EngineGameRuns(m_ui, m_contest, colour) || !GameIsOver(m_contest)) return false;
    engine = GtpEngineOfColour(m_contest.CurrentNode(), colour);
    return engine >= 0;
}

bool GamesTab::IsEnginePlayer(int colourMask) {
    Node* current = m_contest.CurrentNode();
    return current != nullptr && (EngineColours(current) & colourMask) != 0;
}

// --- Time and results ---------------------------------------------------------------------------

void GamesTab::SetTimeControl(int colour, const TimeSetting& time) {
    if (time.mainMinutes == 0 && time.moves == 0) return;
    Node* current = m_contest.CurrentNode();
    if (current == nullptr || (colour != 1 && colour != 2)) return;
    Node* root = Node::Root(current);
    GameChangeScope scope(root);
    KvTimeRecord& clock = m_contest.Clock();
    clock.SetTimeLeft(current, colour, time.mainMinutes * 60000);
    clock.SetOvertimeMoves(time.moves);
    clock.SetOvertimePeriod(time.periodMinutes * 60000);
    Node::SetInt(root, prop::otNuMoves, time.moves);
    Node::SetInt(root, prop::otPeriod, time.periodMinutes * 60000);
    if (time.mainMinutes != 0) WriteTimeLimitToRoot(root, time.mainMinutes * 60);
}

void GamesTab::MarkResultCounted(Node* node) {
    if (node == nullptr) return;
    Node* root = Node::Root(node);
    if (Node::Has(root, prop::result)) m_countedRoot = root;
}

bool GamesTab::RecordGameResult() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return false;
    Node* root = Node::Root(current);
    double score = 0;
    bool byResign = false;
    const int winner = Node::GetResult(root, score, byResign);
    if (root == m_countedRoot || winner == 0) return false;
    m_countedRoot = root;
    if (Options::GetInt(kOptAutoNewGame) == 0) return true;
    const int engine = EngineColours(root);
    if (engine != 1 && engine != 2) return true;  // no engine, or engines on both sides
    String8 human;
    if (!Node::GetText(root, engine == 1 ? prop::playerWhite : prop::playerBlack, human))
        return true;
    LevelLadder ladder;
    ladder.Load();
    const int index = ladder.FindPlayer(human);
    if (index < 0) return true;
    int size = 19;
    (void)Node::GetIntIfPresent(root, prop::size, size);
    ladder.RecordResult(index, size, winner != engine);
    return true;
}

// --- New games ----------------------------------------------------------------------------------

Node* GamesTab::NewGame(bool evenGame, bool newFile) {
    NewGameSetup setup;
    setup.newFile = newFile;
    String8 white = Options::GetText(kOptWhitePlayer);
    String8 black = Options::GetText(kOptBlackPlayer);
    int size = Options::GetInt(kOptBoardSize);
    int handicap = Options::GetInt(kOptHandicap);
    double komi = Options::GetReal(kOptKomi);
    const int rules = Options::DefaultRulesIndex();
    String8 levelText;
    if (evenGame) {
        white = Translate(kStringEvenWhite);
        black = Translate(kStringEvenBlack);
        handicap = 0;
        komi = Options::GetReal(kOptEvenGameKomi);
        size = 19;
    } else if (Options::GetInt(kOptNewGameChoice) == 0) {
        bool engineBlack = Options::GetInt(kOptNewGameColor) != 1;
        if (Options::GetInt(kOptAutoNewGame) != 0) {
            LevelLadder ladder;
            ladder.Load();
            int index = ladder.FindPlayer(Options::GetText(kOptPlayer));
            if (index < 0) {
                // An entry "Human" already there is the one to play with: a second one would
                // set up this game while results went to the first.
                index = ladder.FindPlayer(kHumanName);
                if (index < 0) {
                    ladder.AddPlayer(kHumanName);
                    index = ladder.EntryCount() - 1;
                }
                Options::SetText(kOptPlayer, kHumanName);
            }
            const int cap = std::clamp(int(Options::GetInt(kOptLadderBoardSize)), 9, 13);
            size = std::min(ladder.SuggestedBoardSize(index), cap);
            Options::SetInt(kOptBoardSize, size);
            ladder.GameSettings(index, size, handicap, komi, engineBlack);
            ladder.LevelText(index, size, levelText);
        }
        const String8 human = Options::GetText(kOptPlayer);
        black = engineBlack ? String8(kEngineName) : human;
        white = engineBlack ? human : String8(kEngineName);
    }
    setup.param = GoBoardParam(size, handicap, rules, CouponStack(), komi);
    setup.black = black;
    setup.white = white;
    Options::GetTimeSetting(size, Options::GetInt(kOptTimeSpeed), &setup.blackTime.mainMinutes,
                            &setup.blackTime.moves, &setup.blackTime.periodMinutes);
    setup.whiteTime = setup.blackTime;
    RulesName(rules, setup.rules, false);
    setup.engineClocksOnly = Options::GetInt(kOptComputerTimeOnly) != 0;
    if (Options::GetInt(kOptNewGameChoice) != 0) {
        setup.event = Options::GetText(kOptEvent);
        setup.place = Options::GetText(kOptPlace);
    }
    CoreCommands* maker = CoreCommands::Get();
    std::unique_ptr<Command> command = maker != nullptr ? maker->MakeNewGame(this, setup) : nullptr;
    if (command != nullptr && m_ui != nullptr) m_ui->Perform(command.get(), command->Flags());
    Node* current = m_contest.CurrentNode();
    if (current != nullptr && !levelText.IsEmpty()) {
        GameChangeScope scope(Node::Root(current));
        Node::SetText(current, prop::autoLevel, levelText);
    }
    m_countedRoot = nullptr;
    RefreshLists();
    return m_contest.CurrentNode();
}

// --- The tick's engine step ---------------------------------------------------------------------

bool GamesTab::MarkEngineDeadStones(Node* node) {
    BackgroundPlayer* engine = nullptr;
    for (int colour : {2, 1})
        if (engine == nullptr) engine = dynamic_cast<BackgroundPlayer*>(m_contest.PlayerAt(colour));
    if (engine == nullptr) {
        m_deadStonesNode = nullptr;
        return true;
    }
    if (m_deadStonesNode == nullptr) {
        if (!engine->AskDeadStones(node)) return true;
        m_deadStonesNode = node;
        return false;
    }
    const EngineAnswer answer = engine->TakeAnswer();
    if (answer.kind == EngineAnswer::kThinking) return false;
    if (answer.kind == EngineAnswer::kDeadStones && answer.node == node && node == m_deadStonesNode) {
        PointSet dead;
        for (int point : answer.points) dead.Add(point);
        GameChangeScope scope(Node::Root(node));
        // The areas counted when the game ended held these stones as alive: count afresh.
        (void)Node::DeleteProp(node, prop::terrBlack);
        (void)Node::DeleteProp(node, prop::terrWhite);
        Node::SetPointSet(node, prop::deadStone, dead);
        m_contest.ScorePosition(true, false);
    }
    m_deadStonesNode = nullptr;
    return true;
}

void GamesTab::TickEngine() {
    Node* current = m_contest.CurrentNode();
    if (current == nullptr) return;
    Node* root = Node::Root(current);
    const bool over = m_contest.IsGameOver();
    if (!over) {
        if (m_contest.Clock().State() == KvTimeRecord::kRunning && EngineColours(root) != 0)
            m_liveEngineGame = root;
    } else if (root == m_liveEngineGame) {
        // A game against an engine ended here: its result (counted from the board, with the
        // engine's dead stones, when two passes ended it without one) moves the ladder once,
        // and the engines are let go.
        if (!Node::Has(root, prop::result) && !MarkEngineDeadStones(current)) return;
        m_liveEngineGame = nullptr;
        // The result may come after the last move was saved: it is an edit of its own.
        if (!Node::Has(root, prop::result) && m_contest.StoreScoreResult(false)) SetModified(true);
        RecordGameResult();
        (void)m_contest.RemovePlayingGame(root);
        m_contest.RemoveAllPlayers();
        return;
    }
    const int colour = m_contest.ToPlay();
    Player* player = m_contest.PlayerAt(colour);
    auto* background = dynamic_cast<BackgroundPlayer*>(player);
    if (background == nullptr || over || !m_contest.IsComputerToMove()) return;
    EngineAnswer answer = background->TakeAnswer();
    switch (answer.kind) {
        case EngineAnswer::kIdle:
            (void)m_contest.AskPlayerToMove();
            return;
        case EngineAnswer::kThinking:
        case EngineAnswer::kDeadStones:  // left from a game that ended; taken, so the next
            return;                      // tick asks for a move
        case EngineAnswer::kMove:
            if (answer.node != current || answer.colour != colour ||
                answer.position != PositionOfBoard(m_board, colour)) {
                // The game moved on, or the position changed under the node (a stone dragged,
                // a move deleted and another played in its place), while the engine thought:
                // its answer is dropped and it is told this position and asked again.
                (void)m_contest.AskPlayerToMove();
                return;
            }
            break;
        case EngineAnswer::kFailed:
            break;
    }
    // The engine's name comes from the settings: quoted with its controls made visible.
    String8 given;
    player->Name(given);
    String8 name;
    AppendQuotedText(given, name);
    String8 message;
    if (answer.kind == EngineAnswer::kMove && answer.point == ResignPoint) {
        // The engine resigns: it leaves the game, and the resignation is the colour's to play.
        m_contest.SetPlayer(colour, nullptr);
        CoreCommands* maker = CoreCommands::Get();
        std::unique_ptr<Command> resign = maker != nullptr ? maker->MakeResign(this) : nullptr;
        if (resign != nullptr && m_ui != nullptr && m_ui->Perform(resign.get(), resign->Flags()))
            return;
        message = "The engine ";
        message.Append(name).Append(" resigns.");
        PostAlertMessage(message, kAlertInformational, true);
        return;
    }
    if (answer.kind == EngineAnswer::kMove) {
        EngineMoveCmd move(this, answer.point, colour);
        if (m_ui != nullptr && m_ui->Perform(&move, move.Flags())) return;
        message = "The engine ";
        message.Append(name).Append(" answered a move that cannot be played: ");
        message.AppendPointText(answer.point, m_board.size);
        message.AppendChar('.');
    } else {
        message = "The engine ";
        message.Append(name).Append(" stopped: ").Append(answer.message);
    }
    message.Append(" The game goes on by hand.");
    // Play stops: the clock charges nobody while the message is read and the game waits for the
    // user, who may move for either colour, pass, or take up play again (Resume Play).
    m_contest.StopClock();
    PostAlertMessage(message, kAlertWarning, true);
    // Deleting the player ends its process; its colour is the user's to play from now on.
    m_contest.SetPlayer(colour, nullptr);
}
