// The worked examples of the go element and the diagram elements, in one table: each row reads
// a book, describes one game-data or diagram flow, lists its messages and shows how it is
// written back; then the written book is read again and every game-data flow must describe the
// same.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BookTreeTestUtil.h"
#include "FlowGameDataTestUtil.h"
#include "book/BookElementType.h"
#include "book/FlowChapter.h"
#include "book/GoData.h"
#include "support/StdText.h"

namespace {

struct GameDataCase {
    const char* source;     // elements after the book and chapter; {G120} and {G5} expand
    const char* id;         // the flow described
    const char* described;  // DescribeGameData
    const char* errors;     // its messages joined with " / "
    const char* written;    // its element as written back; null: not checked
};

std::string Expand(std::string text) {
    const std::pair<const char*, std::string> games[] = {
        {"{G120}", "::go(#g) mv=\"" + QuietMoves(120) + "\"\n\n"},
        {"{G5}", "::go(#g) mv=\"" + QuietMoves(5) + "\"\n\n"},
    };
    for (const auto& [key, value] : games) {
        for (size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, strlen(key), value);
    }
    return "::book(#b)\n\n::chapter(#c)\n\n" + text;
}

// Every game-data flow of the book, described, one per line.
std::string DescribeFlows(FlowBook& book) {
    std::string out;
    for (FlowChapter* chapter : book.Chapters()) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            if (const auto* data = dynamic_cast<const FlowGoData*>(*it))
                out += Str(data->element.id) + ": " + DescribeGameData(*data) + "\n";
        }
    }
    return out;
}

