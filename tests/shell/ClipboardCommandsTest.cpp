// The copy commands and pasting: the ASCII diagram in its plain, framed and wiki forms, the
// one-line "::go" element and the "::go" block of a line (read back by the book reader and
// replayed at every node of real games), the SGF copy read back, and pasting SGF text into a
// games tab (names, the file the games join, never over an existing file, bad text).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "UiCoreTestEnv.h"
#include "board/PointCode.h"
#include "board/ViewData.h"
#include "board/ViewFlags.h"
#include "book/FlowBook.h"
#include "book/FlowGoData.h"
#include "book/GoData.h"
#include "commands/AsciiDiagram.h"
#include "commands/ClipboardCmds.h"
#include "commands/CommandFactory.h"
#include "commands/PasteGames.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "game/GameFile.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "support/StdText.h"

namespace {

constexpr const char* kRealGames = "/usr/share/goban";

// An empty board picture of size with every point on the board.
std::unique_ptr<ViewData> EmptyView(int size) {
    auto view = std::make_unique<ViewData>(size);
    view->shownRect = PointRect::WholeBoard(size);
    for (int row = 1; row <= size; ++row)
        for (int col = 1; col <= size; ++col)
            view->flags[MakePoint(col, row)] = FlagEmpty | FlagOnBoard;
    return view;
}

// The point of "C4" on a board of size.
int At(const char* text, int size) {
    int pos = 0;
    return String8(text).ReadPoint(pos, size, true, true);
}

void PutStone(ViewData& view, const char* point, uint64_t colour, uint64_t extra = 0) {
    const int p = At(point, view.boardSize);
    view.flags[p] = (view.flags[p] & ~FlagColorField) | colour | extra;
}

std::string Diagram(const ViewData& view, bool wiki, bool coords, int toPlay = 1) {
    AsciiDiagramStyle style;
    style.toPlay = toPlay;
    style.wiki = wiki;
    style.coords = coords;
    String8 out;
    WriteAsciiDiagram(view, style, out);
    return Str(out);
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2)
        lines.push_back(text.substr(from, at - from));
    EXPECT_EQ(from, text.size()) << "every line ends with CR LF";
    return lines;
}

TEST(AsciiDiagramTest, WikiCornerOfANineByNineBoard) {
    auto view = EmptyView(9);
    view->shownRect = PointRect::FromSides(1, 4, 6, 9);  // columns A-D, rows 4 to 1
    PutStone(*view, "C4", FlagWhite);
    PutStone(*view, "D3", FlagBlack);
    EXPECT_EQ(Diagram(*view, true, false),
              "$$B\r\n$$ | . . O .\r\n$$ | . . , X\r\n$$ | . . . .\r\n$$ | . . . .\r\n"
              "$$ +--------\r\n");
    // White to play, coordinates asked for and a caption: the header says so.
    view->caption = "Corner";
    EXPECT_EQ(TextLines(Diagram(*view, true, true, 2)).front(), "$$Wc Corner");
}

TEST(AsciiDiagramTest, FullBoardWithCoordinatesHasItsFrameAndLabels) {
    auto view = EmptyView(19);
    PutStone(*view, "Q16", FlagBlack);
    PutStone(*view, "D4", FlagWhite);
    const std::vector<std::string> lines = TextLines(Diagram(*view, false, true));
    ASSERT_EQ(lines.size(), 1u + 1 + 1 + 19 + 1 + 1);
    EXPECT_EQ(lines[0], "");  // no caption
    const std::string header = "     A B C D E F G H J K L M N O P Q R S T";
    EXPECT_EQ(lines[1], header);
    EXPECT_EQ(lines[2], "   +" + std::string(39, '-') + "+");
    EXPECT_EQ(lines[22], lines[2]);
    EXPECT_EQ(lines[23], header);
    for (int row = 1; row <= 19; ++row) {
        const std::string& line = lines[size_t(2 + row)];
        char label[4];
        std::snprintf(label, sizeof label, "%2d", 20 - row);
        EXPECT_EQ(line.substr(0, 2), label) << line;
        EXPECT_EQ(line.substr(line.size() - 2), label) << line;
    }
    EXPECT_EQ(lines[6], "16 | . . . , . . . . . , . . . . . X . . . | 16");
    EXPECT_EQ(lines[18], " 4 | . . . O . . . . . , . . . . . , . . . |  4");
}

