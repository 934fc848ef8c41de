// Attribute names and numbers, the allowed-on table and the own-line types.
#include "book/BookAttributeType.h"

#include <cstdint>
#include <cstring>

#include "board/PointCode.h"
#include "board/PointText.h"
#include "book/BookElementType.h"
#include "foundation/Language.h"
#include "foundation/NameIndex.h"
#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

using namespace bookattr;

constexpr int kBoardSize = 19;

// Names of the named types, indexed by type; 0 has none.
constexpr const char* kNames[lastNamed + 1] = {
    nullptr,       "format",       "revision",    "title",
    "subtitle",    "author",       "publisher",   "copyright",
    "cover",       "tags",         "series",      "volume",
    "ab",          "aw",           "ae",          "pl",
    "mv",          "koPoint",      "href",        "ref",
    "url",         "ca",           "scale",       "border",
    "shadow",      "fill",         "mn",          "sz",
    "base",        "at",           "to",          "break",
    "file",        "box",          "hint",        "notes",
    "loc",         "vw",           "style",       "align",
    "leftIndent",  "rightIndent",  "firstIndent", "hangingIndent",
    "blockIndent", "keepWithNext", "spaceBefore", "spaceAfter",
    "paraSpacing", "tr",           "ma",          "sq",
    "rg",          "cr",           "tb",          "tw",
    "ln",          "ar",           "correct",     "wrong",
    "choices",     "showToPlay",   "showFromTo",  "gaps",
    "coord",       "width",        "fullWidth",   "sku",
    "sgf",         "hideInReplay", "pb",          "pw",
    "br",          "wr",           "km",          "ha",
    "re",          "tm",           "dt",          "pc",
    "ev",          "ro",           "us",          "an",
    "cp",          "so",           "gn",
};

// Masks of element types (bit = element type).
constexpr uint32_t Bit(int elementType) {
    return 1u << elementType;
}
constexpr uint32_t kBook = Bit(bookelem::book);
constexpr uint32_t kGo = Bit(bookelem::go);
constexpr uint32_t kParagraphs = Bit(bookelem::p) | Bit(bookelem::h1) | Bit(bookelem::h2) |
                                 Bit(bookelem::h3) | Bit(bookelem::h4) | Bit(bookelem::h5) |
                                 Bit(bookelem::s1) | Bit(bookelem::s2);
constexpr uint32_t kDiagrams =
    Bit(bookelem::fig) | Bit(bookelem::dia) | Bit(bookelem::var) | Bit(bookelem::prb);
constexpr uint32_t kImg = Bit(bookelem::img);
constexpr uint32_t kGoData = kGo | kDiagrams;

// Element types that allow each named type.
constexpr uint32_t AllowedOn(int type) {
    if (type <= volume) return kBook;
    if (type <= koPoint) return kGoData;
    switch (type) {
        // href on "a" as well: the paragraph markup takes a link's target from href.
        case href:
            return kParagraphs | kDiagrams | kImg | Bit(bookelem::a);
        case ref:
            return kParagraphs;
        case url:
            return kImg | Bit(bookelem::include) | Bit(bookelem::a);
        case ca:
            return kDiagrams | kImg;
        case scale:
            return kParagraphs | kImg;
        case border:
        case shadow:
        case fill:
            return kImg;
        case mn:
        case sz:
        case base:
        case at:
        case to:
            return kGoData;
        case breakBefore:
            return kParagraphs | kDiagrams | kImg;
        case box:
            return kParagraphs;
        case hint:
            return Bit(bookelem::p);
        case notes:
        case file:
            return kBook;
        case loc:
            return kParagraphs | kDiagrams | kImg;
        case vw:
            return kDiagrams;
        case style:
            return kParagraphs;
        case align:
            return kParagraphs | kDiagrams | kImg;
        case correct:
        case wrong:
        case choices:
            return Bit(bookelem::prb);
        case width:
            return kDiagrams | kImg;
        case fullWidth:
            return kBook | Bit(bookelem::chapter);
        case sku:
            return Bit(bookelem::buy);
        case sgf:
            return kGoData;
        case hideInReplay:
            return kDiagrams;
        default:
            break;
    }
    if (type >= leftIndent && type <= paraSpacing) return kParagraphs;
    if (type >= tr && type <= ar) return kDiagrams;
    if (type >= showToPlay && type <= coord) return kDiagrams;
    if (type >= pb && type <= gn) return kGoData;
    return 0;
}

}  // namespace

bool IsAttributeNameSyntax(const String8& name) {
    if (name.IsEmpty() || !textbytes::IsLetter(name[0])) return false;
    for (int i = 1; i < name.Length(); ++i) {
        const char c = name[i];
        if (!textbytes::IsLetter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    }
    return true;
}

int AttributeTypeOfName(const String8& name) {
    if (name.IsEmpty()) return none;
    const char first = name[0];
    if (name.Length() == 1) {
        if (first >= 'A' && first <= 'Z') return first + 22;
        if (first >= 'a' && first <= 'z') return first + 16;
        return none;
    }
    if (textbytes::IsLetter(first) && name[1] >= '0' && name[1] <= '9') {
        // The whole name must be the point: the point reader stops after "D4" in "D4x".
        int pos = 0;
        const int point = ParsePointText(name, kBoardSize, &pos, true, true);
        if (point < kNumPointSlots && pos == name.Length()) return firstPoint + point;
        return notAPoint;
    }
    static const NameIndex index(kNames, 1, lastNamed);
    return index.Find(name.Text(), none);
}

void AttributeNameOfType(int type, String8& out) {
    out.Clear();
    if (type >= 1 && type <= lastNamed) {
        out = kNames[type];
    } else if (type >= firstLetter && type <= lastLetter) {
        out.AppendChar(static_cast<char>(type <= 112 ? type - 22 : type - 16));
    } else if (type >= firstPoint && type <= lastPoint) {
        const int point = type - firstPoint;
        if (IsOnBoard(point, kBoardSize)) out.AppendPointText(point, kBoardSize);
    }
}

void AttributeNameOfType(int type, int language, String8& out) {
    AttributeNameOfType(type, out);
    if (language != 0 && !LanguageShortCode(language).IsEmpty()) {
        out.AppendChar('_');
        out.Append(LanguageShortCode(language));
    }
}

bool IsAttributeAllowed(int elementType, int type) {
    if (elementType < 1 || elementType > bookelem::a) return false;
    uint32_t mask = 0;
    if (type >= 1 && type <= lastNamed) {
        mask = AllowedOn(type);
    } else if (IsLabelType(type)) {
        mask = kDiagrams;
    }
    return (mask & Bit(elementType)) != 0;
}

bool IsOwnLineType(int type) {
    return (type >= title && type <= publisher) || (type >= cover && type <= volume) ||
           (type >= pb && type <= gn);
}
