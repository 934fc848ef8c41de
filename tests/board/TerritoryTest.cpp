#include "board/Territory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A scoring record drawn as rows of text, the top row first (the highest row number):
//   .  neutral empty point      X O  live black / white stone outside any territory
//   b  black territory           w    white territory
//   B  black stone in black territory, W white stone in white territory
//   o  white stone in black territory (dead), x black stone in white territory (dead)
//   ?  unsettled empty point     *    empty point claimed by both territories
Territory FromDiagram(const std::vector<std::string>& rows) {
    Territory t;
    t.boardSize = int(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = int(rows.size() - i);
        for (size_t c = 0; c < rows[i].size(); ++c) {
            const int p = MakePoint(int(c) + 1, row);
            const char ch = rows[i][c];
            if (ch == 'X' || ch == 'B' || ch == 'x') t.sets[Territory::BlackStones].Add(p);
            if (ch == 'O' || ch == 'W' || ch == 'o') t.sets[Territory::WhiteStones].Add(p);
            if (ch == 'b' || ch == 'B' || ch == 'o' || ch == '*')
                t.sets[Territory::BlackArea].Add(p);
            if (ch == 'w' || ch == 'W' || ch == 'x' || ch == '*')
                t.sets[Territory::WhiteArea].Add(p);
            if (ch == '?') t.sets[Territory::Unsettled].Add(p);
        }
    }
    return t;
}

// The points of a set as text rows in the diagram's layout: '#' a member, '.' not.
std::string Picture(const PointSet& s, int size) {
    std::string out;
    for (int row = size; row >= 1; --row) {
        for (int col = 1; col <= size; ++col) out += s.Contains(MakePoint(col, row)) ? '#' : '.';
        out += '\n';
    }
    return out;
}

PointSet Points(std::initializer_list<int> points) {
    PointSet s;
    for (int p : points) s.Add(p);
    return s;
}

}  // namespace

