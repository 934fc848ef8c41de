// The game record: construction, loading and creating games, board parameters from a game
// root, and small queries.
#include "game/GameRecord.h"

#include "board/GoBoard.h"
#include "foundation/Assertion.h"
#include "foundation/List.h"
#include "foundation/Options.h"
#include "game/GamesArray.h"
#include "tree/Node.h"
#include "tree/ScalarProperty.h"

GameRecord::GameRecord(GoBoard* board, GamesArray* games)
    : ReplayTarget(board),
      m_games(games),
      m_toPlay(board->toPlay),
      m_clock(0, 0, ColourPair{}, false),
      m_view(board->size),
      m_showWatermark(Options::GetInt(kOptShowWatermark) != 0) {
    m_markupStyle = MarkupStyleFromOptions();
    m_scoreGraph.Reset();
}

GameRecord::~GameRecord() = default;

int GameRecord::MarkupStyleFromOptions() {
    return Options::MarkupStyleFlags();
}

void GameRecord::Reset(bool keepGames) {
    GoTo(nullptr, false, -1);
    if (!keepGames) {
        // Nothing may keep a node of the trees about to go (the marked node included).
        ForgetNodes(nullptr);
        m_games->Clear();
        m_gameIndex = -1;
    }
    m_current = nullptr;
    m_commentNode = nullptr;
    m_commentRaw = false;
    m_variationDepth = 0;
    m_moveCount = 0;
    m_variationMoveCount = 0;
    m_lastNode = nullptr;
    m_clockSuspendNode = nullptr;
}

void GameRecord::DeleteTrees() {
    GoTo(nullptr, false, -1);
    // The board must be back at the empty position before the trees go: every counted step
    // taken back.
    CheckAssertion(m_current == nullptr && CountedNodes() == 0, "DeleteTrees", __FILE__,
                   __LINE__);
    if (m_current != nullptr) return;
    ForgetNodes(nullptr);
    m_games->Clear();
    m_gameIndex = -1;
}

void GameRecord::LoadGames(const List& roots, bool keepGames) {
    Reset(keepGames);
    if (!roots.IsEmpty()) {
        Node* first = ListOf<Node>::FromValue(roots.First());
        m_games->AddGames(roots);
        m_markupStyle = MarkupStyleFromOptions();
        SetBoardParam(RulesFromNode(first), false);
        GoTo(first, true, -1);
    } else {
        Node* root = Node::NewRoot();
        Node::SetInt(root, prop::size, ReplayBoard().size);
        m_games->AddGame(root);
        // AddGame took the tree over; the new game is the last one.
        if (m_games->Count() > 0) GoTo(m_games->Item(m_games->Count() - 1), true, -1);
    }
    UpdateScoreGraph();
}

void GameRecord::NewGame(const GoBoardParam& param, bool keepGames) {
    Reset(keepGames);
    SetBoardParam(param, true);
    Node* root = Node::NewRoot();
    Node* kept = root;
    const int before = m_games->Count();
    m_games->AddGame(root);
    if (m_games->Count() == before) {
        Node::DeleteTree(kept);
        return;
    }
    (void)Node::SetupGame(kept, param);
    m_markupStyle = MarkupStyleFromOptions();
    GoTo(kept, true, -1);
}

void GameRecord::SetBoardParam(const GoBoardParam& param, bool force) {
    GoBoard& board = ReplayBoard();
    if (!force && param.IsEqual(board.param) && param.boardSize == board.size) return;
    board.Init(param);
    ForgetSteps();
    m_view.Reset(board.size);
}

void GameRecord::SetBoardParamFromNode(const Node* node) {
    SetBoardParam(RulesFromNode(node), false);
}

GoBoardParam GameRecord::RulesFromNode(const Node* node) {
    int size = Node::GetInt(node, prop::size);
    if (size == 0) size = 19;
    size = size < 2 ? 2 : size > 19 ? 19 : size;
    const int handicap = Node::GetInt(node, prop::handicap);
    const double komi = Node::GetInt(node, prop::komi) / 16.0;
    CouponStack coupons;
    if (const auto* eg = dynamic_cast<const CouponProperty*>(Node::Get(node, prop::coupon)))
        coupons = eg->Stack();

    int rules = RulesAgaTerritory;
    String8 ru;
    if (Node::GetText(node, prop::rules, ru)) {
        if (ru.ContainsNoCase("JAP"))
            rules = RulesJapanese;
        else if (ru.ContainsNoCase("AGA"))
            rules = ru.ContainsNoCase("AREA") ? RulesAgaArea : RulesAgaTerritory;
        else if (ru.ContainsNoCase("CHI"))
            rules = RulesChinese;
        else if (ru.ContainsNoCase("GOE") || ru.ContainsNoCase("ING"))
            rules = RulesGoe;
        else if (ru.ContainsNoCase("IGS"))
            rules = RulesIgs;
        else if (ru.ContainsNoCase("NZ"))
            rules = RulesNz;
        else if (ru.ContainsNoCase("SIMP"))
            rules = RulesSimple;
    }
    return GoBoardParam(size, handicap, rules, coupons, komi);
}

