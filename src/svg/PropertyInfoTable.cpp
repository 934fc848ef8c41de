// The property table: 241 default rows with the module's 55 described kinds filled in.
#include "svg/PropertyInfoTable.h"

namespace Kirvano {

namespace {

struct Row {
    PropID id;
    PropertyType type;
    const char* label;
    int64_t flags;
};

constexpr Row kRows[] = {
    {PropID::move, PropertyType::abstractProp, "", 0x900},
    {PropID::moveBlack, PropertyType::moveProp, "B", 0x101},
    {PropID::moveWhite, PropertyType::moveProp, "W", 0x102},
    {PropID::setup, PropertyType::abstractProp, "", 0x40800},
    {PropID::addBlack, PropertyType::addStoneProp, "AB", 0x50001},
    {PropID::addWhite, PropertyType::addStoneProp, "AW", 0x50002},
    {PropID::addEmpty, PropertyType::addStoneProp, "AE", 0x50000},
    {PropID::player, PropertyType::playerProp, "PL", 0x10000},
    {PropID::illegal, PropertyType::illegalProp, "IL", 0x14E000},
    {PropID::root, PropertyType::abstractProp, "", 0x820},
    {PropID::format, PropertyType::intProp, "FF", 0x20},
    {PropID::size, PropertyType::intProp, "SZ", 0x20},
    {PropID::game, PropertyType::intProp, "GM", 0x20},
    {PropID::applic, PropertyType::stringProp, "AP", 0x8001020},
    {PropID::encoding, PropertyType::stringProp, "CA", 0x8001020},
    {PropID::style, PropertyType::intProp, "ST", 0x1020},
    {PropID::speciesBlack, PropertyType::intProp, "BS", 0x3021},
    {PropID::speciesWhite, PropertyType::intProp, "WS", 0x3022},
    {PropID::view, PropertyType::listProp, "VW", 0x2300000},
    {PropID::info, PropertyType::abstractProp, "", 0x804},
    {PropID::gameName, PropertyType::stringProp, "GN", 0x8010004},
    {PropID::gameComment, PropertyType::stringProp, "GC", 0x4010004},
    {PropID::event, PropertyType::stringProp, "EV", 0x8010004},
    {PropID::round, PropertyType::stringProp, "RO", 0x8000004},
    {PropID::date, PropertyType::stringProp, "DT", 0x8010004},
    {PropID::place, PropertyType::stringProp, "PC", 0x8010004},
    {PropID::playerBlack, PropertyType::stringProp, "PB", 0x8010005},
    {PropID::playerWhite, PropertyType::stringProp, "PW", 0x8010006},
    {PropID::result, PropertyType::resultProp, "RE", 0x8010004},
    {PropID::user, PropertyType::stringProp, "US", 0x8010004},
    {PropID::time, PropertyType::timeTextProp, "TM", 0x10004},
    {PropID::overtime, PropertyType::stringProp, "OT", 0x8000004},
    {PropID::source, PropertyType::stringProp, "SO", 0x8010004},
    {PropID::copyright, PropertyType::stringProp, "CP", 0x8010004},
    {PropID::analysis, PropertyType::stringProp, "AN", 0x8010004},
    {PropID::rankBlack, PropertyType::stringProp, "BR", 0x8000005},
    {PropID::rankWhite, PropertyType::stringProp, "WR", 0x8000006},
    {PropID::teamBlack, PropertyType::stringProp, "BT", 0x8000005},
    {PropID::teamWhite, PropertyType::stringProp, "WT", 0x8000006},
    {PropID::opening, PropertyType::stringProp, "ON", 0x8010004},
    {PropID::rules, PropertyType::stringProp, "RU", 0x8010004},
    {PropID::handicap, PropertyType::intProp, "HA", 0x10004},
    {PropID::komi, PropertyType::valueProp, "KM", 0x10004},
    {PropID::oldHand, PropertyType::stringProp, "OH", 0x801E004},
    {PropID::fileOffset, PropertyType::intProp, "FO", 0xE004},
    {PropID::nameRankB, PropertyType::abstractProp, "", 0x805},
    {PropID::nameRankW, PropertyType::abstractProp, "", 0x806},
    {PropID::autoLevel, PropertyType::stringProp, "AU", 0xE004},
    {PropID::playerIDBlack, PropertyType::stringProp, "BD", 0x800E005},
    {PropID::playerIDWhite, PropertyType::stringProp, "WD", 0x800E006},
    {PropID::lastMod, PropertyType::stringProp, "LM", 0x8012020},
    {PropID::deleted, PropertyType::simpleProp, "DL", 0x2020},
    {PropID::tripleScore, PropertyType::stringProp, "TS", 0x2020},
    {PropID::numWins, PropertyType::stringProp, "WI", 0x2020},
    {PropID::matchState, PropertyType::stringProp, "MS", 0x2020},
};

std::vector<PropertyInfo> buildTable() {
    std::vector<PropertyInfo> table(size_t(rawValue(PropID::last)));
    for (const Row& row : kRows) {
        table[size_t(rawValue(row.id))] = PropertyInfo{row.type, row.label, PropertyFlags(row.flags)};
    }
    return table;
}

}  // namespace

const std::vector<PropertyInfo>& propertyInfoTable() {
    static const std::vector<PropertyInfo> table = buildTable();  // built once, thread-safely
    return table;
}

const PropertyInfo& propertyInfo(PropID id) {
    static const PropertyInfo none;
    const auto& table = propertyInfoTable();
    const int64_t raw = rawValue(id);
    return raw >= 0 && raw < int64_t(table.size()) ? table[size_t(raw)] : none;
}

}  // namespace Kirvano
