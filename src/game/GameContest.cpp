// The game contest: players, the clock, moves and scoring at the end of a game.
#include "game/GameContest.h"

#include <algorithm>

#include "board/GoBoard.h"
#include "board/Territory.h"
#include "board/Value.h"
#include "foundation/Options.h"
#include "game/Annotator.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "game/Player.h"
#include "game/SgfTree.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"

GameContest::GameContest(GoBoard* board, GamesArray* games) : GameRecord(board, games) {}

GameContest::~GameContest() {
    RemoveAllPlayers();
    m_playing.clear();
    m_kept.reset();
}

void GameContest::SetPlayer(int index, Player* player) {
    if (index < 0 || index > 2) return;
    // Installing the player already there must not delete it and keep the freed object.
    if (player != nullptr && player == m_players[index].get()) return;
    if (m_players[index] != nullptr) {
        m_players[index]->Detach(index, player);
        m_players[index].reset();
    }
    if (player == nullptr) return;
    player->SetDisplayMode(m_displayMode);
    m_players[index].reset(player);
    Changed();
}

void GameContest::DropPlayer(int index) {
    if (m_players[index] == nullptr) return;
    m_players[index]->Detach(index, nullptr);
    m_players[index].reset();
}

void GameContest::RemovePlayer(int index) {
    if (index >= 0 && index <= 2) DropPlayer(index);
}

void GameContest::RemoveAllPlayers() {
    for (int i = 0; i <= 2; ++i) DropPlayer(i);
}

int GameContest::PlayerKind(int index) const {
    const Player* player = PlayerAt(index);
    return player != nullptr ? player->Kind() : 0;
}

Player* GameContest::PlayerAt(int index) const {
    return index >= 0 && index <= 2 ? m_players[index].get() : nullptr;
}

void GameContest::SwapPlayers() {
    std::swap(m_players[1], m_players[2]);
}

bool GameContest::IsBusy() const {
    return Clock().State() != KvTimeRecord::kStopped || m_gameMode != kModeNone;
}

bool GameContest::IsComputerToMove() const {
    const int colour = ToPlay();
    return Clock().State() == KvTimeRecord::kRunning && (colour == 1 || colour == 2) &&
           m_players[colour] != nullptr;
}

bool GameContest::AddPlayingGame(Node* node, int colour) {
    if (node == nullptr) return false;
    const bool wasListed = std::find(m_playing.begin(), m_playing.end(), node) != m_playing.end();
    Node* root = Node::Root(node);
    if (std::find(m_playing.begin(), m_playing.end(), root) == m_playing.end())
        m_playing.push_back(root);
    if (colour != 0)
        Node::SetInt(root, prop::autoPlayer, colour);
    else
        (void)Node::DeleteProp(root, prop::autoPlayer);
    return !wasListed;
}

bool GameContest::RemovePlayingGame(Node* node) {
    if (node == nullptr) return false;
    Node* root = Node::Root(node);
    auto it = std::find(m_playing.begin(), m_playing.end(), root);
    const bool listed = it != m_playing.end();
    if (listed) m_playing.erase(it);
    (void)Node::DeleteProp(root, prop::autoPlayer);
    if (listed) RemoveAllPlayers();
    return listed;
}

void GameContest::LoadGames(const List& roots, bool dropPlayers, bool keepGames) {
    if (dropPlayers) RemoveAllPlayers();
    if (!keepGames) m_resultResignation = nullptr;
    GameRecord::LoadGames(roots, keepGames);
}

Node* GameContest::InfoNode(Node* node) {
    return node != nullptr ? Node::FindUp(node, prop::info) : nullptr;
}

