// Books made from game records: small SGF fixtures of our own, each book written as book source
// and compared byte for byte with a golden file in tests/book/data/game-books/ (run with
// FOLIANS_UPDATE_GOLDEN=1 to write them again, then read every difference before keeping it);
// the comment line rules; the games left exactly as they were; every game of the collections
// within reach; and trees too long or too deep for recursion.
#include "book/GameBookMaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "BookTreeTestUtil.h"
#include "DiagramTestUtil.h"
#include "GameTreeSamples.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/GameComments.h"
#include "book/TextRun.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "support/BookLayoutCheck.h"
#include "support/FixedAdvanceLayout.h"
#include "support/GeneratedBook.h"
#include "support/PageSection.h"
#include "support/ScratchFolder.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"
#include "tree/Node.h"
#include "tree/TextProperty.h"

namespace {

const std::string kGoldenDir = FOLIANS_SOURCE_DIR "/tests/book/data/game-books/";

// The book of the games with the count rule at split moves.
// threads: as MakeFlowBookFromGames takes them.
BookPtr MakeBook(const GameTrees& trees, int split = 50, int threads = 0) {
    EnsureDiagramOptions();
    const int saved = Options::GetInt(kOptDiagramSplitMoves);
    Options::SetInt(kOptDiagramSplitMoves, split);
    BookPtr book(MakeFlowBookFromGames(GameList(trees), kLanguageEnglish, threads));
    Options::SetInt(kOptDiagramSplitMoves, saved);
    return book;
}

std::string Written(FlowBook& book) {
    String8 out;
    EXPECT_TRUE(WriteFlowToString(book, out));
    return Str(out);
}

// The flows of kind T of every chapter, in order.
template <class T>
std::vector<T*> FlowsOf(FlowBook& book) {
    std::vector<T*> out;
    for (FlowChapter* chapter : book.Chapters())
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it)
            if (auto* flow = dynamic_cast<T*>(*it)) out.push_back(flow);
    return out;
}

// The main-line diagrams of each chapter (those taking a range of the game data's moves) cover
// its game's moves in order, without a gap: each starts after the one before ends (or at its
// last move, when its range starts a move early) and the last ends with the game data's last
// move. Diagrams without moves are passed over, and so are the games that keep their own
// figures (BK bit 2), which cut them where they like.
void ExpectMainLineCovered(FlowBook& book, const GameTrees& trees, const std::string& where) {
    const std::vector<FlowChapter*> chapters = book.Chapters();
    ASSERT_EQ(chapters.size(), trees.roots.size()) << where;
    for (size_t i = 0; i < chapters.size(); ++i) {
        if ((Node::GetInt(trees.roots[i], prop::book) & 4) != 0) continue;
        FlowChapter* chapter = chapters[i];
        int covered = 0;
        int moves = -1;
        bool any = false;
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            auto* d = dynamic_cast<FlowDiagram*>(*it);
            if (d == nullptr) {
                if (auto* data = dynamic_cast<FlowGoData*>(*it)) moves = data->game->MoveCount();
                continue;
            }
            if (d->to == 0) continue;
            any = true;
            EXPECT_TRUE(d->at == covered + 1 || (d->at == covered && covered > 0))
                << where << " " << Str(chapter->element.id) << ": diagram at " << d->at << " after "
                << covered;
            EXPECT_GE(d->to, d->at) << where;
            covered = d->to;
        }
        if (any) {
            EXPECT_EQ(covered, moves) << where << " " << Str(chapter->element.id);
        }
    }
}

struct BookCase {
    const char* name;  // golden file name
    std::string sgf;
    int split = 50;
};

