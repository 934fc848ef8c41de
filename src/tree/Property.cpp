// The property base class, its default operations, and the registry tables' storage.
#include "tree/Property.h"

#include "foundation/Assertion.h"
#include "foundation/String8.h"
#include "tree/PropertyRegistryData.h"

RegistryTables& Registry() {
    // Never destroyed: properties may be released by static destructors of other modules.
    static RegistryTables* tables = new RegistryTables;
    return *tables;
}

void RegistryTables::AddToLetterList(char c, int id) {
    const int letter = c - 'A';
    for (int i = 0; i < letterCount[letter]; ++i) {
        if (letterList[letter][i] == id) return;
    }
    CheckAssertion(letterCount[letter] < kMaxPerLetter, "letter list full", __FILE__, __LINE__);
    if (letterCount[letter] < kMaxPerLetter)
        letterList[letter][letterCount[letter]++] = int16_t(id);
}

void RegistryTables::AddPrototype(Property* p) {
    for (int i = 0; i < numPrototypes; ++i) {
        if (prototypeList[i] == p) return;
    }
    CheckAssertion(numPrototypes < kMaxPrototypes, "prototype list full", __FILE__, __LINE__);
    if (numPrototypes < kMaxPrototypes) prototypeList[numPrototypes++] = p;
}

Property::Property(PropID id, bool userFlag)
    : m_header(uint32_t(userFlag ? kUserFlag : 0) << 24 | (uint32_t(id) & 0xFFFFFFu)) {}

PropChars Property::IdChars() const {
    const PropID id = ID();
    return id >= 0 && id < prop::tableSize ? Registry().chars[id] : PropChars(0);
}

void Property::ExecuteProp(ReplayTarget&) {}

void Property::UndoProp(ReplayTarget&) {}

bool Property::WriteValue(String8&, int, int, int) const {
    return false;
}

bool Property::ReadValue(const String8&, int, int, int) {
    return true;
}

void Property::SwapColors() {
    SetID(OtherColorId(ID()));
}

void Property::Transform(const PointTransform&) {}

bool Property::MatchText(const String8&, bool) const {
    return false;
}

bool Property::HasNonAscii() const {
    return false;
}

int Property::Compare(const Property&, bool, int) const {
    return 0;
}

const Property* Property::Prototype(PropID id) {
    return id >= 0 && id < prop::tableSize ? Registry().prototype[id] : nullptr;
}

Property* Property::Create(PropID id, uint8_t flagByte) {
    const Property* prototype = Prototype(id);
    CheckAssertion(prototype != nullptr, "Property::Create", __FILE__, __LINE__);
    if (prototype == nullptr) return nullptr;
    Property* p = prototype->Clone();
    p->SetID(id);
    p->SetFlagByte(flagByte);
    return p;
}

int Property::RegisteredCount() {
    return Registry().count;
}
