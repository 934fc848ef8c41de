#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

#include "svg/PropertyInfoTable.h"

using namespace Kirvano;

TEST(PropID, RawValues) {
    struct Case {
        PropID id;
        int64_t raw;
    };
    const Case cases[] = {{PropID::none, 0},       {PropID::unknown, 1},    {PropID::move, 21},
                          {PropID::moveBlack, 22}, {PropID::speciesBlack, 90}, {PropID::book, 92},
                          {PropID::comment, 96},   {PropID::gameName, 118}, {PropID::coupon, 235},
                          {PropID::nodeID, 239},   {PropID::folian, 240},   {PropID::last, 241}};
    for (const Case& c : cases) {
        EXPECT_EQ(rawValue(c.id), c.raw);
        EXPECT_EQ(propIDFromRaw(c.raw), c.id) << c.raw;
        EXPECT_EQ(std::hash<PropID>{}(c.id), std::hash<int64_t>{}(c.raw));
    }
    int cases223 = 0;
    for (int64_t raw = -5; raw <= 300; ++raw) {
        const auto id = propIDFromRaw(raw);
        const bool exists = raw == 0 || raw == 1 || (raw >= 21 && raw <= 241);
        EXPECT_EQ(id.has_value(), exists) << raw;
        if (id) {
            EXPECT_EQ(rawValue(*id), raw);
            ++cases223;
        }
    }
    EXPECT_EQ(cases223, 223);
}

