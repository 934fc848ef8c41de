#include "foundation/String8.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "foundation/List.h"

namespace {

TEST(String8Fields, FieldCountTable) {
    struct Case {
        const char* text;
        char separator;
        int count;
    } cases[] = {
        {"", '\t', 0},       {"abc", '\t', 1},  {"\t", '\t', 2},    {"a\tb\t", '\t', 3},
        {"a\t\tb", '\t', 3}, {"a,b,c", ',', 3}, {"a,b,c", '\0', 1}, {"a|b", '\t', 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(String8(cases[i].text).FieldCount(cases[i].separator), cases[i].count)
            << "case " << i;
    }
}

TEST(String8Fields, GetFirstSecondField) {
    const String8 list("one\t\tthree");
    struct Case {
        int index;
        const char* field;
    } cases[] = {{0, "one"}, {1, ""}, {2, "three"}, {3, ""}, {5, ""}, {-1, ""}};
    String8 out("stale");
    for (size_t i = 0; i < std::size(cases); ++i) {
        list.GetField(cases[i].index, out, '\t');
        EXPECT_EQ(out, cases[i].field) << "case " << i;
    }
    list.FirstField(out, '\t');
    EXPECT_EQ(out, "one");
    list.SecondField(out, '\t');
    EXPECT_EQ(out, "");
    String8("a|b|c").SecondField(out, '|');
    EXPECT_EQ(out, "b");
    String8("a|b").SecondField(out, '|');
    EXPECT_EQ(out, "b");
    String8("ab").SecondField(out, '|');
    EXPECT_EQ(out, "");
    String8("a|b").FirstField(out, '\0');
    EXPECT_EQ(out, "a|b");
    String8("a|b").SecondField(out, '\0');
    EXPECT_EQ(out, "");
}

TEST(String8Fields, AppendFieldAndAppendIfNotEmpty) {
    String8 s;
    s.AppendField(String8(""), '\t');
    EXPECT_EQ(s, "");  // a list cannot begin with an empty field by appending
    s.AppendField(String8("a"), '\t');
    s.AppendField(String8(""), '\t');
    EXPECT_EQ(s, "a\t");
    s.AppendField(String8("b"), '\0');
    EXPECT_EQ(s, "a\tb");

    String8 t;
    EXPECT_FALSE(t.AppendIfNotEmpty(','));
    EXPECT_EQ(t, "");
    t = "x";
    EXPECT_TRUE(t.AppendIfNotEmpty(','));
    EXPECT_TRUE(t.AppendIfNotEmpty('\0'));
    EXPECT_EQ(t, "x,");
}

TEST(String8Fields, RebuildKeepsEveryFieldAtItsIndex) {
    enum Op { kSet, kRemove, kInsert };
    struct Case {
        const char* before;
        Op op;
        int index;
        const char* field;
        const char* after;
    } cases[] = {
        {"a,b,c", kSet, 1, "X", "a,X,c"},
        {"a,b,c", kSet, 3, "d", "a,b,c,d"},  // index == count appends
        {"a,b,c", kSet, 7, "d", "a,b,c"},    // beyond: no change
        {"a,b,c", kSet, -1, "d", "a,b,c"},
        {",b,", kSet, 1, "X", ",X,"},  // empty first and last fields survive
        {"", kSet, 0, "a", "a"},
        {"a,b,c", kRemove, 0, "", "b,c"},
        {"a,b,c", kRemove, 2, "", "a,b"},
        {",b,", kRemove, 1, "", ","},
        {"a", kRemove, 0, "", ""},
        {"a,b", kRemove, 2, "", "a,b"},
        {"a,b", kInsert, 0, "X", "X,a,b"},
        {"a,b", kInsert, 1, "X", "a,X,b"},
        {"a,b", kInsert, 2, "X", "a,b,X"},
        {"a,,b", kInsert, 1, "", "a,,,b"},
        {"a,b", kInsert, 3, "X", "a,b"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        String8 s(c.before);
        switch (c.op) {
            case kSet:
                s.SetField(c.index, String8(c.field), ',');
                break;
            case kRemove:
                s.RemoveField(c.index, ',');
                break;
            case kInsert:
                s.InsertField(c.index, String8(c.field), ',');
                break;
        }
        EXPECT_EQ(s, c.after) << "case " << i;
    }
}

TEST(String8Fields, PopLastField) {
    String8 s("a,b,c");
    String8 out;
    EXPECT_TRUE(s.PopLastField(out, ','));
    EXPECT_EQ(out, "c");
    EXPECT_EQ(s, "a,b");
    String8 t("abc");
    out = "keep";
    EXPECT_FALSE(t.PopLastField(out, ','));
    EXPECT_EQ(t, "abc");
    EXPECT_EQ(out, "keep");
    String8 u("a,");
    EXPECT_TRUE(u.PopLastField(out, ','));
    EXPECT_EQ(out, "");
    EXPECT_EQ(u, "a");
}

TEST(String8Fields, FindFieldAndFindFieldByKey) {
    const String8 list("Alpha\t\tbeta\tALPHA");
    EXPECT_EQ(list.FindField(String8("ALPHA"), '\t', true), 3);
    EXPECT_EQ(list.FindField(String8("alpha"), '\t', false), 0);
    EXPECT_EQ(list.FindField(String8("alpha"), '\t', true), -1);
    EXPECT_EQ(list.FindField(String8(""), '\t', true), 1);
    EXPECT_EQ(list.FindField(String8("bet"), '\t', false), -1);
    EXPECT_EQ(String8().FindField(String8(""), '\t', true), -1);

    const String8 entries("al|1|2\tbob|66|66\tbob");
    EXPECT_EQ(entries.FindFieldByKey(String8("bob"), '\t', '|'), 1);
    EXPECT_EQ(String8("x\tbob").FindFieldByKey(String8("bob"), '\t', '|'), 1);
    EXPECT_EQ(entries.FindFieldByKey(String8("bo"), '\t', '|'), -1);
    EXPECT_EQ(entries.FindFieldByKey(String8("bob|66|66"), '\t', '\0'), 1);
}

TEST(String8Hash, FirstColumnWhole) {
    EXPECT_EQ(String8().Hash(), 0u);
    EXPECT_EQ(String8("key\tone").Hash(), String8("key\ttwo").Hash());
    EXPECT_EQ(String8("key").Hash(), String8("key\t").Hash());
    // Keys that share a long prefix must still differ (the old hash looked at 16 bytes only).
    EXPECT_NE(String8("0123456789abcdefX").Hash(), String8("0123456789abcdefY").Hash());
}

TEST(String8Hash, SpreadsOverLowBits) {
    // Similar keys should fill a 1024-slot table about evenly.
    std::set<uint32_t> slots;
    for (int i = 0; i < 512; ++i) {
        const std::string key = "Player name " + std::to_string(i);
        slots.insert(String8(key.c_str()).Hash() & 1023u);
    }
    EXPECT_GT(slots.size(), 350u);
}

TEST(String8Counting, CodePointsWordsNonAscii) {
    struct Case {
        const char* text;
        int codePoints;
        int words;
        bool nonAscii;
    } cases[] = {
        {"", 0, 0, false},
        {"play Q16 or d-4", 15, 4, false},
        {"\xC3\xA9t\xC3\xA9", 3, 1, true},             // été: é is not a word byte
        {"\xE4\xB8\xAD\xF0\x9F\x98\x80", 2, 0, true},  // CJK + emoji
        {"ab\x80yz", 2, 2, true},                      // lone continuation byte ends decoding
        {"ab\xC0\xAF", 2, 1, true},                    // overlong form
        {"ab\xE4\xB8", 2, 1, true},                    // cut-off sequence
        {"a*b_c+d", 7, 1, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 s(cases[i].text);
        EXPECT_EQ(s.CodePointCount(), cases[i].codePoints) << "case " << i;
        EXPECT_EQ(s.CountWords(), cases[i].words) << "case " << i;
        EXPECT_EQ(s.HasNonAscii(), cases[i].nonAscii) << "case " << i;
    }
}

TEST(String8Counting, Hangul) {
    EXPECT_TRUE(String8().IsHangul());
    EXPECT_TRUE(String8("\xED\x95\x9C\xEA\xB5\xAD").IsHangul());  // 한국
    EXPECT_FALSE(String8("\xED\x95\x9C a").IsHangul());
    EXPECT_FALSE(String8("abc").IsHangul());
    const uint32_t inside[] = {0x1100, 0x11FF, 0x3130, 0x318F, 0x3200, 0x32FF, 0xA960,
                               0xA97F, 0xAC00, 0xD7AF, 0xD7B0, 0xD7FF, 0xFF00, 0xFFEF};
    const uint32_t outside[] = {0x10FF, 0x1200, 0x312F, 0x3190, 0x33FF, 0xA95F, 0xABFF, 0xFFF0};
    for (uint32_t c : inside) EXPECT_TRUE(IsHangulCodePoint(c)) << std::hex << c;
    for (uint32_t c : outside) EXPECT_FALSE(IsHangulCodePoint(c)) << std::hex << c;
}

TEST(String8Paths, SafeFileName) {
    String8 s("a/b:c");
    EXPECT_TRUE(s.MakeSafeFileName());
    EXPECT_EQ(s, "a_b_c");
    String8 all("\"?[]/\\=^|+<>:;,%*");
    EXPECT_TRUE(all.MakeSafeFileName());
    EXPECT_EQ(all, "_________________");
    String8 clean("Go game 1.sgf \xC3\xA9");
    EXPECT_FALSE(clean.MakeSafeFileName());
    EXPECT_EQ(clean, "Go game 1.sgf \xC3\xA9");
}

TEST(String8Paths, SetExtensionTable) {
    struct Case {
        const char* path;
        const char* result;
    } cases[] = {
        {"game", "game.sgf"},
        {"game.txt", "game.sgf"},
        {"game.", "game.sgf"},
        {"a.b.c", "a.b.sgf"},
        {"my.games/game", "my.games/game.sgf"},  // the dot of a folder is no extension
        {"my.games/game.txt", "my.games/game.sgf"},
        {"/home/u/.config/x", "/home/u/.config/x.sgf"},
        {"", ".sgf"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 s(cases[i].path);
        s.SetExtension(String8("sgf"));
        EXPECT_EQ(s, cases[i].result) << "case " << i;
    }
}

TEST(String8Paths, ComponentsAndFileName) {
    String8 p;
    p.AppendPathComponent(String8("home")).AppendPathComponent(String8("games"));
    EXPECT_EQ(p, "home/games");
    String8 q("/root/");
    q.AppendPathComponent(String8("x.sgf"));
    EXPECT_EQ(q, "/root/x.sgf");
    EXPECT_EQ(PathSeparatorChar(), '/');

    String8 out;
    q.GetFileName(out);
    EXPECT_EQ(out, "x.sgf");
    String8("plain").GetFileName(out);
    EXPECT_EQ(out, "plain");
    String8("dir/").GetFileName(out);
    EXPECT_EQ(out, "");
    q.GetFileName(q);
    EXPECT_EQ(q, "x.sgf");
}

TEST(String8Append, ChainedOperators) {
    String8 s;
    const char* absent = nullptr;
    s << String8("a") << "bc" << absent << 'd' << '\0' << "";
    EXPECT_EQ(s, "abcd");
    s << s;
    EXPECT_EQ(s, "abcdabcd");
}

}  // namespace

namespace {

std::vector<int64_t> Points(const String8& text, int size) {
    List list;
    list.Append(999);  // stale content must go
    const bool any = text.FindBoardPoints(size, list);
    std::vector<int64_t> points;
    while (!list.IsEmpty()) points.push_back(list.PopFront());
    EXPECT_EQ(any, !points.empty());
    return points;
}

TEST(String8BoardPoints, CoordinatesInText) {
    // Point code: col + 20 * (row from top - 1).
    const int64_t q16 = 16 + 20 * (19 - 16);
    const int64_t d4 = 4 + 20 * (19 - 4);
    struct Case {
        const char* text;
        int size;
        std::vector<int64_t> points;
    } cases[] = {
        {"play Q16 or D4", 19, {q16, d4}},
        {"d4, q16 and D4 again", 19, {d4, q16}},
        {"A20 I5 AD4 D4x 3D4 D41 Q160", 19, {}},
        {"T19", 13, {}},
        {"N13 A1", 13, {13, 1 + 20 * 12}},
        {"J10", 19, {9 + 20 * 9}},
        {"(T1)", 19, {19 + 20 * 18}},
        {"", 19, {}},
        {"D", 19, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Points(String8(cases[i].text), cases[i].size), cases[i].points) << "case " << i;
    }
}

}  // namespace

namespace {

// The list as a vector of fields; the empty text is no field at all.
std::vector<std::string> SplitModel(const std::string& text) {
    std::vector<std::string> fields;
    if (text.empty()) return fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        fields.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return fields;
        start = comma + 1;
    }
}

std::string JoinModel(const std::vector<std::string>& fields) {
    std::string text;
    for (size_t i = 0; i < fields.size(); ++i) text += (i > 0 ? "," : "") + fields[i];
    return text;
}

TEST(String8Fields, RandomEditsMatchVectorModel) {
    std::mt19937 random(12345);
    const char* values[] = {"", "a", "bb", "ccc"};
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> model;
        const int count = static_cast<int>(random() % 5);
        for (int i = 0; i < count; ++i) model.push_back(values[random() % 4]);
        String8 list(JoinModel(model).c_str());
        model = SplitModel(list.Text());  // a lone empty field is the empty text
        const int index = static_cast<int>(random() % 7) - 1;
        const std::string field = values[random() % 4];
        const int size = static_cast<int>(model.size());
        switch (random() % 3) {
            case 0:
                list.SetField(index, String8(field.c_str()), ',');
                if (index == size) {
                    if (!model.empty() || !field.empty()) model.push_back(field);
                } else if (index >= 0 && index < size) {
                    model[index] = field;
                }
                break;
            case 1:
                list.RemoveField(index, ',');
                if (index >= 0 && index < size) model.erase(model.begin() + index);
                break;
            default:
                list.InsertField(index, String8(field.c_str()), ',');
                if (index >= 0 && index <= size) model.insert(model.begin() + index, field);
                break;
        }
        EXPECT_EQ(std::string(list.Text()), JoinModel(model)) << "round " << round;
        EXPECT_EQ(list.FieldCount(','), static_cast<int>(SplitModel(JoinModel(model)).size()));
        String8 out;
        for (int i = 0; i < static_cast<int>(model.size()); ++i) {
            list.GetField(i, out, ',');
            EXPECT_EQ(std::string(out.Text()), model[i]) << "round " << round << " field " << i;
        }
    }
}

}  // namespace
