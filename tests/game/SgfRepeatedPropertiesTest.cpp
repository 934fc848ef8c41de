// A property given more than once in one node (C[a]C[b], B[pd]W[dp], C[a][b]): free texts are
// joined in order, point lists merged, a second different move goes to a node of its own after
// the first (the same move again is one move), and any other value (single-valued game
// information among them) keeps the last, with a note naming the value left out; a save writes
// it in a form that reads back the same.
#include <algorithm>
#include <string>
#include <vector>

#include "OlderFormatTestUtil.h"

namespace {

struct Expected {
    int node;
    const char* ident;
    const char* values;  // as Values gives them ("a|b" for two, "(none)" when absent)
};

TEST(SgfRepeatedProperties, NothingGivenTwiceInANodeIsLost) {
    struct Case {
        const char* sgf;
        int nodes;
        std::vector<Expected> expected;
        const char* note;  // a problem line holds it; null: no problem at all
    } cases[] = {
        // The game: the first comment and the move B[pd] were gone.
        {"(;GM[1]FF[4]SZ[19]C[first comment]C[second comment];B[pd]W[dp];W[qq])",
         4,
         {{0, "C", "first comment\nsecond comment"},
          {1, "B", "pd"},
          {2, "W", "dp"},
          {3, "W", "qq"}},
         "C is given more than once in a node: its texts were joined"},
        // Several values of a free text are joined; game information keeps one value.
        {"(;GM[1]C[a][b]PB[Honinbo Shuwa]BR[7d]PB[Ito Showa]BR[5d])",
         1,
         {{0, "C", "a\nb"}, {0, "PB", "Ito Showa"}, {0, "BR", "5d"}},
         "PB is given more than once in a node: the last value was kept, \"Honinbo Shuwa\" was left out"},
        {"(;GM[1]PB[Anna]PB[Bert]RE[B+R]RE[W+2.5]DT[2020-01-01]DT[2021-02-02]RU[Japanese]"
         "RU[Chinese]GC[one]GC[two])",
         1,
         {{0, "PB", "Bert"},
          {0, "RE", "W+2.5"},
          {0, "DT", "2021-02-02"},
          {0, "RU", "Chinese"},
          {0, "GC", "one\ntwo"}},
         "RE is given more than once in a node: the last value was kept, \"B+R\" was left out"},
        {"(;GM[1]PW[A]WR[1d]WR[2d]WT[x]WT[y]BT[p]BT[q]EV[e]EV[f]RO[1]RO[2]PC[a]PC[b]SO[s]SO[t]"
         "GN[g]GN[h]TM[60]TM[90]OT[o]OT[p]AN[m]AN[n]US[u]US[v]CP[c]CP[d])",
         1,
         {{0, "WR", "2d"},
          {0, "WT", "y"},
          {0, "BT", "q"},
          {0, "EV", "f"},
          {0, "RO", "2"},
          {0, "PC", "b"},
          {0, "SO", "t"},
          {0, "GN", "h"},
          {0, "TM", "90"},
          {0, "OT", "p"},
          {0, "AN", "n"},
          {0, "US", "v"},
          {0, "CP", "d"}},
         "GN is given more than once in a node: the last value was kept, \"g\" was left out"},
        // Below the root; the text after the second move goes with it.
        {"(;GM[1];B[pd]C[Time GnuGo=4:39]W[dp]C[Aya=13:52]N[reply]N[answer])",
         3,
         {{1, "B", "pd"},
          {1, "C", "Time GnuGo=4:39"},
          {2, "W", "dp"},
          {2, "C", "Aya=13:52"},
          {2, "N", "answer"}},
         "a node holds more than one move"},
        // A node's name is one name: joined, it would be a name nobody gave.
        {"(;GM[1];B[pd]N[n1]N[n2])",
         2,
         {{1, "N", "n2"}},
         "N is given more than once in a node: the last value was kept, \"n1\" was left out"},
        // The same move twice in a node is one move, a pass as well; two values of one move
        // are two moves.
        {"(;GM[1];B[ee]B[ee];W[cc])", 3, {{1, "B", "ee"}, {2, "W", "cc"}}, nullptr},
        {"(;GM[1];B[pd];W[]W[];B[qq][dd])",
         5,
         {{2, "W", ""}, {3, "B", "qq"}, {4, "B", "dd"}},
         "a node holds more than one move"},
        // A point list given twice is one list.
        {"(;GM[1];B[pd]TR[aa]SQ[bb]TR[cc][dd])", 2, {{1, "TR", "aa|cc|dd"}}, nullptr},
        // A value of another kind keeps the last, and says so.
        {"(;GM[1]KM[5.5]KM[6.5];B[pd]TE[1]TE[2])",
         2,
         {{0, "KM", "6.5"}, {1, "TE", "2"}},
         "KM is given more than once in a node: the last value was kept"},
        // A node keeps one judgement of its move and one of its position: two of a kind keep
        // the last, and the note names the one left out, as for a value given twice.
        {"(;GM[1];B[aa]BM[2]TE[1])",
         2,
         {{1, "TE", "1"}, {1, "BM", "(none)"}},
         "BM and TE judge the same move in a node, which keeps one judgement: the last was "
         "kept, BM[2] was left out"},
        {"(;GM[1];W[bb]DO[]IT[])",
         2,
         {{1, "IT", ""}, {1, "DO", "(none)"}},
         "DO and IT judge the same move in a node, which keeps one judgement: the last was "
         "kept, DO[] was left out"},
        {"(;GM[1];B[cc]DM[2]GB[1])",
         2,
         {{1, "GB", "1"}, {1, "DM", "(none)"}},
         "DM and GB judge the same position in a node, which keeps one judgement: the last was "
         "kept, DM[2] was left out"},
        {"(;GM[1];W[dd]GW[]UC[])",
         2,
         {{1, "UC", ""}, {1, "GW", "(none)"}},
         "GW and UC judge the same position in a node, which keeps one judgement: the last was "
         "kept, GW[] was left out"},
        // A mark after the move is a judgement as well; one of the move and one of the
        // position stand together.
        {"(;GM[1];BM[2]B[ee!])",
         2,
         {{1, "TE", "1"}, {1, "BM", "(none)"}},
         "BM and TE judge the same move in a node, which keeps one judgement"},
        {"(;GM[1];B[ee]TE[2]GB[1])", 2, {{1, "TE", "2"}, {1, "GB", "1"}}, nullptr},
        // The same value twice loses nothing and says nothing.
        {"(;GM[1]C[same]C[same]KM[6.5]KM[6.5])", 1, {{0, "C", "same"}, {0, "KM", "6.5"}}, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> problems;
        const std::vector<SgfTree> games = ReadSgfText(cases[i].sgf, &problems);
        ASSERT_EQ(games.size(), 1u) << "case " << i;
        ASSERT_EQ(games[0].NumNodes(), cases[i].nodes) << "case " << i;
        for (const Expected& e : cases[i].expected)
            EXPECT_EQ(Values(games[0], e.node, e.ident), e.values)
                << "case " << i << " " << e.ident;
        if (cases[i].note == nullptr) {
            EXPECT_TRUE(problems.empty()) << "case " << i << ": " << problems[0];
        } else {
            // One note, however many repeats.
            const auto count =
                std::count_if(problems.begin(), problems.end(), [&](const std::string& line) {
                    return line.find(cases[i].note) != std::string::npos;
                });
            EXPECT_EQ(count, 1) << "case " << i;
        }
        // The game trees keep it all, and what they write reads back the same.
        EXPECT_EQ(TreeRoundTrip(cases[i].sgf), "") << "case " << i;
    }
}

// What a save of the game trees writes holds each value once, in a form
// that reads back as it was read.
TEST(SgfRepeatedProperties, ASaveWritesOneValidProperty) {
    EnsureGameEnvironment();
    OwnedRoots roots;
    GameFile file("(;GM[1]C[first]C[second]PB[A]PB[B];B[pd]W[dp])");
    ReadRoots(file, roots);
    ASSERT_EQ(roots.list.size(), 1u);
    const std::string written = WriteRootText(roots.list[0]);
    EXPECT_EQ(written.find("C[first"), written.rfind("C[")) << written;
    EXPECT_NE(written.find("PB[B]"), std::string::npos) << written;
    EXPECT_NE(written.find(";B[pd];W[dp]"), std::string::npos) << written;
    OwnedRoots again;
    GameFile back(written.c_str());
    ReadRoots(back, again);
    ASSERT_EQ(again.list.size(), 1u);
    EXPECT_EQ(WriteRootText(again.list[0]), written);
}

}  // namespace
