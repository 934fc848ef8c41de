// Scalar property classes: reading SGF values, writing them back, and the colour and board
// transforms of moves, scores and the player to move.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "board/PointSet.h"
#include "tree/PropertyTestUtil.h"
#include "tree/PropertyValueText.h"
#include "tree/ScalarProperty.h"

namespace {

struct ValueCase {
    PropID id;
    const char* value;    // one SGF value as read
    int fileFormat;       // FF of the file
    int boardSize;        // SZ of the game
    bool accepted;        // what ReadValue answers
    const char* written;  // what WriteValue then gives (FF[4])
};

// Reads each case, checks the answer and the value written back, and that the written text
// reads back to itself.
void CheckCases(const ValueCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const ValueCase& c = cases[i];
        bool ok = false;
        auto p = ReadProperty(c.id, {c.value}, c.fileFormat, c.boardSize, kEncodingUTF8, &ok);
        EXPECT_EQ(ok, c.accepted) << "case " << i << " [" << c.value << "]";
        const std::string written = WrittenValue(*p, 4, c.boardSize);
        EXPECT_EQ(written, c.written) << "case " << i << " [" << c.value << "]";
        if (!c.accepted || written == "<not written>") continue;
        auto again = ReadProperty(c.id, {written.c_str()}, 4, c.boardSize);
        EXPECT_EQ(WrittenValue(*again, 4, c.boardSize), written) << "round trip of case " << i;
    }
}

int32_t IntValue(const Property& p) {
    return static_cast<const IntProperty&>(p).Get();
}

}  // namespace

TEST(ScalarPropertyTest, NumbersAndJudgements) {
    const ValueCase cases[] = {
        {prop::handicap, "3", 4, 19, true, "3"},
        {prop::handicap, "", 4, 19, false, "0"},  // no number: kept as written, never as 0
        {prop::handicap, " -12", 4, 19, true, "-12"},
        {prop::handicap, "abc", 4, 19, false, "0"},  // refused: the reader keeps it as written
        {prop::handicap, "7 stones", 4, 19, false, "7"},
        {prop::handicap, "99999999999999", 4, 19, true, "2147483647"},
        {prop::size, "19:19", 4, 19, false, "19"},  // rectangular boards: number kept, refused
        {prop::size, "19:19", 3, 19, true, "19"},
        {prop::size, "13", 4, 19, true, "13"},
        {prop::goodBlack, "2", 4, 19, true, "2"},
        {prop::ignoreKo, "", 4, 19, true, ""},
        {prop::ignoreKo, "anything", 4, 19, false, ""},
    };
    CheckCases(cases, std::size(cases));
}

TEST(ScalarPropertyTest, ScoresInSixteenths) {
    const ValueCase cases[] = {
        {prop::value, "2.5", 4, 19, true, "2.5"},
        {prop::value, "-0.3", 4, 19, true, "-0.25"},  // -4.8 sixteenths, truncated
        {prop::value, "", 4, 19, false, "0"},  // no number: kept as written, never as 0
        {prop::value, "x", 4, 19, false, "0"},
        {prop::komi, "6.5", 4, 19, true, "6.5"},
        {prop::komi, "7", 4, 19, true, "7"},
        {prop::komi, "-0.5", 4, 19, true, "-0.5"},
        {prop::komi, "0.0625", 4, 19, true, "0.0625"},  // exact, so that it reads back
        {prop::value, "-0.3125", 4, 19, true, "-0.3125"},
    };
    CheckCases(cases, std::size(cases));
    auto v = ReadProperty(prop::value, {"-0.3"});
    EXPECT_EQ(IntValue(*v), -4);
    auto huge = ReadProperty(prop::komi, {"9999999999999999"});
    EXPECT_EQ(IntValue(*huge), INT_MAX);  // clamped, not undefined
    String8 text;
    ValueToSgfText(104, prop::komi, text, 4, 19, kEncodingUTF8);
    EXPECT_EQ(text, "6.5");
    ValueToSgfText(-8, prop::komi, text, 4, 19, kEncodingUTF8);
    EXPECT_EQ(text, "-0.5");
}