const GameDataCase kGameDataCases[] = {
    // Setup stones only: black to play, no moves; pl=b written because of the stones.
    {"::go(#a) ab=D4Q16 aw=C3", "a", "sz19 b ab[Q16 D4] aw[C3] mv[] mn1", "",
     "\n\n::go(#a) ab=Q16D4 aw=C3 pl=b"},
    // Move ranges over a base of 120 moves numbered from 1.
    {"{G120}::go(#e) base=g at=end", "e", "~sz19 b stones60+60 moves0 mn1 base:g at999 to0", "",
     "\n\n::go(#e) base=g at=end"},
    {"{G120}::go(#e) base=g at=122", "e", "~sz19 b stones60+60 moves0 mn1 base:g at122 to0",
     "'at' too large: 122 max: 121", nullptr},
    {"{G120}::go(#e) base=g to=121", "e", "~sz19 b stones0+0 moves120 mn1 base:g at1 to121",
     "'to' too large: 121 max: 120", nullptr},
    {"{G120}::go(#e) base=g at=0", "e", "~sz19 b stones0+0 moves0 mn1 base:g at0 to0", "",
     "\n\n::go(#e) base=g at=0"},
    {"{G120}::go(#e) base=g", "e", "~sz19 b stones0+0 moves0 mn1 base:g at1 to0", "",
     "\n\n::go(#e) base=g"},
    {"{G120}::go(#e) base=g at=100 to=end", "e",
     "~sz19 w stones50+49 moves21 mn1 base:g at100 to999", "",
     "\n\n::go(#e) base=g at=100 to=end"},
    // base=none stops a diagram from continuing the game data, and is written back.
    {"{G5}::dia(#d) base=none", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6", "",
     "\n\n::dia(#d) base=none"},
    // A size other than the base's drops the base; written back it stays dropped.
    {"{G5}::dia(#d) sz=13", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6",
     "board size must be same as base, maybe add base=none", "\n\n::dia(#d) base=none"},
    // A size outside 2..19 is 19.
    {"::go(#a) sz=25", "a", "sz19 b ab[] aw[] mv[] mn1", "board size must be 2 to 19, 19 taken: 25",
     "\n\n::go(#a)"},
    {"::go(#a) sz=0", "a", "sz19 b ab[] aw[] mv[] mn1", "board size must be 2 to 19, 19 taken: 0",
     nullptr},
    {"::go(#a) sz=-3 ab=C3", "a", "sz19 b ab[C3] aw[] mv[] mn1",
     "board size must be 2 to 19, 19 taken: -3", nullptr},
    {"::go(#a) sz=9 ab=C3", "a", "sz9 b ab[C3] aw[] mv[] mn1", "", "\n\n::go(#a) sz=9 ab=C3 pl=b"},
    // A diagram's size keeps its place when written twice.
    {"::dia(#d) sz=9 ab=C3", "d", "sz9 b ab[C3] aw[] mv[] mn1 w1 c6", "",
     "\n\n::dia(#d) sz=9 ab=C3 pl=b"},
    // An sgf attribute replaces every other one, the base included.
    {"{G5}::dia(#d) base=g at=3 ab=K10 sgf=\"(;SZ[9]AB[cc];B[dd];W[ee])\"", "d",
     "sz9 b ab[C7] aw[] mv[D6 E5] mn1 w1 c6", "", nullptr},
    // Two moves of one colour: a pass between them, read back as the same two moves.
    {"::go(#a) mv=\"D4 Pass Q16\"", "a", "sz19 b ab[] aw[] mv[D4 Pass Q16] mn1", "",
     "\n\n::go(#a) mv=D4PassQ16"},
    // In a list of point names the word pass is read in any case, not as SGF pairs; in SGF
    // pairs alone "pass" stays the two points pa and ss.
    {"::go(#a) mv=\"D4,pass,Q16\"", "a", "sz19 b ab[] aw[] mv[D4 Pass Q16] mn1", "",
     "\n\n::go(#a) mv=D4PassQ16"},
    {"::go(#a) mv=\"d4,PASS,q16\"", "a", "sz19 b ab[] aw[] mv[D4 Pass Q16] mn1", "",
     "\n\n::go(#a) mv=D4PassQ16"},
    {"::go(#a) mv=dppass", "a", "sz19 b ab[] aw[] mv[D4 Q19 T1] mn1", "",
     "\n\n::go(#a) mv=D4Q19T1"},
    // "ae" without a base changes nothing.
    {"::go(#a) ab=D4 ae=D4", "a", "sz19 b ab[D4] aw[] mv[] mn1", "", "\n\n::go(#a) ab=D4 ae=D4 pl=b"},
    // With a base, ab, aw and ae change its position.
    {"{G5}::go(#e) base=g at=3 ab=K10 ae=A19", "e", "sz19 b ab[K10] aw[A1] mv[] mn1 base:g at3 to0",
     "", "\n\n::go(#e) base=g at=3 ab=K10 ae=A19"},
    // The ko point.
    {"::go(#a) ab=D4 aw=E5 koPoint=D5", "a", "sz19 b ab[D4] aw[E5] mv[] mn1", "",
     "\n\n::go(#a) ab=D4 aw=E5 koPoint=D5 pl=b"},
    // A var continues the current diagram; the others the current game data.
    {"{G5}::dia(#d1) at=3\n\n::var(#v) mv=C3", "v",
     "sz19 b ab[A19] aw[A1] mv[C3] mn1 base:d1 at1 to0 w1 c6", "", "\n\n::var(#v) mv=C3"},
    {"{G5}::dia(#d1) at=3\n\n::dia(#v) mv=C3", "v",
     "sz19 b ab[] aw[] mv[C3] mn1 base:g at1 to0 w1 c6", "", nullptr},
    // A problem takes its base's 5 moves as its solution and is written without "correct".
    {"{G5}::prb(#p)", "p", "sz19 b ab[] aw[] mv[] mn1 base:g at1 to0 ok[A19A1B19B1C19;] w0 c6 "
     "toPlay fromBase", "", "\n\n::prb(#p)"},
    // Sequences: with a comment both texts stay as read; without, they are rewritten.
    {"::prb(#p) correct=\"D4(good shape) C3;Q16\" wrong=E5", "p",
     "sz19 b ab[] aw[] mv[] mn1 ok[D4(1)C3;Q16;] bad[E5;] notes[good shape] w0 c6 toPlay", "",
     "\n\n::prb(#p) correct=\"D4(good shape) C3;Q16\" wrong=E5"},
    {"::prb(#p) correct=\"D4 C3;Q16\"", "p", "sz19 b ab[] aw[] mv[] mn1 ok[D4C3;Q16;] w0 c6 toPlay",
     "", "\n\n::prb(#p) correct=\"D4C3;Q16;\""},
    {"::dia(#d) correct=D4", "d", "sz19 b ab[] aw[] mv[] mn1 ok[D4;] w1 c6",
     "wrong attribute for element type: ::dia has correct / only prb can specify correct or wrong "
     "moves",
     nullptr},
    // The problem text is the body expanded; written back, the body stays as read.
    {"::prb(#p) correct=D4\n#btp#!", "p",
     "sz19 b ab[] aw[] mv[] mn1 ok[D4;] w0 c6 toPlay txt[Black to play!]", "",
     "\n\n::prb(#p) correct=\"D4;\" #btp#!"},
    // Width, break, align and coord.
    {"::fig(#f) width=quarter", "f", "sz19 b ab[] aw[] mv[] mn1 w0 c6 fromTo",
     "width must be full, dia, half, or third", "\n\n::fig(#f)"},
    {"::dia(#d) width=quarter", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6",
     "width must be full, dia, half, or third", "\n\n::dia(#d)"},
    {"::dia(#d) width=half", "d", "sz19 b ab[] aw[] mv[] mn1 w2 c6", "", "\n\n::dia(#d) width=half"},
    {"::dia(#d) break=line", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6", "", "\n\n::dia(#d)"},
    {"::dia(#d) break=xyz", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6", "xyz", "\n\n::dia(#d)"},
    // A repeated attribute is dropped on writing: the first one read is the one in force.
    {"::dia(#d) break=xyz break=late", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6",
     "repeated attribute: break=late / xyz", "\n\n::dia(#d)"},
    {"::dia(#d) break=page align=right coord=j2", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c4 page align2",
     "", "\n\n::dia(#d) break=page align=right coord=j2"},
    {"::dia(#d) align=middle coord=xy", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6",
     "align must be left, right, or center / coord must be none, auto, standard, sgf, or j1..j3",
     "\n\n::dia(#d)"},
    // The shown area comes from a base diagram showing a corner, not from a whole board.
    {"{G5}::dia(#d1) vw=A19K10\n\n::var(#v)", "v",
     "sz19 b ab[] aw[] mv[] mn1 base:d1 at1 to0 vw[A19-K10] w1 c6", "", "\n\n::var(#v)"},
    {"{G5}::dia(#d1) vw=A1T19\n\n::var(#v)", "v", "sz19 b ab[] aw[] mv[] mn1 base:d1 at1 to0 w1 c6",
     "", "\n\n::var(#v)"},
    {"::dia(#d) vw=K10A19 tr=D4 A=C3", "d", "sz19 b ab[] aw[] mv[] mn1 vw[A19-K10] lb[A=C3] tr[D4] w1 c6",
     "", "\n\n::dia(#d) vw=A10K19 tr=D4 A=C3"},
    // A fig starting at move 51 numbers its moves from 51 without writing "mn".
    {"{G120}::fig(#f) base=g at=51 to=100", "f",
     "~sz19 b stones25+25 moves50 mn51 base:g at51 to100", "", "\n\n::fig(#f) base=g at=51 to=100"},
    {"{G120}::fig(#f1) base=g at=11 to=20\n\n::var(#v) base=f1 at=3", "v",
     "~sz19 b stones5+5 moves0 mn3 base:f1 at3 to0", "'at' too small: 3 min: 11", nullptr},
    // Without "at" a diagram starts at its base's first move, and is written without it.
    {"{G120}::fig(#f1) base=g at=11 to=20\n\n::var(#v) mv=K10", "v",
     "~sz19 b stones5+5 moves1 mn11 base:f1 at11 to0", "", "\n\n::var(#v) mv=K10"},
    // "at=0" starts where the base starts, as no "at" does: the moves are numbered from the
    // base's first move number, never from 0 (the stones of such a var read 0, 1, 2).
    {"{G5}::dia(#d1) at=2\n\n::var(#v) at=0 mv=\"E5 C5 G5\"", "v",
     "sz19 w ab[A19] aw[] mv[E5 C5 G5] mn1 base:d1 at0 to0 w1 c6", "",
     "\n\n::var(#v) at=0 mv=E5C5G5"},
    {"{G120}::fig(#f1) base=g at=11 to=20\n\n::var(#v) at=0 mv=K10", "v",
     "~sz19 b stones5+5 moves1 mn11 base:f1 at0 to0", "", "\n\n::var(#v) at=0 mv=K10"},
    {"::var(#v) at=0 mv=D4", "v", "sz19 b ab[] aw[] mv[D4] mn1 w1 c6", "",
     "\n\n::var(#v) at=0 mv=D4"},
    {"::fig(#f) at=end mv=D4", "f", "sz19 b ab[] aw[] mv[D4] mn1 w0 c6 fromTo", "",
     "\n\n::fig(#f) at=end mv=D4"},
    // Bases that do not exist, the flow itself among them.
    {"::dia(#d1) base=d1", "d1", "sz19 b ab[] aw[] mv[] mn1 w1 c6", "refers to non-existent base: d1",
     "\n\n::dia(#d1) base=d1"},
    {"::p(#x) text\n\n::dia(#d) base=x", "d", "sz19 b ab[] aw[] mv[] mn1 w1 c6",
     "refers to non-existent base: x", nullptr},
};

// Counts in place of point lists, for games of many moves.
std::string BriefGameData(const FlowGoData& flow) {
    const GoData& game = *flow.game;
    std::string out = "~sz" + std::to_string(game.BoardSize()) +
                      (game.SideToPlay() == White ? " w" : " b") + " stones" +
                      std::to_string(game.Setup()[Black].Count()) + "+" +
                      std::to_string(game.Setup()[White].Count()) + " moves" +
                      std::to_string(game.MoveCount()) + " mn" +
                      std::to_string(game.FirstMoveNumber());
    if (flow.base != nullptr) {
        out += " base:" + Str(flow.base->element.id) + " at" + std::to_string(flow.at) + " to" +
               std::to_string(flow.to);
    }
    return out;
}

TEST(FlowGameDataWorkedExamples, Table) {
    BookTreeEnv env;
    for (const GameDataCase& c : kGameDataCases) {
        SCOPED_TRACE(c.source);
        BookPtr book = ReadBook(Expand(c.source));
        ASSERT_NE(book, nullptr);
        auto* flow = dynamic_cast<FlowGoData*>(Find(*book, c.id));
        ASSERT_NE(flow, nullptr);
        EXPECT_EQ(c.described[0] == '~' ? BriefGameData(*flow) : DescribeGameData(*flow),
                  c.described);
        EXPECT_EQ(ErrorsOf(*flow), c.errors);
        const std::string before = DescribeFlows(*book);
        if (c.written != nullptr) { EXPECT_EQ(WriteText(*flow), c.written); }
        const std::string text = WriteText(*book);
        BookPtr again = ReadBook(text);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(DescribeFlows(*again), before) << text;
        EXPECT_EQ(WriteText(*again), text);
    }
}

}  // namespace
