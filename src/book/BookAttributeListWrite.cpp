// The attribute list: the typed writes, which remove an attribute holding the default.
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "book/BookAttribute.h"
#include "book/BookAttributeType.h"
#include "foundation/LangString.h"
#include "foundation/Language.h"

BookAttribute* BookAttributeList::SetValue(int type, const String8& value) {
    BookAttribute* attribute = Find(type);
    if (attribute != nullptr) {
        attribute->value = value;  // keeps its own-line flag
        return attribute;
    }
    attribute = new BookAttribute(type, 0, value, IsOwnLineType(type));
    Append(attribute);
    return attribute;
}

void BookAttributeList::SetString(int type, const String8& value) {
    if (value.IsEmpty()) {
        Remove(type);
    } else {
        SetValue(type, value);
    }
}

void BookAttributeList::SetValueForLanguage(int type, int language, const String8& value) {
    BookAttribute* attribute = Find(type, language);
    if (attribute != nullptr) {
        attribute->value = value;
    } else {
        Append(new BookAttribute(type, language, value, IsOwnLineType(type)));
    }
}

bool BookAttributeList::Remove(int type) {
    BookAttribute* attribute = Find(type);
    if (attribute == nullptr) return false;
    Delete(attribute);
    return true;
}

bool BookAttributeList::Remove(int type, int language) {
    BookAttribute* attribute = Find(type, language);
    if (attribute == nullptr) return false;
    Delete(attribute);
    return true;
}

void BookAttributeList::SetInt(int type, int value) {
    String8 text;
    if ((type == bookattr::at || type == bookattr::to) && value == bookattr::endValue) {
        text = "end";
    } else {
        text.AppendInt(value);
    }
    SetValue(type, text);
}

void BookAttributeList::SetIntOrRemove(int type, int value, int defaultValue) {
    if (value != defaultValue) {
        SetInt(type, value);
    } else {
        Remove(type);
    }
}

void BookAttributeList::SetBoolOrRemove(int type, bool value, bool defaultValue) {
    if (value != defaultValue) {
        SetValue(type, value ? "1" : "0");
    } else {
        Remove(type);
    }
}

void BookAttributeList::SetRealOrRemove(int type, double value, double defaultValue, int decimals) {
    String8 text;
    text.AppendReal(decimals, value);
    // A value that reads back as the default once rounded is the default ("0.00" for 0.001).
    if (value == defaultValue || text.ParseReal() == defaultValue) {
        Remove(type);
        return;
    }
    SetValue(type, text);
}

void BookAttributeList::SetColorOrRemove(int type, int colour, int defaultColour) {
    if (colour != defaultColour) {
        SetValue(type, colour == 2 ? "w" : "b");
    } else {
        Remove(type);
    }
}

namespace {

// A board point off a board of the size reads back as nothing, so it is not written; passes
// and the other codes past the board's points are written as their words.
bool Writable(int point, int boardSize) {
    return point < 1 || point > 380 || IsOnBoard(point, boardSize);
}

}  // namespace

void BookAttributeList::SetPointListOrRemove(int type, const List& points, int boardSize) {
    String8 text;
    if (type == bookattr::ln || type == bookattr::ar) {
        // Lines and arrows are point pairs: a pair with an end off the board reads back as
        // nothing, and a lone end would take the next pair's start as its partner.
        for (ListIterator it(points); it; ++it) {
            const int from = static_cast<int>(*it);
            ++it;
            if (!it) break;
            const int to = static_cast<int>(*it);
            if (!IsOnBoard(from, boardSize) || !IsOnBoard(to, boardSize)) continue;
            text.AppendPointText(from, boardSize);
            text.AppendPointText(to, boardSize);
        }
    } else {
        for (ListIterator it(points); it; ++it) {
            const int point = static_cast<int>(*it);
            if (Writable(point, boardSize)) text.AppendPointText(point, boardSize);
        }
    }
    if (text.IsEmpty()) {
        Remove(type);
        return;
    }
    SetValue(type, text);
}

void BookAttributeList::SetPointSetOrRemove(int type, const PointSet& points, int boardSize) {
    String8 text;
    for (int point = 0; point < PointSet::kNumBits; ++point) {
        if (points.Contains(point) && Writable(point, boardSize)) text.AppendPointText(point, boardSize);
    }
    if (text.IsEmpty()) {
        Remove(type);
        return;
    }
    SetValue(type, text);
}

void BookAttributeList::SetLangString(int type, const LangString& text) {
    const LanguageSet languages = text.Languages();
    bool anyText = false;
    for (int language = 0; language < kLanguageIdCount && !anyText; ++language) {
        anyText = languages.Contains(language) && !text.Get(language).IsEmpty();
    }
    if (!anyText) {
        while (Remove(type)) {
        }
        return;
    }
    languages.ForEachPreferred([&](int language) {
        const String8& value = text.Get(language);
        if (!value.IsEmpty()) {
            SetValueForLanguage(type, language, value);
        } else {
            Remove(type, language);
        }
        return true;
    });
    LanguageSet(kSupportedLanguages & ~languages.Mask()).ForEachPreferred([&](int language) {
        while (Remove(type, language)) {
        }
        return true;
    });
}
