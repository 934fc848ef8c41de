// The diagram module's property table: per raw property id 0..240 the class that holds its
// values, its SGF identifier and a flag word. PropID::last (241) has no row.
//
// Flag 0x800 marks a group row: a row whose flags are 0x800 with other bits stands for every
// property whose own flags hold all of those bits (the lookup of Kirvano::Node::findProperty).
// 0x1 and 0x2 mark black and white; the other bits are kept as they are and mean nothing to
// the module (0x4000000 the game comment, 0x8000000 a single-line text).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "svg/PropID.h"

namespace Kirvano {

struct PropertyFlags {
    static constexpr int64_t group = 0x800;
    static constexpr int64_t black = 0x1;
    static constexpr int64_t white = 0x2;
    static constexpr int64_t info = 0x4;
    static constexpr int64_t rootOnly = 0x20;
    static constexpr int64_t moveKind = 0x100;
    static constexpr int64_t setupKind = 0x40000;

    constexpr PropertyFlags() = default;
    constexpr explicit PropertyFlags(int64_t raw) : rawValue(raw) {}
    // The union of every set of the list (0 for an empty list).
    constexpr PropertyFlags(std::initializer_list<PropertyFlags> sets) {
        for (PropertyFlags s : sets) rawValue |= s.rawValue;
    }
    constexpr PropertyFlags unionWith(PropertyFlags o) const { return PropertyFlags(rawValue | o.rawValue); }
    constexpr PropertyFlags intersection(PropertyFlags o) const { return PropertyFlags(rawValue & o.rawValue); }
    constexpr PropertyFlags symmetricDifference(PropertyFlags o) const {
        return PropertyFlags(rawValue ^ o.rawValue);
    }
    // Every bit of o is in this set.
    constexpr bool contains(PropertyFlags o) const { return (rawValue & o.rawValue) == o.rawValue; }
    friend constexpr bool operator==(PropertyFlags, PropertyFlags) = default;

    int64_t rawValue = 0;  // the bits
};

struct PropertyInfo {
    PropertyType type = PropertyType::abstractProp;  // class holding values of the kind
    std::string label;                               // SGF identifier; empty when none
    PropertyFlags flags;                             // see the header comment
};

// The 241 rows (built completely on the first call, safely from several threads; never
// changed afterwards).
const std::vector<PropertyInfo>& propertyInfoTable();
// The row of an id; the default row (abstract, no label, flags 0) for PropID::last, which has
// none, so no caller reads past the table.
const PropertyInfo& propertyInfo(PropID id);

}  // namespace Kirvano
