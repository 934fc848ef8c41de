// Helpers for the property tests: the registry built once per test program, and reading and
// writing one property value the way the SGF reader and writer call the property classes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "tree/Property.h"

// What start-up left behind, recorded when the registry was built.
struct RegistryStart {
    int alerts = -1;  // alerts posted while registering
    int count = -1;   // registered numbers right after RegisterAll
};

// Builds the property registry once for the test program; answers what the build left.
inline const RegistryStart& EnsureProperties() {
    static const RegistryStart start = [] {
        AlertQueue::Clear();
        RegistryStart s;
        EXPECT_TRUE(Property::RegisterAll());
        s.alerts = AlertQueue::Count();
        s.count = Property::RegisteredCount();
        // The tags the tests use take their ids first, so that a test filling the tag table
        // cannot take their slots.
        for (const char* tag : {"Opening:", "level:", "rank:"}) Property::TagId(String8(tag));
        return s;
    }();
    return start;
}

// A new property of id read from the given values in turn; null when a value was refused
// (refused is then set to the index of the value).
inline std::unique_ptr<Property> ReadProperty(PropID id, std::initializer_list<const char*> values,
                                              int fileFormat = 4, int boardSize = 19,
                                              int encoding = kEncodingUTF8,
                                              bool* allRead = nullptr) {
    EnsureProperties();
    std::unique_ptr<Property> p(Property::Create(id, 0));
    bool ok = true;
    for (const char* v : values)
        ok = p->ReadValue(String8(v), fileFormat, boardSize, encoding) && ok;
    if (allRead != nullptr) *allRead = ok;
    return p;
}

// The value text a property writes, or "<not written>".
inline std::string WrittenValue(const Property& p, int fileFormat = 4, int boardSize = 19) {
    String8 out("garbage");
    if (!p.WriteValue(out, fileFormat, boardSize, kEncodingUTF8)) return "<not written>";
    return std::string(out.Text());
}

// Sets an option for the life of the object and restores it afterwards.
class OptionOverride {
  public:
    OptionOverride(int index, int value) : m_index(index), m_old(Options::GetInt(index)) {
        Options::SetInt(index, value);
    }
    ~OptionOverride() { Options::SetInt(m_index, m_old); }
    OptionOverride(const OptionOverride&) = delete;
    OptionOverride& operator=(const OptionOverride&) = delete;

  private:
    int m_index;  // option index
    int m_old;    // value before
};
