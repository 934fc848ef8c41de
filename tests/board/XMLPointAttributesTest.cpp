// Point-list attributes: XMLFileWriter writes points in "A1" form, XMLReader reads them back,
// in XML and in book markup, as lists and as sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/GoBoardTestSupport.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"

namespace {

// Opens the first element or unit of a document of either mode.
void OpenFirst(XMLReader& reader, bool book) {
    String8 tag, elementClass, id;
    if (book) {
        ASSERT_TRUE(reader.NextBookElement(tag, elementClass, id));
    } else {
        ASSERT_TRUE(reader.NextElement(nullptr));
    }
}

TEST(XMLPointAttributes, WholeBoardRoundTripsInBothModes) {
    for (const int size : {9, 19}) {
        List all;
        PointSet corner;
        for (int row = 1; row <= size; ++row) {
            for (int col = 1; col <= size; ++col) {
                all.Append(MakePoint(col, row));
                if (row <= 3 && col <= 3) corner.Add(MakePoint(col, row));
            }
        }
        for (const bool book : {false, true}) {
            XMLFileWriter writer(String8("STRING"), book, false);
            writer.StartElement(String8("diagram"), "d");
            writer.AddAttributePoints(String8("stones"), all, size);
            writer.AddAttributePointSet(String8("corner"), corner, size);
            writer.AddAttributePointsIfAny(String8("none"), List(), size);
            writer.AddAttributePointSetIfAny(String8("noSet"), PointSet(), size);
            writer.EndElement();
            const std::string document = writer.OutputText().Text();
            EXPECT_EQ(document.find("none"), std::string::npos);
            EXPECT_EQ(document.find("noSet"), std::string::npos);

            XMLReader reader(document.c_str());
            OpenFirst(reader, book);
            const String8& raw = reader.GetAttribute(String8("stones"));
            int lineBreaks = 0;
            for (int i = 0; i < raw.Length(); ++i) lineBreaks += raw[i] == '\n';
            EXPECT_EQ(lineBreaks, (size * size - 1) / 100) << size << " " << book;
            List points;
            EXPECT_TRUE(reader.GetAttributePoints(String8("stones"), size, points));
            EXPECT_EQ(ListValues(points), ListValues(all)) << size << " " << book;
            PointSet set;
            EXPECT_TRUE(reader.GetAttributePointSet(String8("corner"), size, set));
            EXPECT_TRUE(set == corner) << size << " " << book;
            EXPECT_FALSE(reader.GetAttributePoints(String8("none"), size, points));
            EXPECT_TRUE(points.IsEmpty());
        }
    }
}

TEST(XMLPointAttributes, ValuesTable) {
    const int d4 = MakePoint(4, 16);
    const int q16 = MakePoint(16, 4);
    const int c3 = MakePoint(3, 17);
    struct Case {
        const char* value;
        std::vector<int> list;
        std::vector<int> set;
    } cases[] = {
        {"D4,Q16", {d4, q16}, {d4, q16}},
        {"D4 Q16", {d4, q16}, {d4, q16}},
        {"D4Q16", {d4, q16}, {d4, q16}},
        {"D4;Q16-C3:D4", {d4, q16, c3, d4}, {d4, q16, c3}},
        {"D4 ! Q16", {d4}, {d4}},  // stops at the first text that is no point
        {"", {}, {}},
        {"Z99", {}, {}},
        {"Pass D4", {PassPoint, d4}, {d4}},  // a pass is no member of a set
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string document = std::string("<e v=\"") + cases[i].value + "\"/>";
        XMLReader reader(document.c_str());
        ASSERT_TRUE(reader.NextElement(nullptr));
        List list;
        list.Append(7);  // cleared first
        EXPECT_EQ(reader.GetAttributePoints(String8("v"), 19, list), !cases[i].list.empty());
        EXPECT_EQ(ListValues(list), cases[i].list) << "case " << i;
        PointSet set;
        set.Add(7);
        EXPECT_EQ(reader.GetAttributePointSet(String8("v"), 19, set), !cases[i].set.empty());
        std::vector<int> members;
        set.ForEach([&](int p) { members.push_back(p); });
        std::vector<int> expected = cases[i].set;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(members, expected) << "case " << i;
    }
}

}  // namespace
