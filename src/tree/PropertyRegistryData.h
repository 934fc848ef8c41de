// The tables of the property registry, shared by the files that implement the registry. Not
// for use outside the property module.
#pragma once

#include <cstdint>

#include "foundation/String8.h"
#include "tree/Property.h"

struct RegistryTables {
    static constexpr int kMaxPerLetter = 32;   // longest letter list (T has 14)
    static constexpr int kMaxPrototypes = 32;  // 20 classes are registered

    // Appends id to the list of letter c ('A'..'Z') unless it is there.
    void AddToLetterList(char c, int id);
    // Appends prototype to the prototype list unless it is there.
    void AddPrototype(Property* prototype);

    // Rows, indexed by number 0..259; filled by Property::Register.
    PropertyFlags flags[prop::tableSize] = {};  // behaviour flags
    PropChars chars[prop::tableSize] = {};      // SGF identifier; 0 for none
    Property* prototype[prop::tableSize] = {};  // owned through prototypeList; null for none
    int32_t nameId[prop::tableSize] = {};       // display-name string id; 0 for none
    int32_t count = 0;                          // numbers registered so far

    // Per capital letter, the numbers whose identifier begins with it, in registration order.
    int16_t letterList[26][kMaxPerLetter] = {};
    int32_t letterCount[26] = {};  // used entries of each letter list

    Property* prototypeList[kMaxPrototypes] = {};  // every prototype once, to delete them
    int32_t numPrototypes = 0;                     // used entries of prototypeList

    // Tag names (each with its trailing ':') of the tag ids 260..291, in the order first met.
    // A slot, once filled, keeps its name for the life of the process.
    String8 tagName[prop::numTags];
    int32_t numTags = 0;  // used slots 0..numTags-1
};

// The one set of registry tables, created on first use and alive until process exit.
RegistryTables& Registry();