bool GameRecord::SetToPlay(int colour) {
    if (colour == m_toPlay) return false;
    ReplayBoard().SetToPlay(colour);
    m_toPlay = colour;
    if (m_current == nullptr) return false;
    if (Node::HasProp(m_current, prop::tempHint)) Node::DeleteProp(m_current, prop::tempHint);
    if (const auto* pl = dynamic_cast<const PlayerProperty*>(Node::Get(m_current, prop::player));
        pl != nullptr && pl->Colour() == colour)
        return false;
    Node::Add(m_current, new PlayerProperty(prop::player, false, colour));
    m_clock.GoToNode(m_current, colour);
    Changed();
    return true;
}

void GameRecord::RefreshGameList() {
    m_games->NotifyAllChanged();
}

bool GameRecord::IsGameOver() const {
    return ReplayBoard().EndOfGame(false);
}

int GameRecord::MoveNumber(bool inVariation, bool* corrected) const {
    int n = inVariation && m_variationDepth > 0 ? m_variationMoveCount : m_moveCount;
    if (corrected != nullptr) *corrected = false;
    if (m_moveNumberMarks > 0 && m_current != nullptr) {
        const Node* marked = Node::FindUpConst(m_current, prop::mvNumber);
        const int v = Node::GetInt(marked, prop::mvNumber);
        if (v != 0) {
            int c = 0;
            for (const Node* at = m_current; at != nullptr; at = Node::Parent(at)) {
                if (Node::IsMove(at)) ++c;
                if (at == marked || Node::IsRoot(at)) break;
            }
            if (c != 0) {
                n = v + c - 1;
                if (corrected != nullptr) *corrected = true;
            }
        }
    }
    return n;
}

CodedMove GameRecord::CurrentMove() const {
    if (m_current == nullptr) return CodedMove(NullPoint, 0);
    int move;
    Node::GetMove(move, m_current);
    return CodedMove(move & 0x3FF, (move >> 10) & 3);
}

void GameRecord::PlayerName(int colour, String8& out) const {
    if (m_current == nullptr) {
        out.Clear();
        return;
    }
    const PropID id = colour == White ? prop::playerWhite : prop::playerBlack;
    const Node* n = Node::FindUpConst(m_current, id);
    if (!Node::Has(n, id)) return;
    if (Options::GetInt(kOptShowPlayerRank) != 0)
        (void)Node::GetDisplayText(n, colour == White ? prop::nameRankW : prop::nameRankB, out,
                                   false);
    else
        (void)Node::GetText(n, id, out);
}

namespace {

bool HasSetupStones(const Node* n) {
    return Node::HasProp(n, prop::addBlack) || Node::HasProp(n, prop::addWhite) ||
           Node::HasProp(n, prop::addEmpty);
}

}  // namespace

Node* InitialPositionNode(Node* node) {
    Node* root = Node::Root(node);
    if (Node::IsMove(root) || Node::Has(root, prop::name) || HasSetupStones(root)) return root;
    Node* child = Node::FirstChild(root);
    if (child != nullptr && Node::NumChildren(root) == 1 && HasSetupStones(child)) return child;
    return root;
}

Node* ProblemStartNode(Node* node) {
    Node* root = Node::Root(node);
    if (HasSetupStones(root)) return root;
    Node* child = Node::FirstChild(root);
    return child != nullptr && HasSetupStones(child) ? child : root;
}

bool IsSetupPosition(Node* node) {
    const Node* root = Node::Root(node);
    return Node::HasProp(root, prop::addBlack) && Node::HasProp(root, prop::addWhite) &&
           Node::GetInt(root, prop::handicap) == 0 && !Node::Has(root, prop::playerBlack) &&
           !Node::Has(root, prop::playerWhite);
}