std::vector<BookCase> BookCases() {
    const std::string lines =
        "# The opening\n"
        "A first remark on D4 and Q16.\n"
        "(diagram.png \"An old picture\")\n"
        "(an aside in parentheses)\n"
        "\"The caption\"\n"
        "###### six hashes\n"
        "## \n"
        "Black: Honinbo White: Someone Date: 1846\n"
        "12-30: the range goes, the text stays\n"
        "A triangle \xE2\x88\x86 and ^T, a string ^309 and ^99999999999 left\n"
        "# After the text";
    return {
        {"figures-every-50", "(;SZ[19]" + SgfMoves(120) + ")"},
        {"figures-count-off", "(;SZ[19]" + SgfMoves(120) + ")", 0},
        {"branch", "(;SZ[19];B[pd];W[dp](;B[pp];W[dd])(;B[dd];W[pp]))"},
        {"range-1-40", "(;SZ[19];B[ss]C[1-40 the opening];W[rr]" + SgfMoves(58) + ")"},
        {"range-from-previous-move", "(;SZ[19]" + SgfMoves(10) +
                                         ";B[ss]C[Remark\n10 - 40: a fight];W[rr]" + SgfMoves(48) +
                                         ")"},
        {"problem-setup-only", "(;SZ[9]AB[cc][dc]AW[cd](;W[dd])(;AB[ee]AW[ef]))"},
        {"book-bit-2", "(;BK[4];B[aa];W[bb]FG[0:Own figure];B[cc](;W[dd])(;W[ee]))"},
        {"comment-lines", "(;SZ[19];B[pd]C[" + lines + "];W[dp])"},
        {"komi-lines",
         "(;GN[Komi given]PB[Black One]BR[3d]PW[White Two]WR[5d]KM[6.5]HA[0]DT[2001-02-03]"
         "PC[Tokyo]EV[Meijin]RO[3]AN[Nobody]RE[B+3.5];B[pd];W[dp])"
         "(;GN[No komi, a date]PW[White Two]DT[1846];B[pd])"
         "(;GN[No komi, no date]PW[White Two];B[pd])"},
        {"trailing-blank", "(;PB[Trailing ]PW[]EV[Event];B[pd])"},
        {"players-in-comment", "(;GN[Named in the comment]GC[Black: A\nWhite: B]PB[A]PW[B];B[pd])"},
        // The variation at move 3 is framed to the lower right quarter; the three moves of the
        // one inside it are framed 7 by 7 in the corner.
        {"variation-frame-7x7",
         "(;SZ[19];B[pd];W[dp](;B[dd])(;B[kk];W[rr](;B[pp])(;B[qo];W[qp];B[po])))"},
        {"view-of-the-game", "(;SZ[19]VW[jj:ss];B[qq];W[pq](;B[rr])(;B[rq];W[rr];B[qr]))"},
        {"pass-as-tenuki", "(;SZ[19];B[pd];W[dp](;B[pp])(;B[dd];W[];B[cc]))"},
        {"choices-answer",
         "(;SZ[19];B[pd];W[dp]LB[cc:A][dd:B]C[Where now?\n|A=3|B=1|];B[cc]C[Right.];W[dd])"},
        {"values-stay-text",
         "(;GN[Game (1), round\t2]PB[A__b__]PW[<a href=x>y</a>]EV[**bold** ^T ==u==]"
         "RE[W+R];B[pd]N[Move __one__])"},
        {"two-games", "(;GN[First];B[pd];W[dp])(;GN[Second];B[dd];W[pp])"},
        // Names, comment lines and references that leave no text add no paragraph.
        {"blank-texts", "(;SZ[19];B[pd]N[]C[^99999 \n^99999];W[dp]N[ ])"},
        // Setup stones of a variation in the file's order, twice, and off the board.
        {"setup-stones-in-a-variation",
         "(;SZ[9];B[ee](;W[cc])(;AB[ia][ha][ha]AW[ga]AE[ff][zz][ee]C[setup];W[dd]))"},
        // A node without a move inside a figure's stretch: its comment comes once.
        {"comment-without-move", "(;SZ[19];B[pd]C[first];C[between];W[dp])"},
        // MN starts the count again: the figures still take the game data's moves in order.
        {"move-number-restarts",
         "(;SZ[19]" + SgfMoves(10) + ";B[ss]MN[1];W[rr]" + SgfMoves(58) + ")"},
    };
}