TEST(AsciiDiagramTest, EdgesAppearOnlyWhereTheShownPartTouchesThem) {
    auto view = EmptyView(19);
    view->shownRect = PointRect::FromSides(3, 6, 2, 5);  // inside the board
    for (bool coords : {false, true}) {
        const std::vector<std::string> lines = TextLines(Diagram(*view, false, coords));
        for (const std::string& line : lines) {
            EXPECT_EQ(line.find(" |"), std::string::npos) << line;
            EXPECT_EQ(line.find('+'), std::string::npos) << line;
        }
        EXPECT_EQ(lines.size(), coords ? 7u : 5u);  // caption, (header,) 4 rows (, header)
    }
    view->shownRect = PointRect::FromSides(16, 19, 16, 19);  // lower right corner
    EXPECT_EQ(TextLines(Diagram(*view, false, false)),
              (std::vector<std::string>{"", " , . . . |", " . . . . |", " . . . . |", " . . . . |",
                                        "---------+"}));
}

TEST(AsciiDiagramTest, StonesMarksLabelsAndNumbers) {
    auto view = EmptyView(9);
    view->shownRect = PointRect::FromSides(1, 9, 1, 1);  // the top row only
    PutStone(*view, "A9", FlagBlack);
    view->SetLabel(At("A9", 9), "10");
    PutStone(*view, "B9", FlagWhite);
    view->SetLabel(At("B9", 9), "11");
    PutStone(*view, "C9", FlagWhite);
    view->SetLabel(At("C9", 9), "7");
    PutStone(*view, "D9", FlagBlack, FlagTriangle | FlagSquare | FlagDot1);  // marked wins
    PutStone(*view, "E9", FlagWhite, FlagSquare);
    PutStone(*view, "F9", FlagWhite, FlagCircle);
    view->SetLabel(At("G9", 9), "A");
    view->flags[At("H9", 9)] |= FlagCircle;
    view->flags[At("J9", 9)] |= FlagSquare;
    EXPECT_EQ(TextLines(Diagram(*view, true, false))[2], "$$ | 0 O 7 B @ W a C S |");
    EXPECT_EQ(TextLines(Diagram(*view, false, false))[2], " | X O 7 B @ W A C S |");
}

// --- The texts of the copy commands ------------------------------------------------------

// The first game of an SGF text; the caller owns it.
Node* ReadGame(const std::string& sgf) {
    std::vector<Node*> roots;
    bool oldMarkup = false;
    GameFile file(sgf.c_str());
    if (!file.ReadGames(roots, oldMarkup) || roots.empty()) return nullptr;
    for (size_t i = 1; i < roots.size(); ++i) Node::DeleteTree(roots[i]);
    return roots.front();
}

struct OwnedTree {
    explicit OwnedTree(Node* r) : root(r) {}
    ~OwnedTree() { Node::DeleteTree(root); }
    Node* root;
};

// Reading games needs the core set up as for the tabs.
class CopyTextTest : public UiCoreTest {};

