// Seeded random elements (any type, id and languages; attributes whose values hold blanks, line
// breaks, quotes, backslashes, "=" and non-ASCII text; bodies that begin with name=value or
// blanks, hold empty lines, "::" lines or CRs) are written and read back equal: the same element
// with the body in its written form, which shows the same text; writing what was read gives the
// same bytes.
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "BookTestUtil.h"
#include "BookWriteShown.h"
#include "board/PointCode.h"
#include "book/BookAttributeType.h"
#include "support/StdText.h"

namespace {

class ElementMaker {
  public:
    explicit ElementMaker(uint32_t seed) : m_random(seed) {}

    std::unique_ptr<BookElement> Make() {
        auto element = std::make_unique<BookElement>(Below(bookelem::last) + 1);
        if (Chance(50)) element->id = Id().c_str();
        for (int language : kLanguagePreferenceOrder) {
            if (language != kLanguageNeutral && language != kLanguageCurrent && Chance(12)) {
                element->languages.Add(language);
            }
        }
        for (int n = Below(7); n > 0; --n) element->attributes.Append(Attribute());
        if (Chance(60)) element->body = Body().c_str();
        return element;
    }

  private:
    int Below(int n) { return static_cast<int>(m_random() % static_cast<uint32_t>(n)); }
    bool Chance(int percent) { return Below(100) < percent; }
    template <size_t N>
    const char* Pick(const char* const (&items)[N]) {
        return items[Below(static_cast<int>(N))];
    }

    std::string Id() {
        static const char* const kFirst[] = {"d", "Q", "7", "碁", "x"};
        static const char* const kMore[] = {"a", "Z", "0", "-", "_", ".", "é"};
        std::string id = Pick(kFirst);
        for (int n = Below(6); n > 0; --n) id += Pick(kMore);
        return id;
    }

    int Language() {
        static const int kLanguages[] = {9, 4, 7, 10, 12, 16, 17, 18, 21, 19, 22, 25, 29, 23, 31};
        return kLanguages[Below(15)];
    }

    std::string Value() {
        static const char* const kPieces[] = {
            "a", "Z", "9",   "_",  " ",    "\t", "\"", "\\",   "=",    "é",       "碁",
            ",", "-", "end", "D4", "\\\"", "::", "\n", "\n\n", "\n::", "\n \t\n", "\"\""};
        std::string value;
        for (int n = Below(9); n > 0; --n) value += Pick(kPieces);
        return value;
    }

    BookAttribute* Attribute() {
        auto* attribute = new BookAttribute();
        attribute->value = Value().c_str();
        attribute->ownLine = Chance(30);
        const int kind = Below(10);
        if (kind < 5) {
            do {
                attribute->type = Below(bookattr::lastNamed) + 1;
            } while (attribute->type == 32);
        } else if (kind < 6) {
            attribute->type = bookattr::firstLetter + Below(52);
        } else if (kind < 8) {
            attribute->type = bookattr::firstPoint + MakePoint(Below(19) + 1, Below(19) + 1);
        } else {
            static const char* const kUnknown[] = {"size", "foo", "unknownName", "q_r"};
            static const char* const kNotPoints[] = {"Z9", "A20", "D4x", "z99"};
            const bool point = kind == 9;
            std::string name = point ? Pick(kNotPoints) : Pick(kUnknown);
            attribute->type = point ? bookattr::notAPoint : bookattr::none;
            if (Chance(30)) {
                attribute->language = Language();
                name += "_" + Str(LanguageShortCode(attribute->language));
            } else if (std::string(name).find('_') != std::string::npos) {
                name += "_xyz";  // a suffix that is no language: language 0
            }
            attribute->sourceName = name.c_str();
            return attribute;
        }
        if (Chance(30)) attribute->language = Language();
        return attribute;
    }

    std::string Body() {
        static const char* const kStarts[] = {"Text",     "x=5 is small", "B=resigns", "  lead",
                                              "\tx=1",    "::dia",        "\nbreak",   "碁",
                                              "a\"b\"=c", "\vvt",         "*bold*"};
        static const char* const kPieces[] = {" word", "\n", "\n\n",   "\n  \n", "\n::p x",
                                              "\r\n",  "\t", "<br>\n", " =",     "\\",
                                              "\"",    "é",  "\n\t\n"};
        std::string body = Pick(kStarts);
        for (int n = Below(6); n > 0; --n) body += Pick(kPieces);
        return body;
    }

    std::mt19937 m_random;  // the seeded source of every choice
};

TEST(BookRandom, WrittenElementsReadBackEqual) {
    ElementMaker maker(20261212);
    for (int round = 0; round < 3000; ++round) {
        std::unique_ptr<BookElement> element = maker.Make();
        const std::string original = Str(element->body);
        const std::string written = WriteElement(*element);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + written);
        const Elements read = ReadElements(written);
        ASSERT_EQ(read.size(), 1u);
        String8 body;
        BookElement::WritableBody(element->body, body);
        element->body = body;
        String8 why;
        EXPECT_TRUE(read[0]->SameAs(*element, &why)) << Str(why) << "\n" << Describe(*read[0]);
        EXPECT_EQ(ShownText(Str(read[0]->body)), ShownText(original));
        EXPECT_EQ(WriteElement(*read[0]), written);
        if (testing::Test::HasFailure()) break;
    }
}

}  // namespace