// The game data a figure of a game's main line holds is what reading its written form gives:
// the same position, side to play, moves and first move number.
void ExpectFiguresReadBackAlike(FlowBook& made, FlowBook& read) {
    const std::vector<FlowDiagram*> ours = FlowsOf<FlowDiagram>(made);
    const std::vector<FlowDiagram*> theirs = FlowsOf<FlowDiagram>(read);
    ASSERT_EQ(ours.size(), theirs.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        if (!ours[i]->isFig) continue;
        SCOPED_TRACE("diagram " + std::to_string(i + 1));
        const GoData& a = *ours[i]->game;
        const GoData& b = *theirs[i]->game;
        EXPECT_EQ(a.BoardSize(), b.BoardSize());
        EXPECT_TRUE(a.Setup() == b.Setup());
        EXPECT_EQ(a.SideToPlay(), b.SideToPlay());
        EXPECT_TRUE(a.Moves() == b.Moves());
        EXPECT_EQ(a.FirstMoveNumber(), b.FirstMoveNumber());
        EXPECT_EQ(ours[i]->diagram.FirstMoveNumber(), theirs[i]->diagram.FirstMoveNumber());
    }
}

TEST(GameBook, FixturesWrittenAsBookSource) {
    EnsureDiagramEnvironment();
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    for (const BookCase& c : BookCases()) {
        SCOPED_TRACE(c.name);
        auto trees = ReadTrees(c.sgf);
        ASSERT_FALSE(trees->roots.empty());
        for (Node* root : trees->roots) Node::MarkLoaded(root);
        const std::string before = TreesSnapshot(*trees);
        BookPtr book = MakeBook(*trees, c.split);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(TreesSnapshot(*trees), before);
        const std::string text = Written(*book);
        const std::string path = kGoldenDir + c.name + ".folian";
        if (update) {
            EXPECT_TRUE(WriteWholeFile(path, text)) << path;
        } else {
            EXPECT_EQ(text, ReadWholeFile(path));
        }
        // The written book reads back as the same book.
        BookPtr again(ReadFlowBookFromString(String8(text.c_str())));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Written(*again), text);
        ExpectFiguresReadBackAlike(*book, *again);
        for (const std::string& v : BookLayoutViolations(*book)) ADD_FAILURE() << v;
        ExpectMainLineCovered(*book, *trees, c.name);
    }
}

// The targets of the links of every paragraph in order, each with "+" when it is valid, "-"
// when not.
std::string LinkStates(FlowBook& book) {
    std::string out;
    for (FlowPara* para : FlowsOf<FlowPara>(book)) {
        const TextRunList& runs = para->paragraph.RunList();
        for (int i = 0; i < runs.Size(); ++i) {
            if (runs[i].Kind() != TextRunKind::Link) continue;
            const auto& link = static_cast<const TextRunWithLink&>(runs[i]);
            out += Str(link.target) + (link.IsValid() ? "+ " : "- ");
        }
    }
    return out;
}

// The games of the fixtures, times times over.
std::string FixturesOver(int times) {
    std::string fixtures;
    for (const BookCase& c : BookCases()) fixtures += c.sgf;
    std::string games;
    for (int i = 0; i < times; ++i) games += fixtures;
    return games;
}

// A game whose comment links back to the second game and forward to one the book lacks.
constexpr const char* kLinkingGame =
    "(;GN[Links]C[Back to <a href=\"ch2\">the second game</a>, on to <a "
    "href=\"ch9999\">a later one</a>.];B[dd])";