Node* GameContest::AddMove(CodedMove move, bool throughMoveless, Territory* territory,
                           bool* changed) {
    const bool suspended = Clock().State() == KvTimeRecord::kSuspended;
    Node* node = GameRecord::AddMove(move, throughMoveless, territory, changed);
    if (node == nullptr) return nullptr;
    GoTo(node, true, -1);
    if (territory != nullptr &&
        !(territory->sets[Territory::BlackArea].IsEmpty() &&
          territory->sets[Territory::WhiteArea].IsEmpty())) {
        if (move.point == PassPoint)
            m_kept = std::make_unique<Territory>(*territory);
        else
            m_kept.reset();
    }
    if (Clock().State() != KvTimeRecord::kRunning || !Board()->EndOfGame(false)) {
        // The move restarted a suspended clock: the player to move is asked (one still thinking
        // on an earlier position gets its limit back until its answer comes).
        if (suspended && Clock().State() == KvTimeRecord::kRunning) (void)AskPlayerToMove();
        return node;
    }
    StopClock();
    if (move.point == ResignPoint) return node;

    Node* last = Node::AddFirstChild(node, true);
    if (last != nullptr) {
        GoTo(last, true, -1);
        node = last;
    }
    if (m_kept != nullptr) {
        GameChangeScope scope(Node::Root(node));
        const Territory& t = *m_kept;
        const PointSet dead = (t.sets[Territory::BlackArea] & t.sets[Territory::WhiteStones]) |
                              (t.sets[Territory::WhiteArea] & t.sets[Territory::BlackStones]);
        Node::SetPointSet(CurrentNode(), prop::deadStone, dead);
        ScorePosition(false, false);
        StoreScoreResult(MoveCount() == 0);
    } else {
        ScorePosition(true, false);
    }
    return CurrentNode();
}

void GameContest::SetClockRunning(bool run) {
    const bool wasRunning = Clock().State() == KvTimeRecord::kRunning;
    Clock().SetRunning(run);
    if (run) ForgetClockSuspendNode();
    if (run && !wasRunning) AskPlayerToMove();
    if (!run && wasRunning) TellPlayersClockStopped();
}

void GameContest::TellPlayersClockStopped() {
    for (int colour = 1; colour <= 2; ++colour)
        if (m_players[colour] != nullptr) m_players[colour]->ClockStopped();
}

void GameContest::HoldClock(bool held) {
    if (held == Clock().IsHeld()) return;
    Clock().Hold(held);
    if (held)
        TellPlayersClockStopped();
    else if (Clock().State() == KvTimeRecord::kRunning)
        (void)AskPlayerToMove();
}

namespace {

// Writes colour's time left at node (BL or WL) unless colour plays without a clock or the node
// gives that time already; whether the node changed.
bool KeepTimeLeftAt(Node* node, int colour, int32_t left) {
    if (node == nullptr || (colour != 1 && colour != 2) || left == KvTimeRecord::kNoClock ||
        TimeLeftOfNode(node)[colour] == left)
        return false;
    GameChangeScope scope(Node::Root(node));
    Node::SetInt(node, Property::IdForColor(prop::timeBlack, colour), left);
    return true;
}

}  // namespace

void GameContest::ClockSuspendedByNavigation(Node* node, int colour, int32_t timeLeft) {
    if ((colour == 1 || colour == 2) && m_players[colour] != nullptr)
        (void)KeepTimeLeftAt(node, colour, timeLeft);
    TellPlayersClockStopped();
}

void GameContest::BackWhereClockWasSuspended() {
    const int colour = ToPlay();
    if ((colour == 1 || colour == 2) && m_players[colour] != nullptr) SetClockRunning(true);
}

bool GameContest::StopClockKeepingTime() {
    const bool wasRunning = Clock().State() == KvTimeRecord::kRunning;
    StopClock();
    Node* current = CurrentNode();
    const int colour = Clock().ColourToPlay();
    if (!wasRunning || current == nullptr || (colour != 1 && colour != 2)) return false;
    return KeepTimeLeftAt(current, colour, Clock().TimeLeft(colour));
}

void GameContest::UpdateClock() {
    if (Clock().State() != KvTimeRecord::kRunning) return;
    if (Board()->EndOfGame(false))
        StopClock();
    else
        Clock().Update();
}

