// Operations of the game-data and diagram flows beyond reading and writing: the game data as
// SGF, attaching a base found by position, problem sequences from a game tree, inline diagrams
// in paragraphs, and the book's helpers for game records (game data, the diagram appends, the
// current diagram model, all diagrams as SGF, figure links).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "FlowGameDataTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "book/TextRun.h"
#include "support/StdText.h"
#include "tree/Node.h"

namespace {

const char* const kGame =
    "(;SZ[19]PB[Black Player]PW[White Player]KM[6.5]HA[2]AB[dp][pd]PL[W]"
    ";W[dd];B[pp];W[dj];B[jj];W[cc];B[qq];W[ee];B[ff])";

// The diagrams made inline in a paragraph.
std::vector<const GoDiagram*> InlineDiagrams(const FlowPara& para) {
    std::vector<const GoDiagram*> out;
    for (const auto& run : para.paragraph.RunList()) {
        if (run->Kind() == TextRunKind::Diagram)
            out.push_back(&static_cast<const TextRunWithDiagram&>(*run).diagram);
    }
    return out;
}

TEST(FlowGameDataOperations, WriteSgfGivesTheGameWithItsPlace) {
    BookTreeEnv env;
    BookPtr book = ReadBook(std::string("::book(#b)\n\n::chapter(#c)\n\n::p Intro.\n\n::go(#g) sgf=\"") +
                            kGame + "\"");
    ASSERT_NE(book, nullptr);
    auto* data = dynamic_cast<FlowGoData*>(Find(*book, "g"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(DescribeGameData(*data), "sz19 w ab[Q16 D4] aw[] mv[D16 Q4 D10 K10 C17 R3 E15 F14] mn1");
    String8 sgf;
    data->WriteSGF(sgf);
    auto trees = ReadTrees(Str(sgf));
    ASSERT_TRUE(trees != nullptr && trees->roots.size() == 1u) << Str(sgf);
    Node* root = trees->roots[0];
    String8 text;
    ASSERT_TRUE(Node::GetText(root, prop::playerBlack, text));
    EXPECT_EQ(Str(text), "Black Player");
    ASSERT_TRUE(Node::GetText(root, prop::copyright, text));
    EXPECT_EQ(Str(text).rfind("b+c", 0), 0u) << Str(text);
    Node* last = root;
    while (Node::FirstChild(last) != nullptr) last = Node::FirstChild(last);
    GoData back;
    back.FromNodes(root, last);
    EXPECT_TRUE(back.Setup() == data->game->Setup());
    EXPECT_TRUE(back.Moves() == data->game->Moves());
    EXPECT_EQ(back.SideToPlay(), White);
}

TEST(FlowGameDataOperations, AttachBaseFindsWhereThePositionStands) {
    BookTreeEnv env;
    BookPtr book = ReadBook(std::string("::book(#b)\n\n::chapter(#c)\n\n::go(#g) sgf=\"") + kGame +
                            "\"\n\n::fig(#f) base=g at=3 to=end\n\n::go(#later) base=g at=5 "
                            "to=7\n\n::go(#other) ab=K10");
    ASSERT_NE(book, nullptr);
    auto* game = dynamic_cast<FlowGoData*>(Find(*book, "g"));
    auto* fig = dynamic_cast<FlowGoData*>(Find(*book, "f"));
    auto* later = dynamic_cast<FlowGoData*>(Find(*book, "later"));
    auto* other = dynamic_cast<FlowGoData*>(Find(*book, "other"));
    ASSERT_TRUE(game && fig && later && other);

    // The position before move 5 with moves 5..7 of the game.
    FlowGoData found(later->game);
    ASSERT_TRUE(found.AttachBase(game));
    EXPECT_EQ(found.base, game);
    EXPECT_EQ(found.at, 5);
    EXPECT_EQ(found.to, 7);
    // Against a figure numbered from 3 the position is its third, shown as move 5.
    FlowGoData inFigure(later->game);
    ASSERT_TRUE(inFigure.AttachBase(fig));
    EXPECT_EQ(inFigure.base, fig);
    EXPECT_EQ(inFigure.at, 5);
    EXPECT_EQ(inFigure.to, 7);
    // A position the game never reaches, and the flow itself, attach nothing.
    FlowGoData alone(other->game);
    EXPECT_FALSE(alone.AttachBase(game));
    EXPECT_EQ(alone.base, nullptr);
    EXPECT_FALSE(alone.AttachBase(&alone));
}

TEST(FlowGameDataOperations, SolutionsFromTreeTakeAlternatingPaths) {
    auto trees = ReadTrees(
        "(;SZ[19]AB[dd]PL[B](;B[aa]C[good];W[bb];B[cc])(;B[ee]BM[1];W[ff])(;B[gg];B[hh])"
        "(;W[ii]))");
    ASSERT_TRUE(trees != nullptr && trees->roots.size() == 1u);
    FlowDiagram problem;
    problem.isProblem = true;
    problem.SolutionsFromTree(trees->roots[0]);
    EXPECT_EQ(DescribeGameData(problem),
              "sz19 b ab[] aw[] mv[] mn1 ok[A19(1)B18C17;] bad[E15F14;] notes[good] w1 c6");
}

TEST(FlowGameDataOperations, InlineDiagramsContinueTheParagraphsGameData) {
    BookTreeEnv env;
    BookPtr book = ReadBook(
        "::book(#b)\n\n::chapter(#c)\n\n::go(#g) mv=\"D4 Q16\"\n\n"
        "::p Plain <dia mv=C3></dia> and <var vw=A1K10></var>.\n\n"
        "::dia(#d) vw=A19K10 mv=C3\n\n"
        "::p Cornered <dia mv=D3></dia> whole <dia vw=A1T19></dia> bad <dia width=xx></dia>.");
    ASSERT_NE(book, nullptr);
    std::vector<FlowPara*> paras;
    for (ListOf<Flow>::Iterator it(book->Chapters()[0]->Children()); it; ++it)
        if (auto* para = dynamic_cast<FlowPara*>(*it)) paras.push_back(para);
    ASSERT_EQ(paras.size(), 2u);
    for (FlowPara* para : paras) para->UpdateRuns(LanguageSet(LanguageSet::Bit(kLanguageEnglish)));

    // After plain game data: the game's position, an empty area stays empty.
    auto first = InlineDiagrams(*paras[0]);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0]->Setup().IsEmpty());
    EXPECT_EQ(first[0]->MoveCount(), 1);
    EXPECT_TRUE(first[0]->ShownArea().IsEmpty());
    EXPECT_EQ(first[1]->ShownArea().Width(), 10);

    // After a diagram showing a corner: an empty area takes the corner.
    auto second = InlineDiagrams(*paras[1]);
    ASSERT_EQ(second.size(), 3u);
    const GoDiagram& base = dynamic_cast<FlowDiagram*>(Find(*book, "d"))->diagram;
    EXPECT_TRUE(second[0]->ShownArea() == base.ShownArea());
    EXPECT_TRUE(second[1]->ShownArea() == PointRect::WholeBoard(19));
    EXPECT_NE(ErrorsOf(*paras[1]).find("width must be full, dia, half, or third"), std::string::npos);
    EXPECT_EQ(ErrorsOf(*paras[0]), "");

    // With inline diagrams expanded, each makes a block of its own.
    BookBlockList blocks;
    paras[1]->MakeBlocks(blocks, true, nullptr, LanguageSet(LanguageSet::Bit(kLanguageEnglish)));
    EXPECT_EQ(blocks.size(), 4u);
}

TEST(FlowGameDataOperations, BookHelpersForGameRecords) {
    BookTreeEnv env;
    auto trees = ReadTrees(kGame);
    ASSERT_TRUE(trees != nullptr && trees->roots.size() == 1u);
    Node* root = trees->roots[0];
    FlowBook book;
    book.element.id = "made";
    EXPECT_EQ(book.CurrentDiagramModel(), nullptr);
    FlowGoData* game = book.AddGoDataFromGame(root);
    EXPECT_EQ(book.currentGoData, game);
    EXPECT_EQ(game->game->MoveCount(), 8);
    EXPECT_NE(game->gameInfo.Find(prop::playerBlack), nullptr);

    FlowDiagram* moves = book.AppendMovesDiagram(game, 3, root);
    EXPECT_EQ(book.CurrentDiagramModel(), &moves->diagram);
    EXPECT_EQ(moves->diagram.Setup().Count(), 4);  // two handicap stones and moves 1, 2
    EXPECT_EQ(moves->diagram.MoveCount(), 0);
    FlowDiagram* range = book.AppendVariationDiagram(game, 3, 6);
    EXPECT_EQ(range->diagram.MoveCount(), 4);
    FlowDiagram* whole = book.AppendGameDiagram(game);
    EXPECT_EQ(whole->diagram.MoveCount(), 8);
    FlowDiagram* nodes = book.AppendDiagramFromNode(root, nullptr);
    EXPECT_EQ(nodes->game->Setup().Count(), 2);
    FlowDiagram* empty = book.AppendDiagram();
    EXPECT_EQ(book.diagrams.Length(), 5);
    EXPECT_EQ(book.currentDiagram, empty);

    // The diagrams as SGF: one game each, named in order.
    String8 sgf;
    book.DiagramsAsSGF(sgf);
    auto back = ReadTrees(Str(sgf));
    ASSERT_TRUE(back != nullptr);
    ASSERT_EQ(back->roots.size(), 5u);
    String8 name;
    ASSERT_TRUE(Node::GetText(back->roots[2], prop::gameName, name));
    EXPECT_EQ(Str(name), "DIA_0003");

    // A problem collection keeps the real game in a figure: its line is taken.
    auto collection = ReadTrees("(;SZ[19](;B[aa])(;FG[0:Actual Game];B[cc];W[dd];B[ee]))");
    ASSERT_TRUE(collection != nullptr && collection->roots.size() == 1u);
    FlowGoData* actual = book.AddGoDataFromGame(collection->roots[0]);
    EXPECT_EQ(actual->game->MoveCount(), 3);
    EXPECT_EQ(book.diagrams.Length(), 0);
}

TEST(FlowGameDataOperations, LinkFigureReferencesNamesTheLetteringFigure) {
    BookTreeEnv env;
    BookPtr book = ReadBook(
        "::book(#b)\n\n::chapter(#c)\n\n::go(#g) mv=\"D4 Q16\"\n\n"
        "::fig at=1 to=2 A=C3 B=D3\n\n::dia(#main) A=C3\n\n"
        "::p A at C3 and B at D3.\n\n::p Only A at C3.");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->LinkFigureReferences(), 1);
    auto* fig = dynamic_cast<FlowDiagram*>(book->Chapters()[0]->children.Nth(1));
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(Str(fig->element.id), "r0");
    auto* linked = dynamic_cast<FlowPara*>(book->Chapters()[0]->children.Nth(3));
    auto* notLinked = dynamic_cast<FlowPara*>(book->Chapters()[0]->children.Nth(4));
    ASSERT_TRUE(linked && notLinked);
    EXPECT_EQ(linked->diagram, fig);
    EXPECT_EQ(Str(linked->ref), "r0");
    EXPECT_NE(notLinked->diagram, fig);
}

}  // namespace
