// The worked examples of the diagram game data, the diagram model and diagram problems, as one
// table: each case builds its diagram, asks one question and describes the answer as text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DiagramTestUtil.h"
#include "board/BitBoard.h"
#include "book/GoDiagram.h"
#include "foundation/String8.h"
#include "tree/Node.h"

namespace {

std::string PositionText(const GoData& data, int n, const List* added = nullptr) {
    BWSet stones;
    int side = 0;
    int ko = 0;
    data.PositionAfter(n, added, stones, side, ko);
    return DescribeStones(stones, data.BoardSize()) + (side == White ? " / W to play" : " / B to play") +
           " / ko " + (ko == 0 ? std::string("none") : DescribePoints(List(ko), data.BoardSize()));
}

std::string Rect(const PointRect& r) {
    return "cols " + std::to_string(r.m_left) + ".." + std::to_string(r.m_right) + " rows " +
           std::to_string(r.m_top) + ".." + std::to_string(r.m_bottom);
}

// A ko on a 5-line board: White's B4 stone has its last liberty at C4, where a black stone
// captures it and is itself left with one liberty, B4; White retakes there at once.
GoData KoGame() {
    GoData data;
    List none;
    BWSet setup = Stones("B B5 A4 B3 W C5 D4 C3 B4", 5);
    data.SetPosition(5, setup, Black, none);
    data.SetMoveList(MoveWords("B C4 W B4", 5), Black);
    return data;
}

// Four moves of a game: D4, Q16, C3, R4.
GoData FourMoves() {
    GoData game;
    game.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3 R4"));
    return game;
}

std::string FindInGameText(const GoData& diagram, const GoData& game) {
    int first = -1;
    int last = -1;
    const bool found = diagram.FindInGame(game, first, last);
    return std::string(found ? "true" : "false") + " first " + std::to_string(first) + " last " +
           std::to_string(last);
}

std::string ClosestText(const GoData& diagram, const GoData& game, int maxMissing) {
    int index = -1;
    BWSet missing;
    if (!diagram.FindClosestInGame(game, maxMissing, index, missing)) return "false";
    return "true at " + std::to_string(index) + " missing " + DescribeStones(missing);
}

std::string Continuations(const GoDiagram& d, const char* moves) {
    List reader = MoveWords(moves);
    List out;
    d.CorrectContinuations(&reader, out);
    return "[" + DescribePoints(out) + "]";
}

GoDiagram DiagramWithLabels(const char* labels) {
    GoDiagram d;
    d.SetLabels(String8(labels));
    return d;
}

// The first move number a figure node gets: the node is found by its name N[...].
std::string FirstNumberOfFigure(const char* sgf, int steps, bool variation) {
    auto trees = ReadTrees(sgf);
    if (trees->roots.empty()) return "no game";
    Node* node = MainLineNode(trees->roots[0], steps);
    if (variation) node = Node::NthChild(Node::Parent(node), 2);
    GoDiagram d;
    d.FromNodes(node, node);
    return std::to_string(d.FirstMoveNumber());
}

struct DiagramCase {
    const char* name;
    std::function<std::string()> run;
    const char* expected;
};

TEST(DiagramWorkedExamples, Table) {
    EnsureDiagramEnvironment();
    const DiagramCase cases[] = {
        {"PositionAfter(1) is the setup with the stored side and ko",
         [] {
             GoData d;
             d.SetPosition(9, Stones("B C3 W G7", 9), White, Points("E5", 9));
             return PositionText(d, 1);
         },
         "B C3 W G7 / W to play / ko none"},
        {"PositionAfter past the last move plays every move",
         [] {
             GoData d;
             d.SetPosition(9, BWSet(), Black, Points("C3 G7", 9));
             return PositionText(d, 50);
         },
         "B C3 W G7 / B to play / ko none"},
        {"a move on an occupied point is skipped and does not switch the side",
         [] {
             GoData d;
             d.SetMoveList(MoveWords("B C3 W C3"), Black);
             return PositionText(d, 3);
         },
         "B C3 / W to play / ko none"},
        {"the capture of a ko leaves its ko point",
         [] { return PositionText(KoGame(), 2); },
         "B B5 A4 C4 B3 W C5 D4 C3 / W to play / ko B4"},
        {"a ko retake is played in replay",
         [] { return PositionText(KoGame(), 3); },
         "B B5 A4 B3 W C5 B4 D4 C3 / B to play / ko C4"},
        {"IsLegalMove refuses the retake",
         [] {
             const GoData d = KoGame();
             return std::string(d.IsLegalMove(GoData::MakeMove(White, Pt("B4", 5)), 2, nullptr)
                                    ? "legal"
                                    : "illegal") +
                    (d.IsLegalMove(GoData::MakeMove(White, PassPoint), 2, nullptr) ? ", pass legal"
                                                                                  : "");
         },
         "illegal, pass legal"},
        {"SetPosition with a pass stores two black moves",
         [] {
             GoData d;
             d.SetPosition(19, BWSet(), Black, Points("D4 pass Q16"));
             return DescribeMoves(d.Moves());
         },
         "B D4 B Q16"},
        {"MovesWithPasses puts the pass back",
         [] {
             GoData d;
             d.SetPosition(19, BWSet(), Black, Points("D4 pass Q16"));
             List out;
             d.MovesWithPasses(out);
             return DescribePoints(out);
         },
         "D4 pass Q16"},
        {"FromNodes on a figure flagged 0x2000 starts with its parent's move",
         [] {
             auto trees = ReadTrees("(;SZ[19];B[dp];W[pd]FG[8192:];B[cq])");
             Node* figure = MainLineNode(trees->roots[0], 2);
             GoData d;
             d.FromNodes(figure, MainLineNode(trees->roots[0], 3));
             return DescribeMoves(d.Moves()) + " / setup " + DescribeStones(d.Setup());
         },
         "B D4 W Q16 B C3 / setup "},
        {"FromNodes on a setup node with a move keeps the setup without the move's stone",
         [] {
             auto trees = ReadTrees("(;SZ[19];AB[aa]W[pd];B[cq])");
             Node* start = MainLineNode(trees->roots[0], 1);
             GoData d;
             d.FromNodes(start, MainLineNode(trees->roots[0], 2));
             return DescribeMoves(d.Moves()) + " / setup " + DescribeStones(d.Setup()) +
                    " / side " + std::to_string(d.SideToPlay());
         },
         "W Q16 B C3 / setup B A19 / side 2"},
        {"FindInGame: a position after the last move",
         [] {
             GoData d;
             d.SetPosition(19, Stones("B D4 C3 W Q16 R4"), Black, List());
             return FindInGameText(d, FourMoves());
         },
         "true first 5 last 0"},
        {"FindInGame: three moves follow, the fourth differs",
         [] {
             GoData game;
             game.SetPosition(19, BWSet(), Black, Points("D4 Q16 C3 R4 K10 K9"));
             GoData d;
             d.SetPosition(19, Stones("B D4"), White, Points("Q16 C3 R4 A1"));
             return FindInGameText(d, game);
         },
         "true first 2 last 0"},
        {"FindInGame: the moves follow the game to their end",
         [] {
             GoData d;
             d.SetPosition(19, Stones("B D4"), White, Points("Q16 C3"));
             return FindInGameText(d, FourMoves());
         },
         "true first 2 last 3"},
        {"FindInGame: the game ends before the diagram's moves",
         [] {
             GoData d;
             d.SetPosition(19, Stones("B D4 W Q16 B C3"), White, Points("R4 K10"));
             return FindInGameText(d, FourMoves());
         },
         "false first 4 last 0"},
        {"FindClosestInGame takes the earlier of two candidates",
         [] {
             GoData game;
             game.SetPosition(19, BWSet(), Black, Points("D4 Q16 tenuki C3"));
             GoData d;
             d.SetPosition(19, Stones("B D4 K10 W Q16"), Black, List());
             return ClosestText(d, game, 2);
         },
         "true at 3 missing B K10"},
        {"FindClosestInGame never takes a position missing three stones",
         [] {
             GoData game;
             game.SetPosition(19, BWSet(), Black, Points("D4 K10"));
             GoData d;
             d.SetPosition(19, Stones("B D4 C3 W Q16 R4"), Black, List());
             return ClosestText(d, game, 2);
         },
         "false"},
        {"Region(4, 10)", [] { return Rect(GoDiagram().Region(kRegionTop, 10)); },
         "cols 6..14 rows 1..10"},
        {"Region(8, 9)", [] { return Rect(GoDiagram().Region(kRegionCentre, 9)); },
         "cols 6..14 rows 6..14"},
        {"ChooseViewRect: moves in the bottom-right corner",
         [] {
             GoDiagram d;
             d.SetPosition(19, BWSet(), Black, Points("Q3 R4 P3 Q5"));
             return Rect(d.ChooseViewRect(9, 10));
         },
         "cols 10..19 rows 10..19"},
        {"ChooseViewRect: a late move outside every region gives the top-left corner",
         [] {
             GoDiagram d;
             d.SetPosition(19, BWSet(), Black, Points("Q3 R4 Q2 F14"));
             return Rect(d.ChooseViewRect(3, 5)) + " / " + Rect(d.ChooseViewRect(4, 5));
         },
         "cols 15..19 rows 15..19 / cols 1..5 rows 1..5"},
        {"ChooseViewRect: upTo 0 and 1 let the first real move decide",
         [] {
             GoDiagram d;
             d.SetPosition(19, BWSet(), Black, Points("tenuki Q3 D16 D15 C17 E16"));
             return Rect(d.ChooseViewRect(0, 10)) + " / " + Rect(d.ChooseViewRect(1, 10)) +
                    " / " + Rect(d.ChooseViewRect(9, 10));
         },
         "cols 10..19 rows 10..19 / cols 10..19 rows 10..19 / cols 1..10 rows 1..10"},
        {"ChooseViewRect: n at least the board size gives the whole board, moves or none",
         [] {
             GoDiagram d;
             d.SetPosition(9, BWSet(), Black, List());
             return Rect(d.ChooseViewRect(1, 9)) + " / " + Rect(d.ChooseViewRect(1, 30));
         },
         "cols 1..9 rows 1..9 / cols 1..9 rows 1..9"},
        {"a diagram with an empty shown area shows the whole board",
         [] {
             GoDiagram d;
             d.SetPosition(13, BWSet(), Black, List());
             return std::to_string(d.ShownWidth()) + "x" + std::to_string(d.ShownHeight());
         },
         "13x13"},
        {"NextFreeLetter after A, B and D",
         [] {
             return std::string(1, DiagramWithLabels("A=D4\tB=Q16\tD=C3").NextFreeLetter());
         },
         "C"},
        {"NextFreeLetter with A..Y used gives Z; small letters do not block capitals",
         [] {
             std::string all;
             for (char c = 'A'; c <= 'Y'; ++c) {
                 if (!all.empty()) all += '\t';
                 const int k = c - 'A';
                 all += std::string(1, c) + "=" + std::string(1, "ABCDEFGHJKLMNOPQRST"[k % 19]) +
                        std::to_string(1 + k / 19);
             }
             return std::string(1, DiagramWithLabels(all.c_str()).NextFreeLetter()) + " " +
                    std::string(1, DiagramWithLabels("a=D4\tb=Q16").NextFreeLetter());
         },
         "Z A"},
        {"first move number of a figure with MN 5 and flag 0x2000",
         [] { return FirstNumberOfFigure("(;SZ[19];B[dp];W[pd];B[cq]FG[8192:]MN[5])", 3, false); },
         "4"},
        {"first move number of a variation node counted as move 12 without MN",
         [] {
             return FirstNumberOfFigure(
                 "(;SZ[19];B[aa];W[ba];B[ca];W[da];B[ea];W[fa];B[ga];W[ha];B[ia];W[ja];B[ka]"
                 "(;W[la])(;W[ma]FG[0:]))",
                 12, true);
         },
         "13"},
        {"continuations of no moves", [] {
             GoDiagram d;
             d.AddSequences(Points("D4 C3 0 Q16"), String8(), false);
             return Continuations(d, "");
         }, "[D4 Q16]"},
        {"continuations of D4", [] {
             GoDiagram d;
             d.AddSequences(Points("D4 C3 0 Q16"), String8(), false);
             return Continuations(d, "B D4");
         }, "[C3]"},
        {"continuations of D4 C3 and of C3", [] {
             GoDiagram d;
             d.AddSequences(Points("D4 C3 0 Q16"), String8(), false);
             return Continuations(d, "B D4 W C3") + " " + Continuations(d, "B C3");
         }, "[] []"},
        {"comment numbers are shared by correct and wrong sequences",
         [] {
             List correct;
             List wrong;
             String8 comments;
             GoDiagram::AddMove(Pt("D4"), String8("good"), correct, comments);
             GoDiagram::AddMove(Pt("C3"), String8(), correct, comments);
             GoDiagram::AddMove(Pt("Q16"), String8("bad"), wrong, comments);
             return std::to_string(int(wrong.First() >> 10)) + " " +
                    std::to_string(int(correct.Nth(1) >> 10)) + " " + comments.Text();
         },
         "2 0 good\tbad"},
        {"SetChoices A!|B=2|C=2 makes the correct sequences B, C",
         [] {
             GoDiagram d = DiagramWithLabels("A=D4\tB=Q16\tC=C3");
             d.SetChoices(String8("A!|B=2|C=2"), true);
             return DescribePoints(d.CorrectSequences());
         },
         "Q16 C3"},
        {"ChoicesText of A=1|B|C=3",
         [] {
             String8 out;
             ChoicesText(String8("A=1|B|C=3"), out);
             return std::string(out.Text());
         },
         "A = 1 point\nBC = 3 points"},
    };
    for (const DiagramCase& c : cases) {
        EXPECT_EQ(c.run(), c.expected) << c.name;
    }
}

}  // namespace
