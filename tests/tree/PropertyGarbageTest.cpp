// Every stored property class fed seeded random values: no crash, no invalid UTF-8 written from
// valid input (bytes that are not UTF-8 are kept as read, never replaced), and whatever a
// property writes reads back into a property that writes the same text.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tree/PropertyTestUtil.h"

namespace {

// A random value: mostly characters that SGF values are made of, sometimes any byte but NUL.
std::string RandomValue(std::mt19937& rng) {
    static const char kAlphabet[] = "abcdst:.-+0123456789 wWBhHmM\\]?DRAWjigo";
    std::string s;
    const int length = int(rng() % 12);
    for (int i = 0; i < length; ++i) {
        if (rng() % 8 == 0) {
            s.push_back(char(1 + rng() % 255));
        } else {
            s.push_back(kAlphabet[rng() % (sizeof(kAlphabet) - 1)]);
        }
    }
    return s;
}

// Splits a written value at the "][" that join several values (an escaped "\]" is no join).
std::vector<std::string> SplitValues(const std::string& text) {
    std::vector<std::string> values(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            values.back() += text[i + 1];  // the reader resolves escapes
            ++i;
        } else if (text[i] == ']' && i + 1 < text.size() && text[i + 1] == '[') {
            values.emplace_back();
            ++i;
        } else {
            values.back() += text[i];
        }
    }
    return values;
}

}  // namespace

TEST(PropertyGarbageTest, RandomValuesForEveryClass) {
    EnsureProperties();
    std::mt19937 rng(20261212);
    for (PropID id = prop::unknown; id <= prop::lastRegistered; ++id) {
        if (Property::Prototype(id) == nullptr) continue;
        if (id > prop::unknown && id <= prop::lastPrototype) continue;
        for (int round = 0; round < 60; ++round) {
            const int fileFormat = 1 + int(rng() % 4);
            const int boardSize = 2 + int(rng() % 18);
            std::unique_ptr<Property> p(Property::Create(id, 0));
            const int values = 1 + int(rng() % 3);
            bool validInput = true;
            for (int v = 0; v < values; ++v) {
                const String8 value(RandomValue(rng).c_str());
                validInput = validInput && value.IsValidUTF8();
                (void)p->ReadValue(value, fileFormat, boardSize, kEncodingUTF8);
            }
            String8 written;
            if (!p->WriteValue(written, 4, boardSize, kEncodingUTF8)) continue;
            if (validInput) {
                ASSERT_TRUE(written.IsValidUTF8()) << "number " << id << " round " << round;
            }
            // Read back what was written: the same text comes out again.
            std::unique_ptr<Property> back(Property::Create(id, 0));
            for (const std::string& v : SplitValues(written.Text())) {
                (void)back->ReadValue(String8(v.c_str()), 4, boardSize, kEncodingUTF8);
            }
            String8 again;
            ASSERT_TRUE(back->WriteValue(again, 4, boardSize, kEncodingUTF8))
                << "number " << id << " wrote [" << written << "]";
            EXPECT_EQ(again, written) << "number " << id << " round " << round;
        }
    }
}
