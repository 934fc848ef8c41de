// The columns of the player list: values, texts and the comparison of rows by sort keys.
#include <cmath>
#include <cstdio>

#include "foundation/Language.h"
#include "foundation/Options.h"
#include "foundation/StringStore.h"
#include "tabs/PlayerArray.h"
#include "tree/Property.h"

namespace {

// Integer part of part × 100 / whole; 0 when whole is 0.
int Percent(int part, int whole) {
    return whole != 0 ? int(part * 100.0 / whole) : 0;
}

double MeanMargin(const PlayerStats& s) {
    return s.decided != 0 ? s.marginSum / s.decided : 0;
}

double MarginSpread(const PlayerStats& s) {
    if (s.decided == 0) return 0;
    const double mean = s.marginSum / s.decided;
    // Rounding can leave a tiny negative variance where every margin was equal.
    return std::sqrt(std::max(0.0, s.marginSquares / s.decided - mean * mean));
}

// The value of a whole-number column; 0 for the others.
int WholeValue(const PlayerStats& s, int column) {
    switch (column) {
        case PlayerArray::kColGames: return s.games;
        case PlayerArray::kColWins: return s.wins;
        case PlayerArray::kColLosses: return s.losses;
        case PlayerArray::kColWinPercent: return Percent(s.wins, s.wins + s.losses);
        case PlayerArray::kColResignWinPercent: return Percent(s.resignWins, s.wins);
        case PlayerArray::kColResignLossPercent: return Percent(s.resignLosses, s.losses);
        case PlayerArray::kColMeanYear: return s.yearGames != 0 ? s.yearSum / s.yearGames : 0;
        case PlayerArray::kColFirstYear: return s.firstYear;
        case PlayerArray::kColLastYear: return s.lastYear;
        default: return 0;
    }
}

bool IsWholeColumn(int column) {
    return column >= PlayerArray::kColGames && column <= PlayerArray::kColLastYear;
}

bool IsLanguageColumn(int column) {
    return column >= PlayerArray::kColNameEnglish && column <= PlayerArray::kColNameTaiwanese;
}

int Sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

// The order of two store keys (each row's text up to its first TAB), ASCII case ignored.
int CompareKeysNoCase(const char* a, const char* b) {
    for (;; ++a, ++b) {
        const unsigned char ca = (*a == '\t') ? 0 : (unsigned char)(*a);
        const unsigned char cb = (*b == '\t') ? 0 : (unsigned char)(*b);
        const int la = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const int lb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (la != lb) return la < lb ? -1 : 1;
        if (la == 0) return 0;
    }
}

}  // namespace

double PlayerArray::ColumnValue(int row, int column) const {
    if (row < 0 || row >= Count()) return 0;
    const PlayerStats& s = StatsAt(row);
    if (column == kColMeanMargin) return MeanMargin(s);
    if (column == kColMarginSpread) return MarginSpread(s);
    return WholeValue(s, column);
}

void PlayerArray::NameText(int row, String8& out) const {
    out.Clear();
    if (row < 0 || row >= Count() || m_strings == nullptr) return;
    const int language = Options::NamesLanguage();
    if (language == kLanguageEnglish)
        m_strings->At(NameAt(row)).FirstField(out, '\t');
    else
        m_strings->GetWithFallback(NameAt(row), language, out);
}

void PlayerArray::DisplayName(int row, String8& out) const {
    out.Clear();
    if (row < 0 || row >= Count() || m_strings == nullptr) return;
    const int name = NameAt(row);
    const int language = Options::NamesLanguage();
    String8 key, other;
    m_strings->At(name).FirstField(key, '\t');
    if (language == kLanguageJapanese || language == kLanguageKorean) {
        m_strings->GetWithFallback(name, language, out);
        if (out != key) out << " (" << key << ")";
        return;
    }
    out = key;
    m_strings->GetColumn(name, kLanguageJapanese, other);
    if (!other.IsEmpty() && other != key) out << " (" << other << ")";
}

void PlayerArray::ColumnText(int row, int column, String8& out) const {
    out.Clear();
    if (row < 0 || row >= Count()) return;
    if (column == kColName) {
        DisplayName(row, out);
    } else if (IsLanguageColumn(column)) {
        if (m_strings != nullptr) m_strings->GetColumn(NameAt(row), Property::LanguageOf(column), out);
    } else if (column == kColMeanMargin || column == kColMarginSpread) {
        char text[48];
        std::snprintf(text, sizeof text, "%.1f", ColumnValue(row, column));
        out = text;
    } else if (IsWholeColumn(column)) {
        out.AppendInt(WholeValue(StatsAt(row), column));
    }
}

int PlayerArray::CompareEntries(int nameA, const PlayerStats& a, int nameB,
                                const PlayerStats& b, int key) const {
    const int column = key < 0 ? -key : key;
    int order = 0;
    if (IsWholeColumn(column)) {
        // Years compare as numbers too: as texts "999" would follow "1000".
        const int va = WholeValue(a, column), vb = WholeValue(b, column);
        order = va < vb ? -1 : va > vb ? 1 : 0;
    } else if (column == kColMeanMargin) {
        order = Sign(MeanMargin(a) - MeanMargin(b));
    } else if (column == kColMarginSpread) {
        order = Sign(MarginSpread(a) - MarginSpread(b));
    } else if (m_strings != nullptr && (column == kColName || IsLanguageColumn(column))) {
        const int language =
            column == kColName ? Options::NamesLanguage() : Property::LanguageOf(column);
        if (language == kLanguageEnglish) {
            order = CompareKeysNoCase(m_strings->At(nameA).Text(), m_strings->At(nameB).Text());
        } else {
            String8 ta, tb;
            if (column == kColName) {
                m_strings->GetWithFallback(nameA, language, ta);
                m_strings->GetWithFallback(nameB, language, tb);
            } else {
                m_strings->GetColumn(nameA, language, ta);
                m_strings->GetColumn(nameB, language, tb);
            }
            order = Sign(ta.CompareNoCase(tb));
        }
    }
    return key < 0 ? -order : order;
}

int PlayerArray::CompareEntriesByKeys(int nameA, const PlayerStats& a, int nameB,
                                      const PlayerStats& b) const {
    for (int key : m_sortKeys) {
        const int order = CompareEntries(nameA, a, nameB, b, key);
        if (order != 0) return order;
    }
    return 0;
}

int PlayerArray::CompareByKey(int a, int b, int key) const {
    return CompareEntries(NameAt(a), StatsAt(a), NameAt(b), StatsAt(b), key);
}

int PlayerArray::CompareRows(int a, int b) const {
    return CompareEntriesByKeys(NameAt(a), StatsAt(a), NameAt(b), StatsAt(b));
}