// A long list of games is made on several threads, in runs of games each made in a book of
// its own: the book is the one made on one thread, byte for byte (the bases of variations are
// numbered on across the runs), its links are valid alike (a comment linking back to an
// earlier game is looked up in the whole book, one linking forward is not found), and the
// games are left as they were. The fixtures over and over, and the real games within reach.
TEST(GameBook, ThreadsMakeTheSameBook) {
    EnsureDiagramEnvironment();
    EnsureDiagramOptions();  // the trees are written with them before and after
    const std::string fixtures = FixturesOver(1);
    const std::string games = FixturesOver(14);
    const std::string links = kLinkingGame;
    const struct {
        const char* what;
        std::string sgf;
        const char* links;  // the states of the links
    } cases[] = {
        {"the fixtures over and over", games, ""},
        {"with links to other games in the last run", games + links + fixtures, "ch2+ ch9999- "},
        {"with links in the first run", links + games, "ch2- ch9999- "},
        {"the real games", "", nullptr},
    };
    // The real games within reach as one list, when there are enough of them.
    GameTrees real;
    for (const std::string& path : CollectionFiles()) (void)ReadFileTrees(path, real);
    if (real.roots.size() < 4 * 48u) std::printf("no game collection: only the fixtures\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<GameTrees> read;
        GameTrees* trees = &real;
        if (c.sgf.empty()) {
            if (real.roots.size() < 4 * 48u) continue;
        } else {
            read = ReadTrees(c.sgf);
            trees = read.get();
        }
        ASSERT_GT(trees->roots.size(), 4 * 48u);
        for (Node* root : trees->roots) Node::MarkLoaded(root);
        const std::string before = TreesSnapshot(*trees);
        BookPtr one = MakeBook(*trees, 50, 1);
        BookPtr four = MakeBook(*trees, 50, 4);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(four, nullptr);
        const std::string text = Written(*one);
        if (c.links != nullptr) { EXPECT_NE(text.find("base=d"), std::string::npos); }
        EXPECT_EQ(Written(*four), text);
        if (c.links != nullptr) { EXPECT_EQ(LinkStates(*one), c.links); }
        EXPECT_EQ(LinkStates(*four), LinkStates(*one));
        EXPECT_EQ(TreesSnapshot(*trees), before);
    }
}

