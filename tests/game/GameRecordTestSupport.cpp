#include "GameRecordTestSupport.h"

#include "GameTestEnv.h"
#include "foundation/List.h"
#include "game/GameFile.h"
#include "tree/Node.h"

namespace {

std::vector<Node*> ReadRoots(GameFile& file) {
    std::vector<Node*> roots;
    bool oldMarkup = false;
    (void)file.ReadGames(roots, oldMarkup);
    return roots;
}

std::string PointName(int p) {
    return std::to_string(p % 20) + "," + std::to_string(p / 20 + 1);
}

std::string PositionDifference(const BWSet& a, const BWSet& b, int size) {
    if (a == b) return std::string();
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) {
            const int p = MakePoint(col, row);
            for (int c = 0; c < 2; ++c) {
                if (a.sets[c].Contains(p) != b.sets[c].Contains(p))
                    return "stone of colour " + std::to_string(c + 1) + " at " + PointName(p);
            }
        }
    }
    return std::string();
}

}  // namespace

RecordFixture::RecordFixture()
    : ready((EnsureGameEnvironment(), true)),
      board(GoBoardParam()),
      games(true),
      record(&board, &games) {}

RecordFixture::~RecordFixture() {
    record.Reset(false);
}

void RecordFixture::Load(const std::vector<Node*>& roots) {
    ListOf<Node> list;
    for (Node* root : roots) list.Append(root);
    record.LoadGames(list, false);
}

std::vector<Node*> RootsFromText(const std::string& text) {
    EnsureGameEnvironment();
    GameFile file(text.c_str());
    return ReadRoots(file);
}

std::vector<Node*> RootsFromFile(const std::string& path) {
    EnsureGameEnvironment();
    GameFile file(String8(path.c_str()), FileStream::kRead, false);
    return ReadRoots(file);
}

void OracleStep(Node* node, OracleState& state) {
    if (Node::IsRoot(node)) {
        state.size = Node::BoardSize(node);
        state.board.Init(state.size);
        state.board.koPoint = 0;
        state.board.toPlay = 1;
        state.prisoners[0] = state.prisoners[1] = 0;
        state.skipped = false;
        for (int& c : state.counters) c = 0;
    }
    if (!Node::IsRoot(node) && Node::HasPrevSibling(node)) ++state.counters[2];
    if (Node::IsMove(node)) {
        ++state.counters[0];
        if (state.counters[2] > 0) ++state.counters[1];
    }
    if (Node::HasProp(node, prop::mvNumber)) ++state.counters[3];
    const int p = Node::Point(node);
    if (Node::IsMove(node) && IsOnBoard(p, state.size) && state.board.b[p] != 0)
        state.skipped = true;
    int captured[400];
    int count = 0;
    const bool played = Node::ExecuteOnBitBoard(node, state.board, captured, &count);
    int move;
    Node::GetMove(move, node);
    const int colour = (move >> 10) & 3;
    if (played && (colour == 1 || colour == 2)) state.prisoners[colour - 1] += count;
    // A recorded move the fast board refuses (a ko taken back at once, a suicide) is played
    // by the rules board all the same.
    if (!played && IsOnBoard(p, state.size)) state.skipped = true;
}

OracleState OracleAt(Node* node) {
    OracleState state{};
    List path;
    Node::CollectPath(node, path);
    for (ListIterator it(path); it; ++it) OracleStep(ListOf<Node>::FromValue(*it), state);
    // The position itself comes from the shared replay.
    BitBoard fresh;
    (void)Node::SetupBoard(node, fresh);
    const std::string d =
        PositionDifference(fresh.position, state.board.position, Node::BoardSize(node));
    EXPECT_EQ(d, "") << "the step-by-step oracle differs from Node::SetupBoard";
    EXPECT_EQ(fresh.koPoint, state.board.koPoint);
    return state;
}

std::string CompareWithOracle(const GameRecord& record, const OracleState& state) {
    const GoBoard& board = *record.BoardConst();
    const Node* node = record.CurrentNode();
    if (node == nullptr) return "no current node";
    std::string d = PositionDifference(board.position, state.board.position, board.size);
    if (!d.empty()) return d;
    const int ko = state.board.koPoint == 0 ? NullPoint : state.board.koPoint;
    if (board.koPoint != ko)
        return "ko point " + std::to_string(board.koPoint) + " vs " + std::to_string(ko);
    for (int c = 0; c < 2; ++c) {
        if (board.prisoners[c] != state.prisoners[c])
            return "prisoners of colour " + std::to_string(c + 1) + ": " +
                   std::to_string(board.prisoners[c]) + " vs " + std::to_string(state.prisoners[c]);
    }
    const bool handicapPhase = state.board.numStonesOnBoard[1] == 0 &&
                               state.board.numStonesOnBoard[0] < board.param.handicap;
    const int toPlay = handicapPhase ? 1 : Node::ToPlay(node);
    if (board.toPlay != toPlay || record.ToPlay() != toPlay)
        return "to play " + std::to_string(board.toPlay) + "/" + std::to_string(record.ToPlay()) +
               " vs " + std::to_string(toPlay);
    return std::string();
}

std::string CompareBoards(const GoBoard& a, const GoBoard& b) {
    if (a.size != b.size) return "size";
    std::string d = PositionDifference(a.position, b.position, a.size);
    if (!d.empty()) return d;
    if (a.koPoint != b.koPoint || a.koColour != b.koColour) return "ko";
    if (a.toPlay != b.toPlay) return "to play";
    if (a.prisoners[0] != b.prisoners[0] || a.prisoners[1] != b.prisoners[1]) return "prisoners";
    return std::string();
}

std::string CompareCounters(const GameRecord& record, const OracleState& state) {
    const int got[4] = {record.MoveCount(), record.VariationMoveCount(), record.VariationDepth(),
                        record.MoveNumberMarks()};
    static const char* const kNames[4] = {"moves", "variation moves", "variation depth",
                                          "MN marks"};
    for (int i = 0; i < 4; ++i) {
        if (got[i] != state.counters[i])
            return std::string(kNames[i]) + " " + std::to_string(got[i]) + " vs " +
                   std::to_string(state.counters[i]);
    }
    return std::string();
}

std::string CompareCounters(const GameRecord& record) {
    OracleState state{};
    List path;
    Node::CollectPath(record.CurrentNode(), path);
    for (ListIterator it(path); it; ++it) OracleStep(ListOf<Node>::FromValue(*it), state);
    return CompareCounters(record, state);
}

std::string EmptyBoardDifference(const GoBoard& board) {
    if (board.moveCount != 0) return "recorded steps: " + std::to_string(board.moveCount);
    if (!board.position.IsEmpty()) return "stones left";
    if (board.prisoners[0] != 0 || board.prisoners[1] != 0) return "prisoners left";
    if (board.koPoint != NullPoint) return "ko point left";
    return std::string();
}
