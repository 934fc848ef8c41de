// Helpers for the tests of node properties: a fixture with the property registry, the text
// module and empty node pools, and short ways to make and describe properties.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "PropertyTestUtil.h"
#include "TreeTestUtil.h"
#include "foundation/TextModule.h"
#include "tree/PropertyList.h"
#include "tree/TextProperty.h"

// The colour bits of a move as the node keeps it.
constexpr int kBlack = 1 << 10;
constexpr int kWhite = 2 << 10;

// A new property of id holding the SGF value text (empty: the class's default).
inline Property* MakeProp(PropID id, const char* value = "") {
    EnsureProperties();
    Property* p = Property::Create(id, 0);
    if (*value != 0) {
        if (auto* tp = dynamic_cast<TextProperty*>(p))
            tp->SetText(String8(value));
        else
            p->ReadValue(String8(value), 4, 19, kEncodingUTF8);
    }
    return p;
}

// The identifiers of a list in order, joined by blanks ("GN AB C").
inline std::string ListIds(const PropertyList& list) {
    std::string out;
    for (PropertyIterator it(list); it; ++it) {
        String8 chars;
        Property::AppendChars((*it)->IdChars(), chars);
        if (!out.empty()) out += ' ';
        out += chars.Text();
    }
    return out;
}

// Registry, text module (English) and empty pools for every test.
class PropTest : public TreeTest {
  protected:
    void SetUp() override {
        EnsureProperties();
        InitTextModule(9, String8(), String8(), String8());
        TreeTest::SetUp();
    }
    void TearDown() override {
        TreeTest::TearDown();
        FiniTextModule();
    }
};
