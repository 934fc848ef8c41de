// The attribute vocabulary: names and numbers, the allowed-on table, and the typed reads and
// writes of the attribute list.
#include <string>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "board/PointSet.h"
#include "book/BookAttributeType.h"
#include "foundation/LangString.h"
#include "support/StdText.h"

namespace {

std::string NameOf(int type) {
    String8 name;
    AttributeNameOfType(type, name);
    return Str(name);
}

TEST(BookAttributeType, NamesAndNumbers) {
    const struct {
        const char* name;
        int type;
        const char* writtenName;  // the name of the type again
    } cases[] = {
        {"", 0, ""},         {"format", 1, "format"},
        {"gn", 86, "gn"},    {"break", 31, "break"},
        {"box", 33, "box"},  {"koPoint", 17, "koPoint"},
        {"kopoint", 0, ""},  {"Title", 0, ""},
        {"title_ja", 0, ""}, {"A", 87, "A"},
        {"Z", 112, "Z"},     {"a", 113, "a"},
        {"z", 138, "z"},     {"1", 0, ""},
        {"_", 0, ""},        {"A19", 140, "A19"},
        {"T1", 518, "T1"},   {"D4", 443, "D4"},
        {"d4", 443, "D4"},   {"t19", 158, "T19"},
        {"A1", 500, "A1"},   {"Z9", 520, ""},
        {"A20", 520, ""},    {"D4x", 520, ""},
        {"I5", 428, "J5"},   {"A0", 520, ""},
        {"a1x", 520, ""},    {"x1", 520, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int type = AttributeTypeOfName(c.name);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(NameOf(type), c.writtenName);
    }
    // Every named type and every label reads back from its own name.
    for (int type = 1; type <= bookattr::lastPoint; ++type) {
        const std::string name = NameOf(type);
        if (type >= bookattr::firstPoint && name.empty()) continue;
        SCOPED_TRACE(type);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(AttributeTypeOfName(name.c_str()), type);
    }
    EXPECT_EQ(NameOf(bookattr::file), "file");
    EXPECT_EQ(NameOf(bookattr::firstPoint), "");  // point code 0 is off the board
    EXPECT_EQ(NameOf(521), "");
    EXPECT_EQ(NameOf(-1), "");
    String8 name;
    AttributeNameOfType(bookattr::title, kLanguageJapanese, name);
    EXPECT_EQ(Str(name), "title_ja");
    AttributeNameOfType(bookattr::ca, kLanguageChinese, name);
    EXPECT_EQ(Str(name), "ca_cn");
}

TEST(BookAttributeType, AllowedOn) {
    using namespace bookelem;
    const struct {
        int element;
        int type;
        bool allowed;
    } cases[] = {
        {book, bookattr::title, true},
        {chapter, bookattr::title, false},
        {chapter, bookattr::fullWidth, true},
        {book, bookattr::fullWidth, true},
        {go, bookattr::mv, true},
        {dia, bookattr::mv, true},
        {p, bookattr::mv, false},
        {p, bookattr::hint, true},
        {h1, bookattr::hint, false},
        {s2, bookattr::style, true},
        {prb, bookattr::correct, true},
        {dia, bookattr::correct, false},
        {img, bookattr::width, true},
        {fig, bookattr::width, true},
        {go, bookattr::width, false},
        {a, bookattr::url, true},
        {a, bookattr::href, true},
        {include, bookattr::url, true},
        {buy, bookattr::sku, true},
        {img, bookattr::sku, false},
        {c, bookattr::href, false},
        {c, bookattr::url, false},
        {dia, 87, true},
        {dia, 443, true},
        {go, 443, false},
        {dia, bookattr::notAPoint, false},
        {dia, 0, false},
        {dia, bookattr::file, false},
        {book, bookattr::file, true},
        {0, bookattr::mv, false},
        {21, bookattr::mv, false},
        {go, bookattr::pb, true},
        {p, bookattr::pb, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.element) + "/" + std::to_string(c.type));
        EXPECT_EQ(IsAttributeAllowed(c.element, c.type), c.allowed);
    }
    EXPECT_TRUE(IsOwnLineType(bookattr::title));
    EXPECT_TRUE(IsOwnLineType(bookattr::volume));
    EXPECT_TRUE(IsOwnLineType(bookattr::gn));
    EXPECT_FALSE(IsOwnLineType(bookattr::copyright));
    EXPECT_FALSE(IsOwnLineType(bookattr::mv));
}

TEST(BookAttributeList, TypedReads) {
    const Elements e = ReadElements(
        "::dia mn=\" -12x\" sz=\"\" at=end to=7 scale=\"-1.5em\" pl=b "
        "ab=\"D4;Q16:C3-dd,tt\" aw=\"D4\nQ16\" ae=\"RESIGN D4\" vw=\"D4 D4 Q16\"");
    ASSERT_EQ(e.size(), 1u);
    const BookAttributeList& list = e[0]->attributes;
    EXPECT_EQ(list.GetInt(bookattr::mn, 1), -12);
    EXPECT_EQ(list.GetInt(bookattr::sz, 19), 19);  // empty: the default
    EXPECT_EQ(list.GetInt(bookattr::at, 0), 999);
    EXPECT_EQ(list.GetInt(bookattr::to, 0), 7);
    EXPECT_EQ(list.GetInt(bookattr::base, 5), 5);  // absent
    EXPECT_DOUBLE_EQ(list.GetReal(bookattr::scale, 1.0), -1.5);
    EXPECT_DOUBLE_EQ(list.GetReal(bookattr::width, 2.0), 2.0);
    EXPECT_EQ(list.GetColor(bookattr::pl), 1);
    EXPECT_EQ(list.GetColor(bookattr::ab), 0);
    List points;
    list.GetPointList(bookattr::ab, 19, points);
    EXPECT_EQ(points.Length(), 5);  // D4 Q16 C3 dd and the SGF pass tt
    EXPECT_EQ(points.Nth(4), PassPoint);
    list.GetPointList(bookattr::aw, 19, points);
    EXPECT_EQ(points.Length(), 2);  // a line break separates points of a list
    PointSet set;
    list.GetPointSet(bookattr::ae, 19, set);
    EXPECT_EQ(set.Count(), 1);  // resign (385) lies past the set and is left out
    list.GetPointSet(bookattr::vw, 19, set);
    EXPECT_EQ(set.Count(), 2);
    list.GetPointSet(bookattr::tr, 19, set);
    EXPECT_TRUE(set.IsEmpty());
    list.GetPointList(bookattr::ab, 9, points);
    EXPECT_EQ(points.Length(), 1);  // Q16 is off a 9 board: reading stops
    EXPECT_EQ(Str(list.GetString(bookattr::gaps)), "");
}

TEST(BookAttributeList, TypedWritesRemoveDefaults) {
    BookElement e(bookelem::dia);
    BookAttributeList& list = e.attributes;
    list.SetIntOrRemove(bookattr::mn, 5, 1);
    list.SetIntOrRemove(bookattr::at, 999, 0);
    list.SetBoolOrRemove(bookattr::showToPlay, true, false);
    list.SetRealOrRemove(bookattr::scale, 1.25, 1.0, 2);
    list.SetColorOrRemove(bookattr::pl, 2, 1);
    list.SetString(bookattr::gaps, "");
    list.SetValue(bookattr::coord, "");
    list.SetValue(bookattr::pb, "Honinbo Shusaku");
    List moves;
    moves.Append(MakePoint(4, 16));
    moves.Append(MakePoint(16, 4));
    moves.Append(MakePoint(4, 16));
    list.SetPointListOrRemove(bookattr::mv, moves, 19);
    PointSet stones;
    stones.Add(MakePoint(16, 4));
    stones.Add(MakePoint(4, 16));
    list.SetPointSetOrRemove(bookattr::ab, stones, 19);
    EXPECT_EQ(WriteElement(e),
              "\n\n::dia mn=5 at=end showToPlay=1 scale=\"1.25\" pl=w coord=\"\"\npb=\"Honinbo "
              "Shusaku\" mv=D4Q16D4 ab=Q16D4");
    list.SetIntOrRemove(bookattr::mn, 1, 1);
    list.SetBoolOrRemove(bookattr::showToPlay, false, false);
    list.SetRealOrRemove(bookattr::scale, 1.0, 1.0, 2);
    list.SetColorOrRemove(bookattr::pl, 1, 1);
    list.SetPointListOrRemove(bookattr::mv, List(), 19);
    list.SetPointSetOrRemove(bookattr::ab, PointSet(), 19);
    list.SetString(bookattr::coord, "");
    EXPECT_EQ(WriteElement(e), "\n\n::dia at=end\npb=\"Honinbo Shusaku\"");
    // Reading the written text gives the values back.
    const Elements again = ReadElements(WriteElement(e));
    EXPECT_EQ(again[0]->attributes.GetInt(bookattr::at, 0), 999);
    EXPECT_EQ(Str(again[0]->attributes.GetString(bookattr::pb)), "Honinbo Shusaku");
}

TEST(BookAttributeList, LangStringsAndLabels) {
    BookElement e(bookelem::dia);
    BookAttributeList& list = e.attributes;
    LangString caption;
    caption.Set(kLanguageJapanese, "黒番");
    caption.Set(kLanguageEnglish, "Black");
    list.SetLangString(bookattr::ca, caption);
    EXPECT_EQ(Describe(e), "dia ca#21_en=Black ca#21_ja=黒番");
    caption.Set(kLanguageEnglish, "");
    list.SetLangString(bookattr::ca, caption);
    EXPECT_EQ(Describe(e), "dia ca#21_ja=黒番");
    list.SetLangString(bookattr::ca, LangString(kLanguageJapanese, ""));
    EXPECT_EQ(Describe(e), "dia");

    list.SetValue(AttributeTypeOfName("E"), "x");
    list.SetValue(AttributeTypeOfName("Q16"), "1");
    list.SetValue(bookattr::mv, "D4");
    list.SetLabels("A=D4\tB=Q16\tQ16=2\t=x\tC=\tnoEquals\tfoo=3\t1=x\tfoo=4");
    EXPECT_EQ(Describe(e), "dia Q16#215=2 mv#16=D4 A#87=D4 B#88=Q16 foo#0=4 1#0=x");
    String8 labels;
    EXPECT_TRUE(list.WriteLabels(labels));
    EXPECT_EQ(Str(labels), "Q16=2\tA=D4\tB=Q16");
    // The unknown name foo is written under its name; "1" has none that reads back.
    EXPECT_EQ(WriteElement(e), "\n\n::dia Q16=2 mv=D4 A=D4 B=Q16 foo=4");
    list.SetLabels("");
    EXPECT_EQ(Describe(e), "dia mv#16=D4 foo#0=4 1#0=x");
    EXPECT_FALSE(list.WriteLabels(labels));
    list.SetLabels("C=1");
    list.RemoveLabels();
    EXPECT_EQ(Describe(e), "dia mv#16=D4 foo#0=4 1#0=x");
}

TEST(BookElement, CopiesLeaveAttributesBehindAndSwapsTakeThem) {
    Elements e = ReadElements("::dia_ja(#d1) at=3 oops");
    ASSERT_EQ(e.size(), 1u);
    BookElement copy(*e[0]);
    EXPECT_EQ(Describe(copy),
              "dia_ja #d1 |oops !non-value element has value - missing line "
              "break? /  / oops");
    EXPECT_TRUE(copy.attributes.IsEmpty());
    BookElement other(bookelem::p);
    other = *e[0];
    EXPECT_TRUE(other.attributes.IsEmpty());
    EXPECT_EQ(other.line, 1);
    other.Swap(*e[0]);
    EXPECT_EQ(other.attributes.Count(), 1);
    EXPECT_TRUE(e[0]->attributes.IsEmpty());
    other.Clear();
    EXPECT_EQ(Describe(other), "");
    EXPECT_EQ(other.type, 0);
}

}  // namespace