TEST_F(CopyTextTest, PositionElementAndBookBlock) {
    OwnedTree game(ReadGame("(;SZ[9]AB[cg][gc]PL[W]TR[cg]LB[ee:A]"
                            ";W[ee];B[dd](;W[cc]CR[cc];B[ff])(;W[ff]LB[aa:ko]))"));
    ASSERT_NE(game.root, nullptr);
    String8 out;
    PositionElementText(game.root, false, out);
    EXPECT_EQ(Str(out), "::go sz=9 ab=C3G7 pl=w mv=E5D6C7F4 tr=C3 A=E5");

    struct Case {
        std::vector<int> path;  // child numbers (from 1) from the root
        bool library;
        const char* element;
        const char* block;
    };
    const Case cases[] = {
        // On the main line the start is the root (its setup stops the walk there).
        {{1, 1}, false, "::go sz=9 ab=C3G7 pl=w mv=E5D6C7F4 tr=C3 A=E5",
         "::go\nmv=E5D6C7F4"},
        // The variation starts at its own first node: no "::go", no size; its marks and
        // labels, else those of the current node.
        {{1, 1, 2}, false, " pl=w mv=F4 A9=ko", "::go\nmv=F4"},
        // Markup missing at the start comes from the current node.
        {{1, 1, 1}, false, "::go sz=9 ab=C3G7 pl=w mv=E5D6C7F4 tr=C3 cr=C7 A=E5",
         "::go\nmv=E5D6C7F4"},
        // The library tab names the game on the main line only.
        {{1, 1, 1, 1}, true, "::go sz=9 ab=C3G7 pl=w gn=Named mv=E5D6C7F4 tr=C3 A=E5",
         "::go\ngn=Named\nmv=E5D6C7F4"},
        {{1, 1, 2}, true, " pl=w mv=F4 A9=ko", "::go\nmv=F4"},
    };
    Node::SetText(game.root, prop::gameName, "Named");
    for (const Case& c : cases) {
        Node* n = game.root;
        for (int k : c.path) n = Node::NthChild(n, k);
        ASSERT_NE(n, nullptr);
        PositionElementText(n, c.library, out);
        EXPECT_EQ(Str(out), c.element) << c.element;
        BookBlockText(n, c.library, out);
        EXPECT_EQ(Str(out), c.block) << c.block;
    }
}

TEST_F(CopyTextTest, SizeNineteenAndGamesWithoutMoves) {
    // The root of a 9 x 9 game with its setup, white to play, a triangle and a letter.
    OwnedTree setup(ReadGame("(;SZ[9]AB[cg][gc]PL[W]TR[cg]LB[ee:A])"));
    String8 element;
    PositionElementText(setup.root, false, element);
    EXPECT_EQ(Str(element), "::go sz=9 ab=C3G7 pl=w tr=C3 A=E5");

    OwnedTree big(ReadGame("(;SZ[19]AB[dp];W[pd])"));
    String8 out;
    PositionElementText(Node::FirstChild(big.root), false, out);
    EXPECT_EQ(Str(out), "::go ab=D4 pl=w mv=Q16");
    OwnedTree empty(ReadGame("(;SZ[13]GN[x])"));
    BookBlockText(empty.root, false, out);
    EXPECT_EQ(Str(out), "::go\nmv=");
    PositionElementText(empty.root, false, out);
    EXPECT_EQ(Str(out), "::go sz=13 pl=b");
}

// --- The commands on a tab, and the book reader on what they copy ------------------------

class ClipboardTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    // Lists the first game of sgf in the tab and shows the node depth steps down its main line.
    Node* Show(const std::string& sgf, int depth) {
        return ShowSgf(*tab, sgf, depth) != nullptr ? tab->Contest().CurrentNode() : nullptr;
    }
    std::string Copy(int id) {
        uiHooks.clipboard = "unchanged";
        EXPECT_TRUE(PerformCommandId(ui.get(), id, tab, 0)) << id;
        return Str(uiHooks.clipboard);
    }

    GamesTab* tab = nullptr;
};

