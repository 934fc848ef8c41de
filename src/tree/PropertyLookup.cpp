// Registry look-ups: identifiers, flags, colour partners and languages of property numbers.
#include "foundation/String8.h"
#include "tree/PropertyRegistryData.h"

PropertyFlags Property::Flags(PropID id) {
    return id >= 0 && id < prop::tableSize ? Registry().flags[id] : 0;
}

int Property::NameStringId(PropID id) {
    return id >= 0 && id < prop::tableSize ? Registry().nameId[id] : 0;
}

PropID Property::IdFromChars(PropChars chars) {
    const RegistryTables& t = Registry();
    // Moves are by far the most frequent identifiers of a file.
    if (chars == t.chars[prop::moveBlack]) return prop::moveBlack;
    if (chars == t.chars[prop::moveWhite]) return prop::moveWhite;
    const signed char c1 = static_cast<signed char>(chars & 0xFF);
    if (c1 >= 'A' && c1 <= 'Z') {
        const int letter = c1 - 'A';
        for (int i = 0; i < t.letterCount[letter]; ++i) {
            const int id = t.letterList[letter][i];
            if (t.chars[id] == chars) return id;
        }
    } else {
        const int last = t.count < prop::tableSize ? t.count : prop::tableSize - 1;
        for (int id = 1; id <= last; ++id) {
            if (t.chars[id] == chars) return id;
        }
    }
    if (chars == MakePropChars('S', 'C')) return prop::square;
    return prop::none;
}

PropChars Property::IdFromText(const String8& text) {
    if (text.IsEmpty()) return 0;
    return MakePropChars(text[0], text.Length() >= 2 ? text[1] : '\0');
}

PropChars Property::IdText(PropID id, int fileFormat) {
    if (fileFormat < 4 && (Flags(id) & propflag::squareAsSC) != 0) return MakePropChars('S', 'C');
    return id >= 0 && id < prop::tableSize ? Registry().chars[id] : PropChars(0);
}

void Property::AppendChars(PropChars chars, String8& out) {
    out.AppendChar(char(chars & 0xFF));
    out.AppendChar(char(chars >> 8));  // a NUL second character is not appended
}

PropID Property::OtherColorId(PropID id) {
    switch (ColorOf(id)) {
        case 1:
            return id + 1;
        case 2:
            return id - 1;
        default:
            return id;
    }
}

PropID Property::IdForColor(PropID id, int colour) {
    return (Flags(id) & PropertyFlags(colour)) != 0 ? id : OtherColorId(id);
}

int Property::LanguageOf(PropID id) {
    // Language ids of the language columns 204..239.
    static constexpr int8_t kLanguages[] = {9,  17, 18, 4,  23, 0,  0,  0,  0,  0,  0,  0,
                                            4,  23, 5,  6,  7,  9,  8,  10, 11, 12, 13, 14,
                                            16, 17, 18, 19, 20, 21, 22, 24, 25, 27, 29, 31};
    static_assert(sizeof(kLanguages) == prop::langColumn239 - prop::plNameEn + 1);
    if (id < prop::plNameEn || id > prop::langColumn239) return 0;
    return kLanguages[id - prop::plNameEn];
}

bool Property::IsLocalizedText(PropID id) {
    switch (id) {
        case prop::gameComment:
        case prop::event:
        case prop::round:
        case prop::place:
        case prop::playerBlack:
        case prop::playerWhite:
        case prop::rankBlack:
        case prop::rankWhite:
        case prop::teamBlack:
        case prop::teamWhite:
        case prop::genre:
            return true;
        default:
            return false;
    }
}
