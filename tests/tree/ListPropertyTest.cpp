// Point-list property classes: plain and rectangle forms of point lists in both directions,
// the view window of older files, pairs for lines and arrows, and point transforms.
#include <gtest/gtest.h>

#include <vector>

#include "board/PointCode.h"
#include "board/PointSet.h"
#include "tree/ListProperty.h"
#include "tree/PropertyTestUtil.h"
#include "tree/PropertyValueText.h"

namespace {

// The point codes of a list property in order.
std::vector<int> PointsOf(const Property& p) {
    std::vector<int> points;
    for (ListIterator it(static_cast<const ListProperty&>(p).Points()); it; ++it) {
        points.push_back(int(*it));
    }
    return points;
}

int Pt(const char* sgf) {
    return MakePoint(sgf[0] - 'a' + 1, sgf[1] - 'a' + 1);
}

}  // namespace

TEST(ListPropertyTest, ReadingPointsAndRectangles) {
    struct Case {
        PropID id;
        std::vector<const char*> values;
        int fileFormat;
        int boardSize;
        bool accepted;
        std::vector<int> points;
    };
    const Case cases[] = {
        {prop::select, {"aa", "bb"}, 4, 19, true, {Pt("aa"), Pt("bb")}},
        {prop::select, {"aa:bb"}, 4, 19, true, {Pt("aa"), Pt("ba"), Pt("ab"), Pt("bb")}},
        {prop::select, {"bb:aa"}, 4, 19, true, {Pt("aa"), Pt("ba"), Pt("ab"), Pt("bb")}},
        {prop::select, {"aa:b"}, 4, 19, true, {Pt("aa")}},  // text after the point ignored
        {prop::select, {"aa", "aa"}, 4, 19, true, {Pt("aa"), Pt("aa")}},
        {prop::addBlack, {"zz"}, 4, 19, false, {}},
        {prop::addBlack, {""}, 4, 19, true, {}},
        {prop::addBlack, {" "}, 4, 19, true, {}},
        {prop::addBlack, {"aa:zz"}, 4, 19, false, {}},
        {prop::addBlack, {"jj"}, 4, 9, false, {}},
        {prop::addBlack, {"aa:jj"}, 4, 9, false, {}},
        {prop::addBlack, {"ii"}, 4, 9, true, {Pt("ii")}},
        {prop::addBlack, {"!!"}, 4, 19, false, {}},
        {prop::view,
         {"aa", "cc"},
         3,
         19,
         true,
         {Pt("aa"), Pt("ba"), Pt("ca"), Pt("ab"), Pt("bb"), Pt("cb"), Pt("ac"), Pt("bc"),
          Pt("cc")}},
        {prop::view,
         {"aa:cc"},
         4,
         19,
         true,
         {Pt("aa"), Pt("ba"), Pt("ca"), Pt("ab"), Pt("bb"), Pt("cb"), Pt("ac"), Pt("bc"),
          Pt("cc")}},
        {prop::view, {"aa", "cc"}, 4, 19, true, {Pt("aa"), Pt("cc")}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EnsureProperties();
        std::unique_ptr<Property> p(Property::Create(c.id, 0));
        bool ok = true;
        for (const char* v : c.values) {
            ok = p->ReadValue(String8(v), c.fileFormat, c.boardSize, kEncodingUTF8) && ok;
        }
        EXPECT_EQ(ok, c.accepted) << "case " << i;
        EXPECT_EQ(PointsOf(*p), c.points) << "case " << i;
    }
}

TEST(ListPropertyTest, WritingPlainAndCompressed) {
    struct Case {
        PropID id;
        std::vector<const char*> values;
        int fileFormat;
        bool compress;
        const char* written;
    };
    const Case cases[] = {
        {prop::select, {"aa", "ba", "ca", "ab", "bb", "cb"}, 4, true, "aa:cb"},
        {prop::select, {"aa", "ba", "ab"}, 4, true, "aa:ab][ba"},  // a tie grows downward
        {prop::select, {"aa", "ba", "ab"}, 4, false, "aa][ba][ab"},
        {prop::select, {"aa", "ba", "ca"}, 4, true, "aa:ca"},
        {prop::select, {"dd"}, 4, true, "dd"},
        {prop::select, {"aa", "aa"}, 4, false, "aa][aa"},  // duplicates twice when plain
        {prop::select, {"aa", "aa"}, 4, true, "aa"},       // once as rectangles
        {prop::select, {"aa", "ba", "ab", "bb"}, 3, true, "aa][ba][ab][bb"},  // no FF[3] rectangles
        {prop::labelFF1, {"aa", "ba"}, 4, true, "aa][ba"},  // L is never compressed
        {prop::select, {"aa:ss"}, 4, true, "aa:ss"},
        {prop::select, {"ab:cc", "aa"}, 4, true, "aa:ac][bb:cc"},
        {prop::select, {"ba", "ab:cb"}, 4, true, "ba:bb][ab][cb"},
        {prop::cross, {}, 4, true, "<not written>"},
        {prop::terrBlack, {}, 4, true, ""},
        {prop::illegal, {}, 4, true, ""},
        {prop::view, {"aa", "cc"}, 3, true, "aa][cc"},  // corners of the window
        {prop::view, {"bb"}, 3, true, "bb][bb"},
        {prop::view, {}, 3, true, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        OptionOverride compress(kOptionWriteCompressed, c.compress ? 1 : 0);
        std::unique_ptr<Property> p;
        bool ok = true;
        EnsureProperties();
        p.reset(Property::Create(c.id, 0));
        for (const char* v : c.values) {
            ok = p->ReadValue(String8(v), c.fileFormat, 19, kEncodingUTF8) && ok;
        }
        ASSERT_TRUE(ok) << "case " << i;
        EXPECT_EQ(WrittenValue(*p, c.fileFormat), c.written) << "case " << i;
    }
}

// Any set written as rectangles reads back as the same set, every rectangle made of set points
// only and the rectangles covering the set once.
TEST(ListPropertyTest, CompressedFormRoundTripsRandomSets) {
    OptionOverride compress(kOptionWriteCompressed, 1);
    EnsureProperties();
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 300; ++round) {
        const int size = 2 + int(next() % 18);
        const int density = 1 + int(next() % 9);
        std::unique_ptr<Property> p(Property::Create(prop::triangle, 0));
        auto& list = static_cast<ListProperty&>(*p);
        PointSet expected;
        for (int r = 1; r <= size; ++r) {
            for (int c = 1; c <= size; ++c) {
                if (int(next() % 10) < density) {
                    list.Points().Append(MakePoint(c, r));
                    expected.Add(MakePoint(c, r));
                }
            }
        }
        if (expected.Count() < 2) continue;
        const std::string text = WrittenValue(*p, 4, size);
        std::unique_ptr<Property> back(Property::Create(prop::triangle, 0));
        size_t start = 0;
        int covered = 0;
        while (start <= text.size()) {
            size_t end = text.find("][", start);
            if (end == std::string::npos) end = text.size();
            ASSERT_TRUE(back->ReadValue(String8(text.substr(start, end - start).c_str()), 4, size,
                                        kEncodingUTF8))
                << "round " << round << ": " << text;
            start = end + 2;
        }
        PointSet got;
        for (int point : PointsOf(*back)) {
            EXPECT_TRUE(expected.Contains(point)) << "round " << round << " point " << point;
            got.Add(point);
            ++covered;
        }
        EXPECT_EQ(got, expected) << "round " << round << ": " << text;
        EXPECT_EQ(covered, expected.Count()) << "round " << round << ": rectangles overlap";
    }
}

TEST(ListPropertyTest, PairsForLinesAndArrows) {
    struct Case {
        std::vector<const char*> values;
        std::vector<bool> accepted;
        const char* written;
    };
    const Case cases[] = {
        {{"aa:bb"}, {true}, "aa:bb"},
        {{"aa:bb", "cc:dd"}, {true, true}, "aa:bb][cc:dd"},
        {{"aa:"}, {false}, "<not written>"},
        {{"a:bb"}, {false}, "<not written>"},
        {{"ab"}, {false}, "<not written>"},
        {{"zz:aa"}, {false}, "<not written>"},
        {{"aabb"}, {false}, "<not written>"},
        // A pair whose second end is off the board is dropped whole; the pairs after it stay
        // paired (its first end used to be kept and paired with the next line's start).
        {{"aa:zz", "cc:dd"}, {false, true}, "cc:dd"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EnsureProperties();
        std::unique_ptr<Property> p(Property::Create(prop::arrow, 0));
        for (size_t v = 0; v < cases[i].values.size(); ++v) {
            EXPECT_EQ(p->ReadValue(String8(cases[i].values[v]), 4, 19, kEncodingUTF8),
                      cases[i].accepted[v])
                << "case " << i << " value " << v;
        }
        EXPECT_EQ(WrittenValue(*p), cases[i].written) << "case " << i;
    }
    // Of three values only the first pair is written.
    std::unique_ptr<Property> p(Property::Create(prop::line, 0));
    auto& list = static_cast<ListProperty&>(*p).Points();
    for (const char* s : {"aa", "bb", "cc"}) list.Append(Pt(s));
    EXPECT_EQ(WrittenValue(*p), "aa:bb");
    list.Clear();
    list.Append(Pt("aa"));
    EXPECT_EQ(WrittenValue(*p), "<not written>");
}

TEST(ListPropertyTest, TransformsSwapsAndCopies) {
    auto p = ReadProperty(prop::addBlack, {"aa", "sb"});
    static_cast<ListProperty&>(*p).Points().Append(PassPoint);
    const PointTransform mirror{19, -1, 20};  // left-right on 19 lines
    p->Transform(mirror);
    EXPECT_EQ(PointsOf(*p), (std::vector<int>{Pt("sa"), Pt("ab"), PassPoint}));
    EXPECT_EQ(WrittenValue(*p), "sa][ab");  // special codes are not written
    p->SwapColors();
    EXPECT_EQ(p->ID(), prop::addWhite);
    std::unique_ptr<Property> copy(p->Clone());
    static_cast<ListProperty&>(*p).Points().Clear();
    EXPECT_EQ(PointsOf(*copy), (std::vector<int>{Pt("sa"), Pt("ab"), PassPoint}));
    auto ae = ReadProperty(prop::addEmpty, {"aa"});
    ae->SwapColors();
    EXPECT_EQ(ae->ID(), prop::addEmpty);
}

TEST(ListPropertyTest, LetterAndNumberPointsInNewerFiles) {
    OptionOverride coords(kOptionGoCoordsInFile, 1);
    OptionOverride compress(kOptionWriteCompressed, 0);
    auto p = ReadProperty(prop::circle, {"aa", "ss"}, 4, 19);
    EXPECT_EQ(WrittenValue(*p, 4, 19), "A19][T1");
    EXPECT_EQ(WrittenValue(*p, 3, 19), "aa][ss");
    auto back = ReadProperty(prop::circle, {"A19", "T1"}, 4, 19);
    EXPECT_EQ(PointsOf(*back), (std::vector<int>{Pt("aa"), Pt("ss")}));
}