TEST_F(ClipboardTest, CommandsPutTheirTextsOnTheClipboard) {
    ASSERT_NE(Show("(;SZ[9]AB[cg]PL[W];W[ee];B[dd])", 1), nullptr);
    EXPECT_EQ(Copy(4900), "::go sz=9 ab=C3 pl=w mv=E5D6");
    EXPECT_EQ(Copy(4903), "::go\nmv=E5D6");
    const std::string diagram = Copy(4927);
    EXPECT_EQ(TextLines(diagram).size(), 1u + 1 + 9 + 1);
    EXPECT_NE(diagram.find("\n | . . X ."), std::string::npos) << diagram;
    const std::string sgf = Copy(4928);
    EXPECT_EQ(sgf.substr(0, 2), "(;");
    EXPECT_EQ(sgf.substr(sgf.size() - 2), "\r\n");
    EXPECT_NE(sgf.find("AP["), std::string::npos);

    Options::SetInt(kOptCopyAsWiki, 1);
    EXPECT_EQ(Copy(4927).substr(0, 5), "$$B\r\n");  // black to play after W E5
    Options::SetInt(kOptCopyAsWiki, 0);

    // Every copy command names its class; none is enabled without a game.
    for (int id : {4900, 4903, 4927, 4928}) {
        std::unique_ptr<Command> command = CreateCommand(id, tab, 0);
        ASSERT_NE(command, nullptr) << id;
        EXPECT_EQ(Str(command->Name()).substr(0, 8), "EditCopy") << id;
        EXPECT_FALSE(ValidateCommandId(ui.get(), id, nullptr, 0)) << id;
    }
    tab->GoToNode(nullptr);
    uiHooks.clipboard = "unchanged";
    EXPECT_FALSE(PerformCommandId(ui.get(), 4928, tab, 0));
    EXPECT_EQ(Str(uiHooks.clipboard), "unchanged");
}

TEST_F(ClipboardTest, CopiedSgfReadsBackToTheSameTree) {
    ASSERT_NE(Show("(;GM[1]FF[4]SZ[19]PB[Black]PW[White]C[start]"
                   ";B[pd]C[a \\] bracket];W[dp](;B[pq]TR[pq])(;B[dd]LB[dd:x]))", 2),
              nullptr);
    const std::string first = Copy(4928);
    OwnedTree back(ReadGame(first));
    ASSERT_NE(back.root, nullptr);
    String8 again;
    ASSERT_TRUE(GameSgfText(back.root, again));
    EXPECT_EQ(Str(again), first);
    EXPECT_EQ(Node::CountNodes(back.root, false), 5);
}

// The text as the book reader reads it when it stands in a chapter of a book.
std::unique_ptr<FlowBook> ReadInBook(const std::string& text) {
    const std::string book = "::book(#b)\n\n::chapter(#c)\n\n" + text + "\n";
    return std::unique_ptr<FlowBook>(ReadFlowBookFromString(String8(book.c_str())));
}

// The game data of the first "go" element of a book text; null when there is none.
const GoData* FirstGoData(const Flow& flow) {
    if (auto* go = dynamic_cast<const FlowGoData*>(&flow)) return go->game;
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it)
        if (const GoData* found = FirstGoData(**it)) return found;
    return nullptr;
}

std::vector<std::string> RealGameFiles(size_t count) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kRealGames, error))
        paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    std::vector<std::string> chosen;
    for (size_t i = 0; i < paths.size() && chosen.size() < count; i += paths.size() / count + 1)
        chosen.push_back(paths[i]);
    return chosen;
}

// The copied element at each main-line node of real games, read by the book reader: its game
// data ends in the position the game reaches at the end of its main line, and the block holds
// the same moves.
TEST_F(ClipboardTest, BookTextsOfRealGamesReplayToTheSamePosition) {
    const std::vector<std::string> files = RealGameFiles(6);
    if (files.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        Node* last = Show(all.str(), 100000);
        ASSERT_NE(last, nullptr) << path;
        PointSet black, white;
        tab->Board().PointsWithColor(Black, black);
        tab->Board().PointsWithColor(White, white);
        List moves;
        for (Node* n = Node::Root(last); n != nullptr; n = Node::FirstChild(n))
            if (Node::IsMove(n) && Node::Point(n) != PassPoint) moves.Append(Node::Point(n));
        int checked = 0;
        for (Node* n = Node::Root(last); n != nullptr; n = Node::FirstChild(n), ++checked) {
            tab->GoToNode(n);
            const std::string element = Copy(4900);
            std::unique_ptr<FlowBook> book = ReadInBook(element);
            const GoData* game = book != nullptr ? FirstGoData(*book) : nullptr;
            ASSERT_NE(game, nullptr) << path << ": " << element;
            BWSet stones;
            int side = 0, ko = 0;
            game->PositionAfterNoExtra(game->MoveCount() + 1, stones, side, ko);
            ASSERT_TRUE(stones[Black] == black && stones[White] == white) << path << ": " << element;

            const std::string block = Copy(4903);
            book = ReadInBook(block);
            game = book != nullptr ? FirstGoData(*book) : nullptr;
            ASSERT_NE(game, nullptr) << path << ": " << block;
            List points;
            for (const int move : game->Moves()) points.Append(GoData::MovePoint(move));
            ASSERT_EQ(points.Length(), moves.Length()) << path << ": " << block;
            ListIterator a(points), b(moves);
            for (; a && b; ++a, ++b) ASSERT_EQ(*a, *b) << path;
        }
        EXPECT_GT(checked, 50) << path;
    }
}