TEST(PropertyInfoTable, The55RowsAndDefaultRowsElsewhere) {
    struct Row {
        int64_t raw;
        PropertyType type;
        const char* label;
        int64_t flags;
    };
    const Row rows[] = {
        {21, PropertyType::abstractProp, "", 0x900},
        {22, PropertyType::moveProp, "B", 0x101},
        {23, PropertyType::moveProp, "W", 0x102},
        {29, PropertyType::abstractProp, "", 0x40800},
        {30, PropertyType::addStoneProp, "AB", 0x50001},
        {31, PropertyType::addStoneProp, "AW", 0x50002},
        {32, PropertyType::addStoneProp, "AE", 0x50000},
        {33, PropertyType::playerProp, "PL", 0x10000},
        {34, PropertyType::illegalProp, "IL", 0x14E000},
        {83, PropertyType::abstractProp, "", 0x820},
        {84, PropertyType::intProp, "FF", 0x20},
        {85, PropertyType::intProp, "SZ", 0x20},
        {86, PropertyType::intProp, "GM", 0x20},
        {87, PropertyType::stringProp, "AP", 0x8001020},
        {88, PropertyType::stringProp, "CA", 0x8001020},
        {89, PropertyType::intProp, "ST", 0x1020},
        {90, PropertyType::intProp, "BS", 0x3021},
        {91, PropertyType::intProp, "WS", 0x3022},
        {116, PropertyType::listProp, "VW", 0x2300000},
        {117, PropertyType::abstractProp, "", 0x804},
        {118, PropertyType::stringProp, "GN", 0x8010004},
        {119, PropertyType::stringProp, "GC", 0x4010004},
        {120, PropertyType::stringProp, "EV", 0x8010004},
        {121, PropertyType::stringProp, "RO", 0x8000004},
        {122, PropertyType::stringProp, "DT", 0x8010004},
        {123, PropertyType::stringProp, "PC", 0x8010004},
        {124, PropertyType::stringProp, "PB", 0x8010005},
        {125, PropertyType::stringProp, "PW", 0x8010006},
        {126, PropertyType::resultProp, "RE", 0x8010004},
        {127, PropertyType::stringProp, "US", 0x8010004},
        {128, PropertyType::timeTextProp, "TM", 0x10004},
        {129, PropertyType::stringProp, "OT", 0x8000004},
        {130, PropertyType::stringProp, "SO", 0x8010004},
        {131, PropertyType::stringProp, "CP", 0x8010004},
        {132, PropertyType::stringProp, "AN", 0x8010004},
        {133, PropertyType::stringProp, "BR", 0x8000005},
        {134, PropertyType::stringProp, "WR", 0x8000006},
        {135, PropertyType::stringProp, "BT", 0x8000005},
        {136, PropertyType::stringProp, "WT", 0x8000006},
        {137, PropertyType::stringProp, "ON", 0x8010004},
        {138, PropertyType::stringProp, "RU", 0x8010004},
        {139, PropertyType::intProp, "HA", 0x10004},
        {140, PropertyType::valueProp, "KM", 0x10004},
        {141, PropertyType::stringProp, "OH", 0x801E004},
        {146, PropertyType::intProp, "FO", 0xE004},
        {147, PropertyType::abstractProp, "", 0x805},
        {148, PropertyType::abstractProp, "", 0x806},
        {149, PropertyType::stringProp, "AU", 0xE004},
        {151, PropertyType::stringProp, "BD", 0x800E005},
        {152, PropertyType::stringProp, "WD", 0x800E006},
        {153, PropertyType::stringProp, "LM", 0x8012020},
        {154, PropertyType::simpleProp, "DL", 0x2020},
        {155, PropertyType::stringProp, "TS", 0x2020},
        {156, PropertyType::stringProp, "WI", 0x2020},
        {157, PropertyType::stringProp, "MS", 0x2020},
    };
    ASSERT_EQ(std::size(rows), 55u);
    const auto& table = propertyInfoTable();
    ASSERT_EQ(table.size(), 241u);
    std::set<int64_t> described;
    for (const Row& row : rows) {
        described.insert(row.raw);
        const PropertyInfo& info = table[size_t(row.raw)];
        EXPECT_EQ(info.type, row.type) << row.raw;
        EXPECT_EQ(info.label, row.label) << row.raw;
        EXPECT_EQ(info.flags.rawValue, row.flags) << row.raw;
        EXPECT_EQ(&propertyInfo(*propIDFromRaw(row.raw)), &info);
    }
    for (int64_t raw = 0; raw < 241; ++raw) {
        if (described.count(raw)) continue;
        EXPECT_EQ(table[size_t(raw)].type, PropertyType::abstractProp) << raw;
        EXPECT_TRUE(table[size_t(raw)].label.empty()) << raw;
        EXPECT_EQ(table[size_t(raw)].flags.rawValue, 0) << raw;
    }
    EXPECT_EQ(table[140].type, PropertyType::valueProp);
    EXPECT_EQ(table[140].label, "KM");
    EXPECT_EQ(table[96].type, PropertyType::abstractProp);
    // last has no row: the default row, nothing read past the table.
    EXPECT_EQ(propertyInfo(PropID::last).flags.rawValue, 0);
    EXPECT_TRUE(propertyInfo(PropID::last).label.empty());
}

TEST(PropertyInfoTable, BuiltOnceWhenThreadsReadItFirstTogether) {
    std::vector<const void*> seen(6);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&seen, t] { seen[t] = &propertyInfoTable(); });
    }
    for (auto& t : threads) t.join();
    for (const void* p : seen) EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(propertyInfoTable()[118].label, "GN");
}

TEST(PropertyFlags, SetOperations) {
    const PropertyFlags list{PropertyFlags(0x4), PropertyFlags(0x10000), PropertyFlags(0x8000000)};
    EXPECT_EQ(list.rawValue, 0x8010004);
    EXPECT_EQ(PropertyFlags({}).rawValue, 0);
    const PropertyFlags a(0x6), b(0x3);
    EXPECT_EQ(a.unionWith(b).rawValue, 0x7);
    EXPECT_EQ(a.intersection(b).rawValue, 0x2);
    EXPECT_EQ(a.symmetricDifference(b).rawValue, 0x5);
    EXPECT_TRUE(list.contains(PropertyFlags(0x10004)));
    EXPECT_FALSE(list.contains(PropertyFlags(0x3)));
    EXPECT_TRUE(list.contains(PropertyFlags(0)));
}
