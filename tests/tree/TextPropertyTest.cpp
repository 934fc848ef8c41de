// Text property classes: escaping, encodings, labels, figures, the sort order of texts and
// results, result parsing and the tags inside the tag text.
#include <gtest/gtest.h>

#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/ConvertUTF.h"
#include "foundation/StringStore.h"
#include "foundation/TextModuleScope.h"
#include "support/FakeHooks.h"
#include "tree/PropertyTestUtil.h"
#include "tree/PropertyValueText.h"
#include "tree/TextProperty.h"

namespace {

const String8& TextOf(const Property& p) {
    return static_cast<const TextProperty&>(p).Text();
}

}  // namespace

TEST(TextPropertyTest, TextsAreEscapedWhenWritten) {
    struct Case {
        PropID id;
        const char* value;
        const char* written;
    };
    const Case cases[] = {
        {prop::comment, "a]b\\c", "a\\]b\\\\c"},
        {prop::comment, "", ""},
        {prop::comment, "line one\nline two", "line one\nline two"},
        {prop::gameName, "x:y", "x:y"},  // a colon needs no escape in a plain text
        {prop::result, "B+R", "B+R"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto p = ReadProperty(cases[i].id, {cases[i].value});
        EXPECT_EQ(TextOf(*p), cases[i].value) << "case " << i;
        EXPECT_EQ(WrittenValue(*p), cases[i].written) << "case " << i;
    }
    String8 out;
    EscapeSgfText(String8("]]"), prop::comment, out, 4, 19, kEncodingUTF8);
    EXPECT_EQ(out, "\\]\\]");
}

// Values in another encoding are converted only through the text hooks; a value that is not
// valid in its encoding (UTF-8 included) or that no converter reads is kept byte for byte as
// read, in every text class, and is written back so.
TEST(TextPropertyTest, EncodingsAndBrokenBytes) {
    struct Case {
        const char* value;
        int encoding;
        bool withHooks;
        const char* stored;
    };
    const Case cases[] = {
        {"\xE9t\xE9", kEncodingLatin1, true, "\xC3\xA9t\xC3\xA9"},
        {"\xE9t\xE9", kEncodingLatin1, false, "\xE9t\xE9"},  // no converter: kept
        {"abc", kEncodingShiftJIS, true, "abc"},             // the hooks cannot read it: kept
        {"a\x82\xA0", kEncodingShiftJIS, true, "a\x82\xA0"},
        {"caf\xC3\xA9", kEncodingUTF8, true, "caf\xC3\xA9"},
        {"a\xFF"
         "b",
         kEncodingUTF8, true,
         "a\xFF"
         "b"},                                              // Latin-1 read as UTF-8
        {"ab\xE2\x82", kEncodingUTF8, true, "ab\xE2\x82"},  // cut off at the end
        {"\xC0\xAF", kEncodingUTF8, true, "\xC0\xAF"},      // overlong '/'
        {"\xED\xA0\x80", kEncodingUTF8, true, "\xED\xA0\x80"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::unique_ptr<FakeTextHooks> hooks;
        if (cases[i].withHooks) hooks = std::make_unique<FakeTextHooks>();
        ASSERT_EQ(gTextHooks != nullptr, cases[i].withHooks);
        for (PropID id : {prop::comment, prop::time, prop::figure, prop::label, prop::unknown}) {
            // Figures and labels hold the text after their number or point.
            const std::string head = id == prop::figure ? "1:" : id == prop::label ? "aa:" : "";
            const std::string value = head + cases[i].value;
            const std::string stored = head + cases[i].stored;
            bool ok = false;
            auto p = ReadProperty(id, {value.c_str()}, 4, 19, cases[i].encoding, &ok);
            EXPECT_TRUE(ok) << "case " << i << " id " << id;
            String8 written;
            ASSERT_TRUE(p->WriteValue(written, 4, 19, kEncodingUTF8)) << "case " << i;
            EXPECT_EQ(std::string(written.Text()), stored) << "case " << i << " id " << id;
            EXPECT_EQ(p->HasNonAscii(), String8(cases[i].stored).HasNonAscii()) << "case " << i;
            if (id == prop::comment) {
                EXPECT_EQ(TextOf(*p), cases[i].stored) << "case " << i;
            }
        }
    }
}

TEST(TextPropertyTest, LabelsKeyedByPoints) {
    struct Case {
        std::vector<const char*> values;
        bool accepted;  // of the last value
        const char* written;
    };
    const Case cases[] = {
        {{"aa:x:y"}, true, "aa:x\\:y"},
        {{"aa:"}, false, "<not written>"},
        {{"a:x"}, false, "<not written>"},
        {{"zz:x"}, false, "<not written>"},
        {{"aa"}, false, "<not written>"},
        {{"aa:1", "bb:2"}, true, "aa:1][bb:2"},
        {{"aa:1", "bb:2", "aa:3"}, true, "bb:2][aa:3"},  // a key set again moves to the end
        {{"aa:a]b\\c"}, true, "aa:a\\]b\\\\c"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool ok = false;
        EnsureProperties();
        std::unique_ptr<Property> p(Property::Create(prop::label, 0));
        for (const char* v : cases[i].values) ok = p->ReadValue(String8(v), 4, 19, kEncodingUTF8);
        EXPECT_EQ(ok, cases[i].accepted) << "case " << i;
        EXPECT_EQ(WrittenValue(*p), cases[i].written) << "case " << i;
    }
    auto mm = ReadProperty(prop::allMotive, {"aa:x"});
    EXPECT_EQ(mm->ID(), prop::label);
    EXPECT_EQ(WrittenValue(*mm), "aa:x");

    TextListProperty labels(prop::label, false);
    labels.SetText(MakePoint(1, 1), String8());  // an empty text becomes the next letter
    labels.SetText(MakePoint(2, 1), String8());
    EXPECT_EQ(labels.TextAt(0), "a");
    EXPECT_EQ(labels.TextAt(1), "b");
    for (int i = 0; i < 40; ++i) labels.SetText(MakePoint(1 + i % 19, 2 + i / 19), String8());
    EXPECT_EQ(labels.TextAt(labels.Count() - 1), "z");
    String8 text;
    EXPECT_TRUE(labels.GetText(MakePoint(2, 1), text));
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(labels.ContainsText(String8("b")));
    labels.RemoveKey(MakePoint(2, 1));
    EXPECT_FALSE(labels.GetText(MakePoint(2, 1), text));
    EXPECT_FALSE(labels.ContainsText(String8("b")));
    labels.RemoveKey(MakePoint(2, 1));  // absent: nothing happens

    auto lb = ReadProperty(prop::label, {"aa:Caf\xC3\xA9", "cc:x"});
    EXPECT_TRUE(lb->MatchText(String8("caf"), false));
    EXPECT_FALSE(lb->MatchText(String8("caf"), true));
    EXPECT_TRUE(lb->HasNonAscii());
    lb->Transform(PointTransform{19, -1, 20});
    EXPECT_EQ(WrittenValue(*lb), "sa:Caf\xC3\xA9][qc:x");
    std::unique_ptr<Property> copy(lb->Clone());
    lb->ReadValue(String8("sa:changed"), 4, 19, kEncodingUTF8);
    EXPECT_EQ(WrittenValue(*copy), "sa:Caf\xC3\xA9][qc:x");
}

TEST(TextPropertyTest, Figures) {
    struct Case {
        const char* value;
        int32_t number;
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"", -1, "", ""},
        {"3", 3, "", "3:"},
        {"3:Title", 3, "Title", "3:Title"},
        {"3:a:b", 3, "a:b", "3:a\\:b"},
        {"x", -1, "", ""},
        {"3:", 3, "", "3:"},
        {"99999999999:t", 2147483647, "t", "2147483647:t"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto p = ReadProperty(prop::figure, {cases[i].value});
        const auto& fg = static_cast<const IntTextProperty&>(*p);
        EXPECT_EQ(fg.Number(), cases[i].number) << "case " << i;
        EXPECT_EQ(fg.Text(), cases[i].text) << "case " << i;
        EXPECT_EQ(WrittenValue(fg), cases[i].written) << "case " << i;
    }
}

TEST(TextPropertyTest, TextOrder) {
    struct Case {
        PropID id;
        const char* a;
        const char* b;
        int order;
    };
    const Case cases[] = {
        {prop::rankBlack, "3k", "5d", -1},
        {prop::rankBlack, "1p", "9d", 1},
        {prop::rankWhite, "5d", "5d+", -1},
        {prop::rankWhite, "", "30k", 0},
        {prop::diffRank, "2d", "2d", 0},
        {prop::playerBlack, "alice", "Bob", -1},
        {prop::playerWhite, "BOB", "bob", 0},
        {prop::date, "2020-01-10", "2020-01-02", 1},
        {prop::event, "10", "9", 1},
        {prop::event, "10a", "10b", -1},
        {prop::event, "0", "00", -1},
        {prop::gameName, "Game 9", "Game 10", -1},
        {prop::gameName, "Game 10", "Game 9", 1},
        {prop::gameName, "Game 10a", "Game 10b", -1},
        {prop::gameName, "Game 0a", "Game 0b", -1},
        {prop::gameName, "Game", "Game 1", -1},
        {prop::gameName, "Game 2", "Game 2", 0},
        {prop::gameName, "Alpha", "Beta", -1},
        {prop::event, "Game 9", "Game 10", 1},  // only game names sort naturally
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 a(cases[i].a), b(cases[i].b);
        EXPECT_EQ(CompareTexts(cases[i].id, a, b, true), cases[i].order) << "case " << i;
        EXPECT_EQ(CompareTexts(cases[i].id, a, b, false), -cases[i].order) << "case " << i;
        auto pa = ReadProperty(cases[i].id, {cases[i].a});
        auto pb = ReadProperty(cases[i].id, {cases[i].b});
        EXPECT_EQ(pa->Compare(*pb, true, cases[i].id), cases[i].order) << "case " << i;
    }
    EXPECT_EQ(ParseRankText(String8("5d")), 10);
    EXPECT_EQ(ParseRankText(String8("3k")), -6);
    EXPECT_EQ(ParseRankText(String8("1p")), 22);
    EXPECT_EQ(ParseRankText(String8("5d+")), 11);
    EXPECT_EQ(ParseRankText(String8("")), -60);
}

TEST(TextPropertyTest, Results) {
    struct Case {
        const char* text;
        int winner;
        int kind;
        double score;
        const char* detail;
    };
    const Case cases[] = {
        {"B+DRAW", 1, kResultScore, 0, "DRAW"},
        {"draw", 0, kResultScore, 0, "draw"},
        {"Jigo", 0, kResultScore, 0, "Jigo"},
        {"Void", 0, kResultVoid, 0, "Void"},
        {"0", 0, kResultScore, 0, "0"},
        {"?", 0, kResultOpen, 0, "?"},
        {"", 0, kResultEmpty, 0, ""},
        {"xyz", 0, kResultUnreadable, 0, "xyz"},
        {"B+R", 1, kResultResign, 0, "R"},
        {"w+resign", 2, kResultResign, 0, "resign"},
        {"W+T", 2, kResultTime, 0, "T"},
        {"B+F", 1, kResultForfeit, 0, "F"},
        {"W+3.5", 2, kResultScore, 3.5, "3.5"},
        {"B+  12", 1, kResultScore, 12, "  12"},
        {"B", 1, kResultWin, 0, "B"},
        {"B+", 1, kResultWin, 0, "B+"},
        {"B+ ", 1, kResultWin, 0, " "},
        {"W+?", 2, kResultWin, 0, "?"},
        {"Black wins", 1, kResultWin, 0, "Black wins"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        int kind = -1;
        double score = -1;
        EXPECT_EQ(ParseResult(String8(cases[i].text), kind, &score), cases[i].winner)
            << "case " << i;
        EXPECT_EQ(kind, cases[i].kind) << "case " << i;
        EXPECT_EQ(score, cases[i].score) << "case " << i;
        EXPECT_EQ(ParseResult(String8(cases[i].text), kind, nullptr), cases[i].winner);
        String8 detail;
        ResultDetail(String8(cases[i].text), detail);
        EXPECT_EQ(detail, cases[i].detail) << "case " << i;
    }
}

TEST(TextPropertyTest, ResultOrder) {
    struct Case {
        const char* a;
        const char* b;
        int column;
        int order;  // ascending
    };
    const Case cases[] = {
        {"B+0.5", "W+0.5", prop::score, 0},
        {"B+R", "B+100", prop::score, 1},
        {"?", "B+100", prop::score, 1},
        {"B+0", "0", prop::score, 1},  // a win by 0 above a draw
        {"B+1", "", prop::score, -1},  // readable ones first
        {"", "B+1", prop::score, 1},
        {"xyz", "abc", prop::result, 1},
        {"B+0.5", "W+0.5", prop::result, 1},  // black wins above white wins
        {"W+R", "W+0.5", prop::result, -1},
        {"W+R", "W+0.5", prop::score, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const String8 a(cases[i].a), b(cases[i].b);
        EXPECT_EQ(CompareResults(a, b, true, cases[i].column), cases[i].order) << "case " << i;
        EXPECT_EQ(CompareResults(a, b, false, cases[i].column), -cases[i].order) << "case " << i;
        auto pa = ReadProperty(prop::result, {cases[i].a});
        auto pb = ReadProperty(prop::result, {cases[i].b});
        EXPECT_EQ(pa->Compare(*pb, true, cases[i].column), cases[i].order) << "case " << i;
    }
}

TEST(TextPropertyTest, TagsInsideTheTagText) {
    EnsureProperties();
    const PropID level = Property::TagId(String8("level:"));
    const PropID rank = Property::TagId(String8("rank:"));
    const PropID opening = Property::TagId(String8("Opening:"));
    ASSERT_NE(level, prop::none);
    ASSERT_NE(rank, prop::none);
    const String8 text("level:5 rank: 3d");
    String8 value;
    EXPECT_TRUE(TagValue(text, level, value));
    EXPECT_EQ(value, "5");
    EXPECT_TRUE(TagValue(text, rank, value));
    EXPECT_EQ(value, "3d");
    EXPECT_FALSE(TagValue(text, opening, value));
    EXPECT_TRUE(value.IsEmpty());
    EXPECT_FALSE(TagValue(text, prop::comment, value));
    EXPECT_TRUE(TagValue(String8("rank:1k+level:9"), rank, value));
    EXPECT_EQ(value, "1k");

    auto t = ReadProperty(prop::tags, {"level:5 rank: 3d"});
    auto& tags = static_cast<TextProperty&>(*t);
    EXPECT_TRUE(tags.SetTagValue(rank, String8("4d")));
    EXPECT_EQ(tags.Text(), "level:5 rank: 4d");
    EXPECT_TRUE(tags.SetTagValue(level, String8(" ")));
    EXPECT_EQ(tags.Text(), " rank: 4d");
    EXPECT_FALSE(tags.SetTagValue(level, String8("7")));
    EXPECT_FALSE(tags.SetTagValue(prop::none, String8("7")));
    EXPECT_EQ(tags.Text(), " rank: 4d");

    auto a = ReadProperty(prop::tags, {"level:2"});
    auto b = ReadProperty(prop::tags, {"level:10"});
    auto none = ReadProperty(prop::tags, {"other"});
    EXPECT_EQ(a->Compare(*b, true, level), 1);  // tag values compare as bytes
    EXPECT_EQ(a->Compare(*b, false, level), -1);
    EXPECT_EQ(a->Compare(*none, true, level), 0);
    EXPECT_EQ(a->Compare(*b, true, prop::lastTag + 1), 0);
}

TEST(TextPropertyTest, ColourMarkersMatchingAndBytes) {
    auto c = ReadProperty(prop::comment, {"^B to play, ^w answers; B and W stay"});
    c->SwapColors();
    EXPECT_EQ(TextOf(*c), "^W to play, ^b answers; B and W stay");
    EXPECT_EQ(c->ID(), prop::comment);
    EXPECT_TRUE(c->MatchText(String8("TO PLAY"), false));
    EXPECT_FALSE(c->MatchText(String8("TO PLAY"), true));
    EXPECT_FALSE(c->MatchText(String8(""), false));
    EXPECT_FALSE(c->HasNonAscii());
    auto pb = ReadProperty(prop::playerBlack, {"Lee \xEC\x84\xB8\xEB\x8F\x8C"});
    EXPECT_TRUE(pb->HasNonAscii());
    std::unique_ptr<Property> copy(pb->Clone());
    EXPECT_EQ(TextOf(*copy), TextOf(*pb));
}

namespace {

// Game-information values are stored in English; a search in the user-interface language finds
// their localized form too, but only for the game-information properties.
TEST(TextPropertyTest, GameInformationMatchesItsLocalizedForm) {
    TextModuleScope module(17);  // Japanese user interface
    GetStringStore()->Intern(String8("Cho Chikun\t\xE8\xB6\x99\xE6\xB2\xBB\xE5\x8B\xB2"));
    const String8 kanji("\xE8\xB6\x99\xE6\xB2\xBB");  // the first two characters
    auto pb = ReadProperty(prop::playerBlack, {"Cho Chikun"});
    EXPECT_TRUE(pb->MatchText(kanji, true));
    EXPECT_TRUE(pb->MatchText(String8("chikun"), false));
    auto comment = ReadProperty(prop::comment, {"Cho Chikun"});
    EXPECT_FALSE(comment->MatchText(kanji, true));
    auto rules = ReadProperty(prop::event, {"Japanese"});  // a fixed term, id 3800
    EXPECT_TRUE(rules->MatchText(String8("\xE6\x97\xA5\xE6\x9C\xAC"), true));
}

}  // namespace