// --- Pasting -------------------------------------------------------------------------------

class PasteTest : public ClipboardTest {
  protected:
    int Paste(const std::string& text, GamesTab* into = nullptr) {
        return PasteGamesFromText(String8(text.c_str()), ui.get(), into != nullptr ? into : tab,
                                  &first);
    }
    std::string Documents(const std::string& name) const {
        return scratch.Path("documents") + "/" + name;
    }
    // The GNs of the tab's games, letter case folded.
    static std::vector<std::string> FoldedNames(GamesTab& t) {
        std::vector<std::string> names;
        for (int i = 0; i < t.Games().Count(); ++i) {
            String8 name;
            Node::GetText(t.Games().RootAt(i), prop::gameName, name);
            std::string s = Str(name);
            for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
            names.push_back(s);
        }
        return names;
    }

    Node* first = nullptr;
};

TEST_F(PasteTest, EveryRealFilePastesAllItsGamesWithUniqueNames) {
    std::vector<std::string> files = RealGameFiles(100000);
    if (files.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    int total = 0;
    for (const std::string& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::vector<Node*> roots;
        bool oldMarkup = false;
        const std::string text = all.str();
        GameFile reader(text.c_str());
        (void)reader.ReadGames(roots, oldMarkup);
        const int expected = int(roots.size());
        for (Node* root : roots) Node::DeleteTree(root);
        ASSERT_EQ(Paste(text), expected) << path;
        total += expected;
        ASSERT_NE(first, nullptr) << path;
        // The first pasted game is shown, at its root or its end as option ShowEndOfGame says.
        ASSERT_EQ(Node::Root(tab->Contest().CurrentNode()), first) << path;
    }
    const std::vector<std::string> names = FoldedNames(*tab);
    EXPECT_EQ(int(names.size()), total);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    // All went into one new file, named after the first game and saved.
    ASSERT_EQ(tab->Files().Count(), 1);
    FileInfo* file = data->Tabs().Store().GetFile(tab->Files().Files().At(0));
    EXPECT_EQ(file->GameCount(), total);
    EXPECT_EQ(Str(file->path).rfind(scratch.Path("documents"), 0), 0u) << Str(file->path);
}

TEST_F(PasteTest, TextThatIsNotAGameAtItsStartPastesNothing) {
    const std::string game = "(;GM[1]SZ[19]DT[2020-01-02];B[pd];W[dp])";
    const std::string junkCases[] = {
        "Here is a game I liked:\n" + game,
        "",
        "just words",
        std::string("\x01\x02(;", 3) + "B[pd]",
        "((((((((((((((((",
    };
    for (const std::string& text : junkCases) {
        EXPECT_EQ(Paste(text), 0) << text;
        EXPECT_EQ(tab->Games().Count(), 0) << text;
    }
    EXPECT_EQ(tab->Files().Count(), 0);
    // White space before the game is fine.
    EXPECT_EQ(Paste(" \t\r\n\v\f" + game), 1);
    String8 name;
    Node::GetText(first, prop::gameName, name);
    EXPECT_EQ(Str(name), "2020-01-02a");
}

TEST_F(PasteTest, RandomBytesNeverCrashAndKeepWhatIsThere) {
    ASSERT_EQ(Paste("(;GN[kept];B[aa])"), 1);
    std::mt19937 random(45);
    const std::string pieces[] = {"(", ")", ";", "B[", "W[", "]", "\\", "aa", "GN[", "SZ[",
                                  "999", "\n", "\xff", "AB[", ":", "C["};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int n = int(random() % 40);
        for (int i = 0; i < n; ++i) text += pieces[random() % std::size(pieces)];
        (void)Paste(text);
        ASSERT_GE(tab->Games().Count(), 1);
    }
    EXPECT_GE(tab->Games().IndexOfGameName("kept"), 0);
}