TEST(Territory, CountColorTable) {
    struct Case {
        std::vector<std::string> diagram;
        int komiBonus;
        int prisonersBlack, prisonersWhite;
        int concededBlack, concededWhite;
        int toPlay;
        bool japanese;
        float black, white;  // totals
        int blackExtra;      // Black's extra part
    };
    const std::vector<std::string> twelveWithTwoDead = {
        "bbbb.", "bobb.", "bbob.", ".....", ".....",
    };
    const Case cases[] = {
        // Komi only: White 6.5, Black 0.
        {{"...", "...", "..."}, -104, 0, 0, 0, 0, 1, true, 0.0f, 6.5f, 0},
        // 12 points of black territory, two of them white stones, 3 prisoners: 12 + 2 + 3.
        {twelveWithTwoDead, 0, 3, 0, 0, 0, 1, true, 17.0f, 0.0f, 0},
        // The same without japanese rules and White to play: one more point for Black.
        {twelveWithTwoDead, 0, 3, 0, 0, 0, 2, false, 18.0f, 0.0f, 1},
        // Black to play gives no pass point.
        {twelveWithTwoDead, 0, 3, 0, 0, 0, 1, false, 17.0f, 0.0f, 0},
        // Points conceded by White count for Black, not under japanese rules.
        {{"bb.", "...", ".ww"}, 0, 0, 0, 1, 4, 1, false, 6.0f, 3.0f, 4},
        {{"bb.", "...", ".ww"}, 0, 0, 0, 1, 4, 1, true, 2.0f, 2.0f, 0},
        // Own stones inside own territory are no territory points; a dead black stone in
        // white territory counts twice for White.
        {{"BBb", "...", "Wxw"}, -56, 1, 2, 0, 0, 1, true, 2.0f, 2.0f + 1.0f + 2.0f + 3.5f, 0},
        // A point claimed by both territories counts for neither.
        {{"b*w", "...", "..."}, 0, 0, 0, 0, 0, 1, true, 1.0f, 1.0f, 0},
        // Unsettled points count for nobody.
        {{"b??", "...", "..w"}, 0, 0, 0, 0, 0, 1, true, 1.0f, 1.0f, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Territory t = FromDiagram(c.diagram);
        t.komiBonus = c.komiBonus;
        t.prisoners[0] = c.prisonersBlack;
        t.prisoners[1] = c.prisonersWhite;
        t.conceded[0] = c.concededBlack;
        t.conceded[1] = c.concededWhite;
        ScoreParts black;
        ScoreParts white;
        EXPECT_FLOAT_EQ(t.CountColor(1, c.toPlay, c.japanese, black), c.black) << "case " << i;
        EXPECT_FLOAT_EQ(t.CountColor(2, c.toPlay, c.japanese, white), c.white) << "case " << i;
        EXPECT_EQ(black.extra, c.blackExtra) << "case " << i;
        EXPECT_FLOAT_EQ(black.totalWithoutExtra, c.black - float(c.blackExtra)) << "case " << i;
        EXPECT_FLOAT_EQ(t.ScoreDifference(c.toPlay, c.japanese), c.black - c.white) << "case " << i;
    }
}

TEST(Territory, CountColorParts) {
    Territory t = FromDiagram({"bbbb.", "bobb.", "bbob.", ".....", "....."});
    t.prisoners[0] = 3;
    t.komiBonus = -104;
    ScoreParts parts;
    EXPECT_FLOAT_EQ(t.CountColor(1, 1, true, parts), 17.0f);
    EXPECT_EQ(parts.territory, 12);
    EXPECT_EQ(parts.dead, 2);
    EXPECT_EQ(parts.prisoners, 3);
    EXPECT_FLOAT_EQ(parts.komi, 0.0f);
    EXPECT_FLOAT_EQ(t.CountColor(2, 1, true, parts), 6.5f);
    EXPECT_FLOAT_EQ(parts.komi, 6.5f);
    EXPECT_EQ(parts.territory, 0);
    // Not a colour: nothing counted, parts cleared.
    parts.territory = 99;
    EXPECT_FLOAT_EQ(t.CountColor(0, 1, true, parts), 0.0f);
    EXPECT_FLOAT_EQ(t.CountColor(3, 1, true, parts), 0.0f);
    EXPECT_EQ(parts.territory, 0);
}

TEST(Territory, PointsOffTheBoardAreNotCounted) {
    Territory t = FromDiagram({"bb.", "...", "..w"});
    // Points of a bigger board, column 0 codes and codes past the last point.
    t.sets[Territory::BlackArea] |= Points({MakePoint(4, 1), MakePoint(1, 4), 20, 383});
    t.sets[Territory::WhiteArea] |= Points({MakePoint(19, 19), 40});
    ScoreParts parts;
    EXPECT_FLOAT_EQ(t.CountColor(1, 1, true, parts), 2.0f);
    EXPECT_FLOAT_EQ(t.CountColor(2, 1, true, parts), 1.0f);
    int count = 0;
    int extra = 0;
    float komi = 0;
    EXPECT_FLOAT_EQ(t.AreaCount(1, count, komi, extra), 2.0f);
    EXPECT_FLOAT_EQ(t.QuickScore(true, 0), 1.0f);
    EXPECT_FLOAT_EQ(t.QuickScore(false, 0), 1.0f);
}

TEST(Territory, AddStonesToAreaThenArea) {
    // After the stones join the areas, territory counting leaves own stones out again, so the
    // area sets are what AreaCount and QuickScore count.
    Territory t = FromDiagram({
        "bXOw",
        "bXOw",
        "bXxw",
        "XXOw",
    });
    t.AddStonesToArea();
    EXPECT_EQ(Picture(t.sets[Territory::BlackArea], 4),
              "##..\n"
              "##..\n"
              "##..\n"
              "##..\n");
    // The dead black stone is in White's territory already and stays there only.
    EXPECT_EQ(Picture(t.sets[Territory::WhiteArea], 4),
              "..##\n"
              "..##\n"
              "..##\n"
              "..##\n");
    t.komiBonus = -120;
    t.handicap = 2;
    int count = 0;
    int extra = 0;
    float komi = 0;
    EXPECT_FLOAT_EQ(t.AreaCount(2, count, komi, extra), 8 + 7.5f + 1);
    EXPECT_EQ(count, 8);
    EXPECT_FLOAT_EQ(komi, 7.5f);
    EXPECT_EQ(extra, 1);
    EXPECT_FLOAT_EQ(t.AreaCount(1, count, komi, extra), 8.0f);
    EXPECT_FLOAT_EQ(komi, 0.0f);
    EXPECT_EQ(extra, 0);
    EXPECT_FLOAT_EQ(t.AreaCount(7, count, komi, extra), 0.0f);
    EXPECT_EQ(count, 0);
    // By area: 8 - 8 - (handicap - 1) - 7.5.
    EXPECT_FLOAT_EQ(t.QuickScore(false, 0), -8.5f);
}

TEST(Territory, QuickScoreByTerritory) {
    Territory t = FromDiagram({
        "bbo.?",
        "bb...",
        ".....",
        "...ww",
        "..Xxw",
    });
    t.komiBonus = -104;
    // Each side: its territory points (dead stones included) and once more its dead stones.
    EXPECT_FLOAT_EQ(t.QuickScore(true, 0), (5 + 1) - (4 + 1) - 6.5f);
    EXPECT_FLOAT_EQ(t.QuickScore(true, 2), (5 + 1) - (4 + 1) - 6.5f + 2);
}

TEST(Territory, SwapAssignAndCompare) {
    Territory a = FromDiagram({"bb.", "..?", ".ww"});
    a.komiBonus = -104;
    a.prisoners[0] = 4;
    a.handicap = 3;
    Territory b = FromDiagram({"w.....", "......", "......", "......", "......", "b....."});
    b.conceded[1] = 2;
    const Territory a0 = a;
    const Territory b0 = b;
    a.Swap(b);
    EXPECT_TRUE(a.Equals(b0));
    EXPECT_EQ(a.boardSize, 6);
    EXPECT_EQ(a.conceded[1], 2);
    EXPECT_EQ(b.prisoners[0], 4);
    EXPECT_EQ(b.handicap, 3);
    EXPECT_EQ(b.boardSize, 3);
    // Assignment takes every field, so the counts agree with the copied sets afterwards.
    Territory c;
    c.prisoners[1] = 9;
    c.Assign(a0);
    ScoreParts x;
    ScoreParts y;
    EXPECT_TRUE(c.Equals(a0));
    EXPECT_EQ(c.boardSize, 3);
    EXPECT_FLOAT_EQ(c.CountColor(2, 1, true, x), a0.CountColor(2, 1, true, y));
    EXPECT_FLOAT_EQ(c.ScoreDifference(1, true), a0.ScoreDifference(1, true));

    // Equals looks at komiBonus and sets 0 to 15; SameMarkup only at the markup sets.
    Territory d = a0;
    d.sets[Territory::Bordered].Add(1);
    d.prisoners[0] = 0;
    EXPECT_TRUE(d.Equals(a0));
    d.sets[Territory::Spare15].Add(1);
    EXPECT_FALSE(d.Equals(a0));
    EXPECT_FALSE(d.SameMarkup(a0));
    Territory e = a0;
    e.sets[Territory::Captures].Add(1);
    e.sets[Territory::DeadStones].Add(2);
    e.komiBonus = 0;
    EXPECT_TRUE(e.SameMarkup(a0));
    EXPECT_FALSE(e.Equals(a0));
}

TEST(Territory, DiffLevelTable) {
    struct Case {
        int set;    // the one set that differs; -1 none
        int level;  // expected level
    };
    const Case cases[] = {{0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},   {5, 5},   {6, 5},
                          {7, 5},   {8, 5},   {9, 5},   {10, 9},  {11, 10}, {12, 11}, {13, 12},
                          {14, 13}, {15, 14}, {16, 15}, {17, 15}, {-1, 15}};
    const PointSet mask = Points({MakePoint(3, 3)});
    for (size_t i = 0; i < std::size(cases); ++i) {
        Territory a = FromDiagram({"bb.", "...", ".ww"});
        Territory b = a;
        if (cases[i].set >= 0) b.sets[cases[i].set].Add(MakePoint(2, 2));
        PointSet diff = Points({5});
        int level = -1;
        a.DiffLevel(b, mask, diff, level);
        EXPECT_EQ(level, cases[i].level) << "case " << i;
        const bool compared = cases[i].set >= 0 && cases[i].set <= 15;
        EXPECT_EQ(diff, compared ? Points({MakePoint(2, 2)}) : PointSet()) << "case " << i;
        // A difference under the mask is ignored.
        if (cases[i].set >= 0) {
            Territory m = a;
            m.sets[cases[i].set].Add(MakePoint(3, 3));
            a.DiffLevel(m, mask, diff, level);
            EXPECT_EQ(level, 15) << "case " << i;
            EXPECT_TRUE(diff.IsEmpty()) << "case " << i;
        }
    }
}

TEST(Territory, AtLeastAsGoodFor) {
    const Territory base = FromDiagram({"bb.", "...", ".ww"});
    struct Case {
        std::vector<std::string> other;
        bool forBlack, forWhite;
    };
    const Case cases[] = {
        {{"bb.", "...", ".ww"}, true, true},
        {{"b..", "...", ".ww"}, true, false},  // the other gives Black less
        {{"bbb", "...", ".ww"}, false, true},  // the other gives Black more
        {{"bb.", "...", "www"}, true, false},  // the other gives White more
        {{"b?.", "...", ".ww"}, true, false},  // unsettled points leave territory
        {{"bb.", "...", "?ww"}, true, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Territory other = FromDiagram(cases[i].other);
        EXPECT_EQ(base.AtLeastAsGoodFor(other, 1), cases[i].forBlack) << "case " << i;
        EXPECT_EQ(base.AtLeastAsGoodFor(other, 2), cases[i].forWhite) << "case " << i;
    }
    // Moyo is left out in the second test: a point that is territory in the other but moyo in
    // this record fails only then.
    Territory withMoyo = base;
    Territory other = base;
    other.sets[Territory::BlackArea].Add(MakePoint(3, 3));
    withMoyo.sets[Territory::BlackArea].Add(MakePoint(3, 3));
    withMoyo.sets[Territory::Moyo].Add(MakePoint(3, 3));
    EXPECT_TRUE(withMoyo.AtLeastAsGoodFor(base, 1));
    EXPECT_FALSE(withMoyo.AtLeastAsGoodFor(other, 1));
    EXPECT_FALSE(base.AtLeastAsGoodFor(base, 0));
}

TEST(Territory, SettledAssignAndUnsettle) {
    Territory t = FromDiagram({"bbbb", "bbww", "..ww", "..ww"});
    const int moyo = MakePoint(1, 4);
    const int ko = MakePoint(4, 1);
    t.sets[Territory::Moyo].Add(moyo);
    t.sets[Territory::KoWhite].Add(ko);
    t.sets[Territory::ExtraBlack].Add(MakePoint(2, 4));
    PointSet settled;
    t.SettledPoints(settled);
    EXPECT_EQ(Picture(settled, 4),
              "..##\n"
              "####\n"
              "..##\n"
              "..#.\n");
    t.SettledPointsOf(2, settled);
    EXPECT_EQ(Picture(settled, 4),
              "....\n"
              "..##\n"
              "..##\n"
              "..#.\n");
    t.SettledPointsOf(0, settled);
    EXPECT_TRUE(settled.IsEmpty());

    // Points off the board are not taken; the opponent and the markup give the points up.
    const Territory before = t;
    EXPECT_FALSE(t.AssignToColor(3, Points({MakePoint(1, 1)})));
    EXPECT_TRUE(t.Equals(before));
    EXPECT_TRUE(t.AssignToColor(1, Points({ko, MakePoint(3, 2), MakePoint(5, 1), 300})));
    EXPECT_EQ(Picture(t.sets[Territory::BlackArea], 4),
              "####\n"
              "##..\n"
              "..#.\n"
              "...#\n");
    EXPECT_EQ(Picture(t.sets[Territory::WhiteArea], 4),
              "....\n"
              "..##\n"
              "...#\n"
              "..#.\n");
    EXPECT_TRUE(t.sets[Territory::KoWhite].IsEmpty());
    EXPECT_FALSE(t.sets[Territory::BlackArea].Contains(MakePoint(5, 1)));
    EXPECT_FALSE(t.sets[Territory::BlackArea].Contains(300));

    t.MarkUnsettled(Points({moyo, MakePoint(2, 4), MakePoint(1, 5)}));
    EXPECT_EQ(Picture(t.sets[Territory::Unsettled], 4),
              "##..\n"
              "....\n"
              "....\n"
              "....\n");
    EXPECT_TRUE(t.sets[Territory::Moyo].IsEmpty());
    EXPECT_TRUE(t.sets[Territory::ExtraBlack].IsEmpty());
    EXPECT_TRUE(t.sets[Territory::BlackArea].Contains(moyo));  // territories keep them
    EXPECT_FALSE(t.sets[Territory::Unsettled].Contains(MakePoint(1, 5)));
}

TEST(Territory, CopyUnderMaskAndResolveFrom) {
    Territory t = FromDiagram({
        "bbb..",
        "bb?..",
        ".....",
        "...ww",
        "...ww",
    });
    Territory other = FromDiagram({
        "bbbbb",
        "bbbbb",
        "bbbbb",
        "...ww",
        "...ww",
    });
    other.sets[Territory::BlackStones].Add(MakePoint(4, 5));  // stones are not copied
    other.sets[Territory::DeadStones].Add(MakePoint(4, 5));   // dead stones are
    t.ResolveFrom(other);
    // The unsettled point (3, 4) grown twice: everything within two steps.
    EXPECT_EQ(Picture(t.sets[Territory::BlackArea], 5),
              "####.\n"
              "#####\n"
              ".###.\n"
              ".....\n"
              ".....\n");
    EXPECT_TRUE(t.sets[Territory::Unsettled].IsEmpty());
    EXPECT_TRUE(t.sets[Territory::BlackStones].IsEmpty());
    EXPECT_EQ(t.sets[Territory::DeadStones], Points({MakePoint(4, 5)}));
    // Nothing unsettled here that the other settled: nothing changes.
    const Territory before = t;
    t.ResolveFrom(FromDiagram({"wwwww", "wwwww", "wwwww", "wwwww", "wwwww"}));
    EXPECT_TRUE(t.Equals(before));
}

TEST(Territory, ResolveUnsettled) {
    Territory t = FromDiagram({
        "bb...",
        "b.?..",
        "...?.",
        "....w",
        "...ww",
    });
    const Territory start = t;
    EXPECT_FALSE(t.ResolveUnsettled(0));
    EXPECT_TRUE(t.Equals(start));
    ASSERT_TRUE(t.ResolveUnsettled(1));
    // Unsettled points join Black, with the neutral points within two steps both of Black's
    // territory and of an unsettled point.
    EXPECT_EQ(Picture(t.sets[Territory::BlackArea], 5),
              "####.\n"
              "###..\n"
              ".#.#.\n"
              ".....\n"
              ".....\n");
    EXPECT_TRUE(t.sets[Territory::Unsettled].IsEmpty());
    EXPECT_EQ(t.sets[Territory::WhiteArea], start.sets[Territory::WhiteArea]);

    // An unsettled point inside White's territory moves to Black and leaves White's.
    Territory u = FromDiagram({"b..", "...", ".ww"});
    u.sets[Territory::WhiteArea].Add(MakePoint(3, 2));
    u.sets[Territory::Unsettled].Add(MakePoint(3, 2));
    ASSERT_TRUE(u.ResolveUnsettled(1));
    EXPECT_TRUE(u.sets[Territory::BlackArea].Contains(MakePoint(3, 2)));
    EXPECT_FALSE(u.sets[Territory::WhiteArea].Contains(MakePoint(3, 2)));
}

TEST(Territory, MergeByClassesOfBothRecords) {
    // One point for every pair of classes: a's class by row, b's by column on a 4 board.
    // Classes: 0 none, 1 both (unsettled), 2 white only, 3 black only.
    const char classChar[] = {'.', '?', 'w', 'b'};
    std::vector<std::string> rowsA(4, std::string(4, '.'));
    std::vector<std::string> rowsB(4, std::string(4, '.'));
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            rowsA[size_t(i)][size_t(j)] = classChar[i];
            rowsB[size_t(i)][size_t(j)] = classChar[j];
        }
    }
    const Territory a = FromDiagram(rowsA);
    const Territory b = FromDiagram(rowsB);
    // Effects: k keep, t trim, B no black, W no white.
    const char* const effects[4] = {"tWtk", "BtBk", "kkBk", "tWtW"};
    // This record holds every point in B, W and Z, so each effect shows.
    Territory t = FromDiagram({"****", "****", "****", "****"});
    t.sets[Territory::Unsettled] = PointSet::BoardMask(4);
    Territory loose = FromDiagram({"....", "....", "....", "...."});
    loose.sets[Territory::Unsettled] = PointSet::BoardMask(4);
    PointSet out;
    t.Merge(a, b, &out);
    PointSet outLoose;
    loose.Merge(a, b, &outLoose);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const int p = MakePoint(j + 1, 4 - i);
            const char e = effects[i][j];
            const bool black = t.sets[Territory::BlackArea].Contains(p);
            const bool white = t.sets[Territory::WhiteArea].Contains(p);
            const bool unsettled = t.sets[Territory::Unsettled].Contains(p);
            const std::string where =
                "a class " + std::to_string(i) + " b class " + std::to_string(j);
            EXPECT_EQ(black, e != 'B') << where;
            EXPECT_EQ(white, e != 'W') << where;
            EXPECT_EQ(unsettled, e == 'k' || e == 't') << where;  // trim keeps it: in B and W
            EXPECT_EQ(out.Contains(p), e != 't') << where;
            // Without territories, trim drops the unsettled point and names it.
            EXPECT_EQ(loose.sets[Territory::Unsettled].Contains(p), e == 'k') << where;
            EXPECT_TRUE(outLoose.Contains(p)) << where;
        }
    }
    // Points off the board of the record stay as they are.
    Territory offBoard = t;
    offBoard.sets[Territory::BlackArea].Add(MakePoint(5, 1));
    offBoard.sets[Territory::Unsettled].Add(MakePoint(5, 1));
    offBoard.Merge(a, b, nullptr);
    EXPECT_TRUE(offBoard.sets[Territory::BlackArea].Contains(MakePoint(5, 1)));
    EXPECT_TRUE(offBoard.sets[Territory::Unsettled].Contains(MakePoint(5, 1)));

    // Merging without an out set and with this record as a source.
    Territory self = a;
    self.Merge(self, self, nullptr);
    EXPECT_TRUE(self.sets[Territory::Unsettled].IsEmpty());
}