TEST(ScalarPropertyTest, Times) {
    const ValueCase cases[] = {
        {prop::timeBlack, "90", 4, 19, true, "90"},  // written as read while unchanged
        {prop::timeBlack, "", 4, 19, true, ""},
        {prop::timeBlack, "12.3456", 4, 19, true, "12.3456"},  // no precision lost
        {prop::timeBlack, " 5", 4, 19, true, " 5"},
        {prop::timeBlack, "soon", 4, 19, true, "soon"},  // a text stays the text
        {prop::timeBlack, "nan", 4, 19, true, "nan"},
        {prop::timeUsed, "1.5", 4, 19, true, "1.5"},
        {prop::otPeriod, "300", 4, 19, true, "300"},
        {prop::time, "5400", 4, 19, true, "5400"},      // a plain number of seconds
        {prop::time, "30", 4, 19, true, "30"},          // too short for seconds: text kept
        {prop::time, "1h 30m", 4, 19, true, "1h 30m"},  // hours and minutes
        {prop::time, "", 4, 19, true, ""},
    };
    CheckCases(cases, std::size(cases));
    auto bl = ReadProperty(prop::timeBlack, {"90"});
    EXPECT_EQ(IntValue(*bl), 90000);
    auto huge = ReadProperty(prop::timeBlack, {"1e300"});
    EXPECT_EQ(IntValue(*huge), INT_MAX);
    struct TmCase {
        const char* value;
        int32_t ms;
        const char* text;
    };
    const TmCase tm[] = {
        {"5400", 5400000, ""}, {"30", 0, "30"},       {"1h 30m", 5400000, "1h 30m"}, {"", 0, ""},
        {"2H", 7200000, "2H"}, {"36001", 0, "36001"}, {"45 min", 2700000, "45 min"}};
    for (size_t i = 0; i < std::size(tm); ++i) {
        auto p = ReadProperty(prop::time, {tm[i].value});
        const auto& t = static_cast<const TimeTextProperty&>(*p);
        EXPECT_EQ(t.Get(), tm[i].ms) << "case " << i;
        EXPECT_EQ(t.Text(), tm[i].text) << "case " << i;
    }
}