TEST_F(PasteTest, OnlyTheMatchingTabRefusesGames) {
    const std::string game = "(;GN[one];B[aa])";
    for (int type : {GamesTab::kGames, GamesTab::kProblems, GamesTab::kLibrary}) {
        GamesTab* t = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), type)).get();
        EXPECT_EQ(Paste(game, t), 1) << type;
    }
    GamesTab* matching = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 3)).get();
    EXPECT_EQ(Paste(game, matching), 0);
    EXPECT_EQ(matching->Games().Count(), 0);
    EXPECT_EQ(PasteGamesFromText(String8(game.c_str()), ui.get(), nullptr, nullptr), 0);
}

TEST_F(PasteTest, GamesJoinTheFileOfTheCurrentGame) {
    const std::string path = scratch.Path("mine.sgf");
    ASSERT_TRUE(WriteWholeFile(path, "(;GN[a];B[aa])(;GN[b];B[bb])"));
    ASSERT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    tab->GoToNode(tab->Games().RootAt(1));
    EXPECT_EQ(Paste("(;DT[2001-02-03];B[cc])(;DT[2001-02-03];B[dd])(;GN[a];B[ee])"), 3);
    ASSERT_EQ(tab->Files().Count(), 1);
    FileInfo* file = data->Tabs().Store().GetFile(tab->Files().Files().At(0));
    EXPECT_EQ(file->GameCount(), 5);
    EXPECT_TRUE(file->modified);
    EXPECT_EQ(FoldedNames(*tab).size(), 5u);
    String8 name;
    Node::GetText(first, prop::gameName, name);
    EXPECT_EQ(Str(name), "2001-02-03a");
    Node::GetText(file->games[3], prop::gameName, name);
    EXPECT_EQ(Str(name), "2001-02-03b");
    EXPECT_EQ(Node::Root(tab->Contest().CurrentNode()), first);
}

TEST_F(PasteTest, AnExistingFileOfTheFormedNameKeepsItsBytes) {
    const std::string taken = Documents("Mine.sgf");
    const std::string bytes = "not a game, but mine";
    ASSERT_TRUE(WriteWholeFile(taken, bytes));
    ASSERT_TRUE(WriteWholeFile(Documents("Mine-2.sgf"), bytes));
    EXPECT_EQ(Paste("(;GN[Mine];B[aa])"), 1);
    EXPECT_EQ(ReadWholeFile(taken), bytes);
    EXPECT_EQ(ReadWholeFile(Documents("Mine-2.sgf")), bytes);
    const std::string saved = ReadWholeFile(Documents("Mine-3.sgf"));
    EXPECT_NE(saved.find("GN[Mine]"), std::string::npos) << saved;
    // A name with path characters stays inside the documents folder; a dot stays.
    GamesTab* other = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    EXPECT_EQ(Paste("(;GN[../up/v1.2 a:b];B[aa])", other), 1);
    EXPECT_FALSE(ReadWholeFile(Documents(".._up_v1.2 a_b.sgf")).empty());
}