bool GameContest::AskPlayerToMove() {
    if (Clock().State() != KvTimeRecord::kRunning) return false;
    const int colour = ToPlay();
    if (colour != 1 && colour != 2) return false;
    Player* player = m_players[colour].get();
    if (player == nullptr || Board()->EndOfGame(false)) return false;
    ColourPair deduction;
    deduction[colour] = Options::GetInt(kOptMSecOverhead);
    Clock().SetDeduction(deduction);
    player->GenerateMove(CurrentNode());

    // The player may have been replaced while it moved: name the one installed now.
    player = m_players[colour].get();
    String8 name;
    if (player != nullptr) player->Name(name);
    if (!name.IsEmpty()) {
        Node* info = InfoNode(CurrentNode());
        const PropID id = colour == 1 ? prop::playerBlack : prop::playerWhite;
        String8 named;
        if (info != nullptr && !Node::GetText(info, id, named)) {
            GameChangeScope scope(Node::Root(info));
            Node::SetText(info, id, name);
        }
    }
    return true;
}

bool GameContest::StoreScoreResult(bool overwrite) {
    Value score = 0;
    bool counted = false;
    if (!GetScore(true, score, counted)) return false;
    Node* current = CurrentNode();
    int old = 0;
    bool changed = !Node::GetIntIfPresent(current, prop::value, old) || old != score;
    {
        GameChangeScope scope(Node::Root(current));
        Node::SetInt(current, prop::value, score);
    }
    Node* info = InfoNode(current);
    if (info == nullptr) return changed;
    String8 stored;
    const bool hasResult = Node::GetText(info, prop::result, stored) && !stored.IsEmpty();
    if (!overwrite && hasResult) return changed;
    String8 result;
    ValueToTextDefault(score, result, 16, true, false);
    changed = changed || !(stored == result);
    GameChangeScope scope(Node::Root(info));
    Node::SetText(info, prop::result, result);
    return changed;
}

bool GameContest::TakeBackResultOfResignation(Node* node) {
    if (node == nullptr || node != m_resultResignation) return false;
    m_resultResignation = nullptr;
    if (Node::Point(node) != ResignPoint) return false;
    Node* info = InfoNode(node);
    String8 result;
    if (info == nullptr || !Node::GetText(info, prop::result, result)) return false;
    // The resigning colour's opponent wins: the text the resignation wrote.
    if (!(result == String8(Node::MoveColor(node) == 1 ? "W+R" : "B+R"))) return false;
    GameChangeScope scope(Node::Root(info));
    return Node::DeleteProp(info, prop::result);
}

bool GameContest::IsMoveAllowed(int point, int colour, bool skipLegality) {
    const bool hasPlayer = (colour == 1 || colour == 2) && m_players[colour] != nullptr;
    const bool free =
        (!hasPlayer && CurrentNode() != nullptr &&
         Node::GetInt(Node::Root(CurrentNode()), prop::autoPlayer) != colour) ||
        Clock().State() == KvTimeRecord::kStopped;
    if (!free && m_gameMode == kModePlay) return false;
    return skipLegality || Board()->IsLegal(point, colour);
}

namespace {

// False for a board point outside the columns and rows of a rectangular board: such a board
// ("SZ[9:13]", kept as written on the root) is shown on the square that holds it, and a move
// where the file's own board has no point could only be saved outside it.
bool InsideFileBoard(const Node* root, int point) {
    int columns = 0;
    int rows = 0;
    if (root == nullptr || IsSpecialPoint(point) || !RectangularSides(root, columns, rows))
        return true;
    return PointColumn(point) <= columns && PointRow(point) <= rows;
}

}  // namespace

bool GameContest::PlayUserMove(int point, int colour, bool skipLegality, bool throughMoveless,
                               bool mustBeAllowed) {
    if (!IsMoveAllowed(point, colour, skipLegality) && mustBeAllowed) return false;
    // Whoever plays it, a move off the file's own board is never made.
    if (CurrentNode() != nullptr && !InsideFileBoard(Node::Root(CurrentNode()), point)) return false;
    Clock().SetDeduction(ColourPair{});
    Node* node = AddMove(CodedMove(point, colour), throughMoveless, nullptr, nullptr);
    if (node == nullptr) return false;
    GoTo(node, true, -1);
    return true;
}

int GameContest::EngineMoveRequest(bool& moved, int& point) const {
    moved = false;
    point = NullPoint;
    return 0;
}

bool GameContest::RunAnnotator(Annotator& annotator, ViewData* view) {
    return annotator.RunOnContest(this, view) != 0;
}

void GameContest::Changed() {
    if (IsInteractive()) Games()->NotifyCurrentNodeChanged(CurrentNode());
}