// Games read from a file are made into chapters a block at a time, in the order read, and the
// book takes them in the order of the games' names: it is the book made on one thread of the
// games in that order, its links and pages alike (the chapters made apart show paragraphs
// built again in the book), and once a block is made its games keep only their roots' game
// information, but for a game whose chapter is made again in the book (one that links to
// others).
TEST(GameBook, BlocksReadMakeTheSameBook) {
    EnsureDiagramEnvironment();
    EnsureDiagramOptions();
    const std::string fixtures = FixturesOver(1);
    const std::string games = FixturesOver(7) + kLinkingGame + FixturesOver(7);
    const struct {
        const char* what;
        std::string sgf;  // empty: the real games within reach
        size_t perBlock;
        int threads;
    } cases[] = {
        {"the fixtures, a link among them, in blocks on four threads", games + fixtures, 100, 4},
        {"blocks on one thread", games + fixtures, 150, 1},
        {"blocks too small to share among threads", games, 40, 4},
        {"the real games", "", 500, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameTrees reference;
        GameTrees read;
        if (c.sgf.empty()) {
            for (const std::string& path : CollectionFiles()) {
                (void)ReadFileTrees(path, reference);
                (void)ReadFileTrees(path, read);
            }
            if (reference.roots.size() < 2 * c.perBlock) continue;
        } else {
            std::unique_ptr<GameTrees> a = ReadTrees(c.sgf);
            std::unique_ptr<GameTrees> b = ReadTrees(c.sgf);
            reference.roots.swap(a->roots);
            read.roots.swap(b->roots);
        }
        ASSERT_EQ(read.roots.size(), reference.roots.size());
        const size_t n = read.roots.size();
        // The book's order: the games shuffled, as sorting by name would take them.
        std::vector<size_t> order(n);
        for (size_t i = 0; i < n; ++i) order[i] = i;
        std::mt19937 random(7);
        std::shuffle(order.begin(), order.end(), random);
        GameTrees inOrder;
        for (size_t i : order) inOrder.roots.push_back(reference.roots[i]);
        BookPtr expected = MakeBook(inOrder, 50, 1);
        inOrder.roots.clear();  // reference owns them

        const int saved = Options::GetInt(kOptDiagramSplitMoves);
        Options::SetInt(kOptDiagramSplitMoves, 50);
        auto maker = std::make_unique<GameBookMaker>(kLanguageEnglish, c.threads, true, c.perBlock);
        for (Node* root : read.roots) maker->Take(root);
        std::vector<Node*> roots = read.roots;
        read.roots.clear();  // the maker owns them
        const size_t made = n / c.perBlock * c.perBlock;
        size_t whole = 0;
        for (size_t i = 0; i < made; ++i)
            whole += Node::FirstChild(roots[i]) != nullptr || Node::HasProps(roots[i]) ? 1 : 0;
        EXPECT_EQ(whole, c.sgf.empty() ? 0u : 1u) << "games kept whole";
        std::vector<Node*> bookOrder;
        for (size_t i : order) bookOrder.push_back(roots[i]);
        BookPtr book(maker->MakeBook(bookOrder));
        Options::SetInt(kOptDiagramSplitMoves, saved);
        ASSERT_NE(book, nullptr);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(Written(*book), Written(*expected));
        EXPECT_EQ(LinkStates(*book), LinkStates(*expected));
        if (!c.sgf.empty()) {
            FixedAdvanceLayout shown, reference;
            const FolianFormat format = MakePageFormat(PageFormatKind::OneColumn);
            for (auto [layout, of] : {std::pair{&shown, book.get()}, std::pair{&reference, expected.get()}}) {
                layout->BuildFromBook(of, false, true, false, English());
                layout->SetFormat(format);
                layout->FormatAll();
            }
            EXPECT_EQ(DumpLayoutPages(shown), DumpLayoutPages(reference));
        }
        maker.reset();
    }
}

// The inputs GameBookFuzz found faults with (a first byte for the moves per figure, then the
// game file): each book is written alike twice and leaves its games as they were.
TEST(GameBook, FuzzFoundInputsWriteStably) {
    EnsureDiagramEnvironment();
    for (const char* name : {"gamebook-empty-name-heading", "gamebook-setup-stones-order",
                             "gamebook-moves-off-the-board", "gamebook-first-write-settles",
                             "gamebook-komi-sixteenths", "gamebook-marks-off-a-small-board",
                             "gamebook-arrow-end-off-a-small-board"}) {
        SCOPED_TRACE(name);
        const std::string input =
            ReadWholeFile(std::string(FOLIANS_SOURCE_DIR "/fuzz/regressions/") + name);
        ASSERT_GT(input.size(), 1u);
        auto trees = ReadTrees(input.substr(1, input.find('\0') - 1));
        ASSERT_FALSE(trees->roots.empty());
        (void)TreesSnapshot(*trees);
        const std::string before = TreesSnapshot(*trees);
        BookPtr book = MakeBook(*trees, input[0] % 64);
        EXPECT_EQ(TreesSnapshot(*trees), before);
        const std::string text = Written(*book);
        BookPtr again(ReadFlowBookFromString(String8(text.c_str())));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(Written(*again), text);
        for (const std::string& v : BookLayoutViolations(*book)) ADD_FAILURE() << v;
    }
}

TEST(GameBook, BookAndChapterIds) {
    EnsureDiagramEnvironment();
    const struct {
        const char* name;
        const char* id;
    } cases[] = {
        {"Plain", "Plain"},
        {"Game (1), round\t2", "Game__1___round_2"},
        {"(Leading) name", "Leading__name"},
        {"\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A", "\xE6\x9C\xAC\xE5\x9B\xA0\xE5\x9D\x8A"},
        {"---", "ch1"},
    };
    for (const auto& c : cases) {
        auto trees = ReadTrees(std::string("(;GN[") + c.name + "];B[pd])(;B[dd])");
        BookPtr book = MakeBook(*trees);
        EXPECT_EQ(Str(book->element.id), c.id) << c.name;
        std::vector<std::string> chapters;
        for (FlowChapter* chapter : book->Chapters()) chapters.push_back(Str(chapter->element.id));
        EXPECT_EQ(chapters, (std::vector<std::string>{"ch1", "ch2"}));
    }
}

TEST(GameBook, ValuesFromTheFileShowAsWritten) {
    EnsureDiagramEnvironment();
    auto trees = ReadTrees("(;PB[A__b__]PW[<a href=x>y</a>]EV[**e** ^T]RE[B+R];B[pd])");
    BookPtr book = MakeBook(*trees);
    std::string shown;
    for (FlowPara* para : FlowsOf<FlowPara>(*book)) shown += Str(para->paragraph.Text()) + "\n";
    // The word joiners that keep the markup inert have no width; without them the text is the
    // file's.
    std::string plain;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown.compare(i, 3, "\xE2\x81\xA0") == 0) {
            i += 2;
            continue;
        }
        plain += shown[i];
    }
    EXPECT_NE(plain.find("White Player: <a href=x>y</a>"), std::string::npos) << plain;
    EXPECT_NE(plain.find("Black Player: A__b__"), std::string::npos) << plain;
    EXPECT_NE(plain.find("**e** ^T"), std::string::npos) << plain;
}