TEST_F(PasteTest, AFormedPathOpenElsewhereGivesANewFileOrTheFirstOfTheTab) {
    const std::string open = Documents("Shared.sgf");
    ASSERT_TRUE(WriteWholeFile(open, "(;GN[Shared];B[aa])"));
    GamesTab* other = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    ASSERT_GE(other->Files().OpenFile(String8(open.c_str()), nullptr, true), 0);
    // A tab without files: a new file of its own, never the open one.
    EXPECT_EQ(Paste("(;GN[Shared];B[bb])"), 1);
    ASSERT_EQ(tab->Files().Count(), 1);
    FileInfo* made = data->Tabs().Store().GetFile(tab->Files().Files().At(0));
    EXPECT_EQ(Str(made->path), Documents("Shared-2.sgf"));
    EXPECT_EQ(other->Games().Count(), 1);
    // A tab with files but no current game: the games join its first file.
    tab->GoToNode(nullptr);
    EXPECT_EQ(Paste("(;GN[Shared];B[cc])"), 1);
    EXPECT_EQ(made->GameCount(), 2);
    EXPECT_EQ(tab->Files().Count(), 1);
}

TEST_F(PasteTest, BookFiguresAreStrippedAndTheClipboardIsTheEntryPoint) {
    uiHooks.clipboard = "(;AP[Folians:1.0]FG[259:fig]GN[book];B[aa])(;AP[Other]FG[259:x]GN[o])";
    EXPECT_EQ(PasteGamesFromClipboard(ui.get(), tab), 2);
    const int row = tab->Games().IndexOfGameName("book");
    ASSERT_GE(row, 0);
    EXPECT_FALSE(Node::HasProp(tab->Games().RootAt(row), prop::figure));
    EXPECT_TRUE(Node::HasProp(tab->Games().RootAt(tab->Games().IndexOfGameName("o")),
                              prop::figure));
    uiHooks.clipboard = "";
    EXPECT_EQ(PasteGamesFromClipboard(ui.get(), tab), 0);
}

// A clipboard whose text could not be read (too slow to come, too large to take) is told apart
// from one that holds no game: the paste finds which, and the message that says so.
TEST_F(PasteTest, AClipboardTooSlowOrTooLargeIsSaidToBeSo) {
    const struct {
        ClipboardFound readFound;  // what the hooks' read answers
        const char* clipboard;
        ClipboardFound found;  // what the paste found
        int32_t message;       // the message that says why nothing was pasted; 0: the paste's own
    } cases[] = {
        {ClipboardFound::kTooSlow, "(;GM[1];B[aa])", ClipboardFound::kTooSlow, kStrClipboardTooSlow},
        {ClipboardFound::kTooLarge, "(;GM[1];B[aa])", ClipboardFound::kTooLarge,
         kStrClipboardTooLarge},
        {ClipboardFound::kText, "", ClipboardFound::kNoText, 0},
        {ClipboardFound::kText, "no game", ClipboardFound::kText, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        uiHooks.readFound = cases[i].readFound;
        uiHooks.clipboard = cases[i].clipboard;
        ClipboardFound found = ClipboardFound::kText;
        EXPECT_EQ(PasteGamesFromClipboard(ui.get(), tab, &found), 0) << "case " << i;
        EXPECT_EQ(found, cases[i].found) << "case " << i;
        EXPECT_EQ(ClipboardFailureMessage(found), cases[i].message) << "case " << i;
    }
    uiHooks.readFound = ClipboardFound::kText;
    EXPECT_EQ(tab->Games().Count(), 0);
}

TEST_F(PasteTest, ATenMegabyteCollection) {
    std::string text;
    int games = 0;
    for (int i = 0; text.size() < 10u << 20; ++i, ++games)
        text += "(;GM[1]SZ[19]DT[2003-04-05]PB[p" + std::to_string(i % 97) + "]PW[q]" +
                ";B[pd];W[dp];B[pq];W[dd];B[qk];W[nc];B[pf];W[jd];B[cf];W[ch];B[de]C[" +
                std::string(1400, 'x') + "])\n";
    EXPECT_EQ(Paste(text), games);
    EXPECT_EQ(tab->Games().Count(), games);
    EXPECT_EQ(Node::Root(tab->Contest().CurrentNode()), first);
    const std::vector<std::string> names = FoldedNames(*tab);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

}  // namespace