TEST(ScalarPropertyTest, Moves) {
    const ValueCase cases[] = {
        {prop::moveBlack, "dd", 4, 19, true, "dd"},
        {prop::moveWhite, "ss", 4, 19, true, "ss"},
        {prop::moveBlack, "", 4, 19, true, ""},    // pass
        {prop::moveBlack, "tt", 4, 19, true, ""},  // pass
        {prop::moveBlack, "zz", 4, 19, false, "<not written>"},
        {prop::moveBlack, "jj", 4, 9, false, "<not written>"},
        {prop::moveBlack, "ii", 4, 9, true, "ii"},
        {prop::rsgnWhite, "aa", 4, 19, true, "aa"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool ok = false;
        auto p =
            ReadProperty(cases[i].id, {cases[i].value}, 4, cases[i].boardSize, kEncodingUTF8, &ok);
        EXPECT_EQ(ok, cases[i].accepted) << "case " << i;
        if (ok) {
            EXPECT_EQ(WrittenValue(*p, 4, cases[i].boardSize), cases[i].written) << "case " << i;
        }
    }
    auto pass = ReadProperty(prop::moveWhite, {""});
    const auto& m = static_cast<const MoveProperty&>(*pass);
    EXPECT_EQ(m.Point(), PassPoint);
    EXPECT_EQ(m.Colour(), 2);
    EXPECT_EQ(WrittenValue(m, 3), "tt");
    // A refused value leaves the move as it was.
    auto kept = ReadProperty(prop::moveBlack, {"cd", "zz"});
    EXPECT_EQ(static_cast<const MoveProperty&>(*kept).Point(), MakePoint(3, 4));
    {
        OptionOverride coords(kOptionGoCoordsInFile, 1);
        auto d4 = ReadProperty(prop::moveBlack, {"dp"});
        EXPECT_EQ(WrittenValue(*d4, 4), "D4");
        EXPECT_EQ(WrittenValue(*d4, 3), "dp");
        auto back = ReadProperty(prop::moveBlack, {"D4"});
        EXPECT_EQ(static_cast<const MoveProperty&>(*back).Point(), MakePoint(4, 16));
        // A pass is no word in a file, letter-and-number points or not (was "Pass").
        EXPECT_EQ(WrittenValue(m, 4), "");
        EXPECT_EQ(WrittenValue(m, 3), "tt");
    }
}

TEST(ScalarPropertyTest, MoveColoursAndTransforms) {
    auto b = ReadProperty(prop::moveBlack, {"dd"});
    b->SwapColors();
    EXPECT_EQ(b->ID(), prop::moveWhite);
    EXPECT_EQ(static_cast<const MoveProperty&>(*b).Colour(), 2);
    auto pass = ReadProperty(prop::moveBlack, {""});
    pass->SwapColors();  // a pass stays as it is
    EXPECT_EQ(pass->ID(), prop::moveBlack);
    EXPECT_EQ(static_cast<const MoveProperty&>(*pass).Colour(), 1);

    const PointTransform mirror{19, -1, 20};  // left-right on 19 lines
    auto d = ReadProperty(prop::moveBlack, {"dd"});
    d->Transform(mirror);
    EXPECT_EQ(WrittenValue(*d), "pd");
    EXPECT_EQ(static_cast<const MoveProperty&>(*d).Colour(), 1);
    pass->Transform(mirror);
    EXPECT_EQ(static_cast<const MoveProperty&>(*pass).Point(), PassPoint);
}

TEST(ScalarPropertyTest, PlayerToMove) {
    struct Case {
        const char* value;
        const char* written;
    };
    const Case cases[] = {{"w", "W"}, {"W", "W"}, {"2", "W"}, {"", "B"}, {"x", "B"}, {"B", "B"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        auto p = ReadProperty(prop::player, {cases[i].value});
        EXPECT_EQ(WrittenValue(*p), cases[i].written) << "case " << i;
    }
    auto p = ReadProperty(prop::player, {"W"});
    p->SwapColors();
    EXPECT_EQ(WrittenValue(*p), "B");
    EXPECT_EQ(p->ID(), prop::player);
}

TEST(ScalarPropertyTest, ScoresSwapAndCompare) {
    auto v = ReadProperty(prop::value, {"2.5"});
    v->SwapColors();
    EXPECT_EQ(WrittenValue(*v), "-2.5");
    EXPECT_EQ(v->ID(), prop::value);
    auto a = ReadProperty(prop::handicap, {"2"});
    auto b = ReadProperty(prop::handicap, {"5"});
    EXPECT_EQ(a->Compare(*b, true, prop::handicap), -1);
    EXPECT_EQ(b->Compare(*a, true, prop::handicap), 1);
    EXPECT_EQ(a->Compare(*b, false, prop::handicap), 1);
    EXPECT_EQ(a->Compare(*a, true, prop::handicap), 0);
}

// EG with a step of 0 used to be written as EG[], which reads back as a refused value of
// zeros: the stack was lost. Every stack is now written in full.
TEST(ScalarPropertyTest, CouponStacks) {
    struct Case {
        const char* value;
        bool accepted;
        int32_t v, step, minimum;  // sixteenths
        const char* written;
    };
    const Case cases[] = {
        {"1:2:3", true, 16, 32, 48, "1.0:2.0:3.0"},
        {"20:0.5:0.5", true, 320, 8, 8, "20.0:0.5:0.5"},
        {"20:0:0", true, 320, 0, 0, "20.0:0:0"},
        {"0:0:0", true, 0, 0, 0, "0:0:0"},
        {"0.3:1:-1", true, 4, 16, -16, "0.25:1.0:-1"},
        {"0.0625:0.1875:-0.3125", true, 1, 3, -5, "0.0625:0.1875:-0.3125"},
        {" 1 : 2 : 3", true, 16, 32, 48, "1.0:2.0:3.0"},
        {"1:2", false, 0, 0, 0, "0:0:0"},
        {"", false, 0, 0, 0, "0:0:0"},
        {"a:b:c", false, 0, 0, 0, "0:0:0"},
        {"1:2:", false, 0, 0, 0, "0:0:0"},
        {"1e300:1:1", true, INT_MAX, 16, 16, nullptr},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        bool ok = false;
        auto p = ReadProperty(prop::coupon, {cases[i].value}, 4, 19, kEncodingUTF8, &ok);
        EXPECT_EQ(ok, cases[i].accepted) << "case " << i;
        const CouponStack& s = static_cast<const CouponProperty&>(*p).Stack();
        EXPECT_EQ(int32_t(s.value), cases[i].v) << "case " << i;
        EXPECT_EQ(int32_t(s.step), cases[i].step) << "case " << i;
        EXPECT_EQ(int32_t(s.minimum), cases[i].minimum) << "case " << i;
        const std::string written = WrittenValue(*p);
        if (cases[i].written != nullptr) {
            EXPECT_EQ(written, cases[i].written) << "case " << i;
        }
        // Whatever is written reads back as the same stack.
        bool again = false;
        auto back = ReadProperty(prop::coupon, {written.c_str()}, 4, 19, kEncodingUTF8, &again);
        EXPECT_TRUE(again) << "case " << i << " wrote " << written;
        EXPECT_TRUE(static_cast<const CouponProperty&>(*back).Stack().Equals(s))
            << "case " << i << " wrote " << written;
    }
}

TEST(ScalarPropertyTest, UnknownIdentifiersKeepTheirValues) {
    EnsureProperties();
    std::unique_ptr<Property> p(Property::Create(prop::unknown, 0));
    auto* u = static_cast<UnknownProperty*>(p.get());
    u->SetChars(MakePropChars('X', 'X'));
    EXPECT_TRUE(u->ReadValue(String8("a"), 4, 19, kEncodingUTF8));
    EXPECT_TRUE(u->ReadValue(String8("b"), 4, 19, kEncodingUTF8));
    EXPECT_EQ(u->IdChars(), MakePropChars('X', 'X'));
    EXPECT_EQ(WrittenValue(*u), "a][b");
    std::unique_ptr<Property> copy(u->Clone());
    EXPECT_EQ(copy->IdChars(), MakePropChars('X', 'X'));
    EXPECT_EQ(WrittenValue(*copy), "a][b");
}

// Long identifiers used to be cut to their first two letters, so KGSDE and KGSSW both came
// back as "KG". The whole identifier is kept now, through copies too.
TEST(ScalarPropertyTest, UnknownIdentifiersOfAnyLengthStayWhole) {
    EnsureProperties();
    const char* const idents[] = {"KGSDE", "KGSSW", "XX", "Q"};
    for (size_t i = 0; i < std::size(idents); ++i) {
        std::unique_ptr<Property> p(Property::Create(prop::unknown, 0));
        auto* u = static_cast<UnknownProperty*>(p.get());
        u->SetIdentifier(String8(idents[i]));
        EXPECT_TRUE(u->ReadValue(String8("v"), 4, 19, kEncodingUTF8)) << "case " << i;
        std::unique_ptr<Property> copy(u->Clone());
        const auto* c = static_cast<const UnknownProperty*>(copy.get());
        EXPECT_STREQ(static_cast<const char*>(c->Identifier()), idents[i]) << "case " << i;
        EXPECT_EQ(c->IdChars(), Property::IdFromText(String8(idents[i]))) << "case " << i;
        EXPECT_EQ(WrittenValue(*c), "v") << "case " << i;
    }
    std::unique_ptr<Property> p(Property::Create(prop::unknown, 0));
    auto* u = static_cast<UnknownProperty*>(p.get());
    u->SetChars(MakePropChars('X', 'Y'));
    EXPECT_STREQ(static_cast<const char*>(u->Identifier()), "XY");
}

// A TM text or an unknown value holding ']' used to be written as it was, so the ']' ended the
// value early and the rest of the file was read as garbage. Both are escaped now.
TEST(ScalarPropertyTest, BracketsInKeptTextsAreEscaped) {
    auto tm = ReadProperty(prop::time, {"1h]x\\"});
    EXPECT_EQ(WrittenValue(*tm), "1h\\]x\\\\");
    EnsureProperties();
    std::unique_ptr<Property> p(Property::Create(prop::unknown, 0));
    ASSERT_TRUE(p->ReadValue(String8("a]b"), 4, 19, kEncodingUTF8));
    ASSERT_TRUE(p->ReadValue(String8("c"), 4, 19, kEncodingUTF8));
    EXPECT_EQ(WrittenValue(*p), "a\\]b][c");
}

// The reader builds an unknown property from its identifier and values at once (room given
// ahead, values escaped in place); what it holds and writes is what reading value by value
// gives: the same identifier, the same escapes, NULs left out, values joined by "][".
TEST(ScalarPropertyTest, UnknownPropertiesBuiltAtOnceWriteWhatReadingGives) {
    EnsureProperties();
    const std::string manyEscapes(10000, ']');
    const std::string withNul("a\0b]c", 5);
    struct Case {
        std::string ident;
        std::vector<std::string> values;
        int room;  // bytes of room given ahead
    } cases[] = {
        {"SBKV", {"55.32"}, 5},
        {"XX", {"a\\b]c", "", "d"}, 0},
        {"KGSDE", {withNul, "x]"}, 8},
        {"Q", {manyEscapes, manyEscapes}, 20002},
        {"LONGIDENTIFIERNAME", {"short"}, 5},
        {"XY", std::vector<std::string>(1000, "]v\\"), 4999},
        {"Z", {}, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::unique_ptr<Property> read(Property::Create(prop::unknown, 0));
        auto* byValue = static_cast<UnknownProperty*>(read.get());
        byValue->SetFlagByte(Property::kUserFlag);
        byValue->SetIdentifier(String8(cases[i].ident.c_str()));
        UnknownProperty atOnce(cases[i].ident, true, cases[i].room);
        for (const std::string& value : cases[i].values) {
            String8 text;
            text.AppendBytes(value.data(), int(value.size()));
            EXPECT_TRUE(byValue->ReadValue(text, 4, 19, kEncodingUTF8)) << "case " << i;
            atOnce.AppendValue(value);
        }
        EXPECT_EQ(atOnce.ID(), prop::unknown) << "case " << i;
        EXPECT_EQ(atOnce.FlagByte(), byValue->FlagByte()) << "case " << i;
        EXPECT_EQ(atOnce.IdChars(), byValue->IdChars()) << "case " << i;
        EXPECT_STREQ(static_cast<const char*>(atOnce.Identifier()), cases[i].ident.c_str())
            << "case " << i;
        EXPECT_EQ(WrittenValue(atOnce), WrittenValue(*byValue)) << "case " << i;
    }
    UnknownProperty escaped("XX", true, 0);
    escaped.AppendValue("a\\b]c");
    escaped.AppendValue(withNul);
    EXPECT_EQ(WrittenValue(escaped), "a\\\\b\\]c][ab\\]c");
}