TEST(GameComments, LinesAreCutAndClassified) {
    EnsureDiagramEnvironment();
    const struct {
        const char* comment;
        std::vector<std::string> lines;
    } cases[] = {
        {"  one  \r\n\ntwo", {"one", "", "two"}},
        {"12-30: the fight\n5 \xE2\x80\x93 7. x", {"the fight", "x"}},
        {"\xE2\x88\x86 and \xC3\x86", {"^T and ^T"}},
        {"", {}},
        {"last\n", {"last"}},
        {"  7-9:  spaced out \t\r\n  ", {"spaced out", ""}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        String8 line;
        int position = 0;
        const String8 comment(c.comment);
        while (NextCommentLine(comment, position, line)) lines.push_back(Str(line));
        EXPECT_EQ(lines, c.lines) << c.comment;
    }

    const struct {
        const char* line;
        bool heading;
        int level;
        const char* text;
    } headings[] = {
        {"# Title", true, 1, "Title"}, {"##### Five", true, 5, "Five"},
        {"###### Six", false, 0, ""},  {"## ", false, 0, ""},
        {"#Title", false, 0, ""},      {"##", false, 0, ""},
        {"# a # b", true, 1, "a # b"},
    };
    for (const auto& h : headings) {
        String8 text;
        int level = 0;
        EXPECT_EQ(IsHeadingLine(String8(h.line), text, level), h.heading) << h.line;
        if (!h.heading) continue;
        EXPECT_EQ(level, h.level) << h.line;
        EXPECT_EQ(Str(text), h.text) << h.line;
    }

    const struct {
        const char* line;
        bool image;
        const char* name;
        const char* caption;
    } images[] = {
        {"(board.png)", true, "board.png", ""},
        {"(board.jpg \"A caption\")", true, "board.jpg", "A caption"},
        {"(board.JPG)", false, "board.JPG", ""},
        {"(old.png \xE2\x80\x9C"
         "curly\xE2\x80\x9D)",
         true, "old.png", "curly"},
        {"(an aside)", false, "an aside", ""},
        {"board.png", false, "", ""},
    };
    for (const auto& i : images) {
        String8 name;
        String8 caption;
        EXPECT_EQ(IsImageReference(String8(i.line), name, caption), i.image) << i.line;
        EXPECT_EQ(Str(name), i.name) << i.line;
        EXPECT_EQ(Str(caption), i.caption) << i.line;
    }

    String8 text;
    EXPECT_TRUE(IsCaptionLine(String8("\"Cap\""), text));
    EXPECT_EQ(Str(text), "Cap");
    EXPECT_FALSE(IsCaptionLine(String8("\""), text));
    EXPECT_TRUE(IsChoicesLine(String8("|A=1|B|"), text));
    EXPECT_EQ(Str(text), "A=1|B");
    EXPECT_FALSE(IsChoicesLine(String8("|"), text));
}

// A comment valid as stored is read in place (one of hundreds of megabytes is not copied);
// one with a broken byte is mended in a copy; an absent one gives null.
TEST(GameComments, StoredTextsReadInPlaceWhenValid) {
    EnsureDiagramEnvironment();
    auto trees = ReadTrees("(;C[root words];B[pd];W[dp])");
    Node* root = trees->roots[0];
    Node* move = Node::Navigate(root, kNavFirstChild);
    Node::SetText(move, prop::comment, String8("bad \xFF byte"));
    String8 holder;
    const String8* valid = ValidStoredText(root, prop::comment, holder);
    const auto* stored = dynamic_cast<const TextProperty*>(Node::Get(root, prop::comment));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(valid, &stored->Text());
    const String8* mended = ValidStoredText(move, prop::comment, holder);
    EXPECT_EQ(mended, &holder);
    EXPECT_EQ(Str(holder), "bad \xEF\xBF\xBD byte");
    EXPECT_EQ(ValidStoredText(Node::Navigate(move, kNavFirstChild), prop::comment, holder), nullptr);
    // The book shows both, the stored texts left as they were.
    BookPtr book = MakeBook(*trees);
    std::string shown;
    for (FlowPara* para : FlowsOf<FlowPara>(*book)) shown += Str(para->paragraph.Text()) + "\n";
    EXPECT_NE(shown.find("root words\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("bad \xEF\xBF\xBD byte\n"), std::string::npos) << shown;
    EXPECT_EQ(Str(stored->Text()), "root words");
}

TEST(GameComments, StringReferences) {
    EnsureDiagramEnvironment();
    const std::string moves = Str(Translate(kStrGameMovesPlayed));
    ASSERT_FALSE(moves.empty());
    const struct {
        const char* line;
        std::string expanded;
    } cases[] = {
        {"a ^307 b", "a " + moves + " b"},
        {"^T stays", "^T stays"},
        {"^99999999999 is no id", "^99999999999 is no id"},
        {"end ^", "end ^"},
        {"^307^307", moves + moves},
    };
    for (const auto& c : cases) {
        String8 line(c.line);
        ExpandStringRefs(line);
        EXPECT_EQ(Str(line), c.expanded) << c.line;
    }
}

// Long lines and deep trees make a book without recursion on the depth and without a walk
// per node over the rest of the line; the trees are exactly as they were afterwards.
TEST(GameBook, HugeTreesMakeBooks) {
    EnsureDiagramEnvironment();
    auto line = ReadTrees("(;SZ[19]" + SgfMoves(100000, 7) + ")");
    ASSERT_EQ(line->roots.size(), 1u);
    GameTrees deep;
    AddDeepVariations(deep, 100000);
    const struct {
        const char* what;
        GameTrees* trees;
        size_t diagrams;  // at least
    } cases[] = {{"100,000 moves", line.get(), 2000}, {"nested 100,000 deep", &deep, 100000}};
    for (const auto& c : cases) {
        const std::string before = TreesSnapshot(*c.trees);
        BookPtr book = MakeBook(*c.trees);
        ASSERT_NE(book, nullptr) << c.what;
        EXPECT_GE(FlowsOf<FlowDiagram>(*book).size(), c.diagrams) << c.what;
        EXPECT_EQ(TreesSnapshot(*c.trees), before) << c.what;
    }
    BookPtr book = MakeBook(*line);
    ExpectMainLineCovered(*book, *line, "100,000 moves");
}

// Every game file of Debian's goban-original-games and of the shared corpus: the trees the
// same before and after, the main line covered without gap, the book laid out soundly.
TEST(GameBook, RealGamesMakeSoundBooks) {
    EnsureDiagramEnvironment();
    const std::vector<std::string> files = CollectionFiles();
    if (files.empty())
        GTEST_SKIP() << "no game collection (goban-original-games, ../shared/corpus)";
    const size_t games = CheckEachGameFile(files, [](const std::string& path, GameTrees& trees) {
        const std::string before = TreesSnapshot(trees);
        BookPtr book = MakeBook(trees);
        ASSERT_NE(book, nullptr) << path;
        EXPECT_EQ(TreesSnapshot(trees), before) << path;
        ExpectMainLineCovered(*book, trees, path);
        for (const std::string& v : BookLayoutViolations(*book)) ADD_FAILURE() << path << ": " << v;
    });
    EXPECT_GT(games, 500u);
}

}  // namespace
