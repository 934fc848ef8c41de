// Operations on property texts: sort order of texts and results, result parsing, the tags
// inside the tag text, and rank values.
#include <cmath>

#include "foundation/TextBytes.h"
#include "tree/TextProperty.h"

namespace {

int Sign(double d) {
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

int Directed(int r, bool ascending) {
    return ascending ? r : -r;
}

// The decimal digits at pos of text as a number (saturating far beyond any game number).
double DigitRun(const String8& text, int pos) {
    double n = 0;
    for (; pos < text.Length() && textbytes::IsDigit(text[pos]); ++pos) {
        if (n < 1e300) n = n * 10 + (text[pos] - '0');
    }
    return n;
}

// Natural order of game names: runs of digits compare by their numbers (Game 9 < Game 10).
int CompareNatural(const String8& a, const String8& b) {
    int i = 0;
    for (;;) {
        const char ca = a[i];  // NUL at the end of either text
        const char cb = b[i];
        if (ca == cb) {
            if (cb == '\0') return a.Compare(b);
            if (!textbytes::IsDigit(cb)) {
                ++i;
                continue;
            }
        } else if (!textbytes::IsDigit(ca) || !textbytes::IsDigit(cb)) {
            return a.Compare(b);
        }
        const double na = DigitRun(a, i);
        const double nb = DigitRun(b, i);
        if (na == 0 && nb == 0) {
            ++i;
            continue;
        }
        return na != nb ? Sign(na - nb) : a.Compare(b);
    }
}

bool IsTagId(PropID id) {
    return id >= prop::firstTag && id <= prop::lastTag;
}

// Finds tag's value in text: valueStart and valueEnd (one past) and the start of its name.
bool LocateTagValue(const String8& text, PropID tag, int& nameStart, int& valueStart,
                    int& valueEnd) {
    if (!IsTagId(tag)) return false;
    const String8 name = Property::TagName(tag);
    if (name.IsEmpty()) return false;
    nameStart = text.FindText(name.Text());
    if (nameStart < 0) return false;
    int pos = nameStart + name.Length();
    while (pos < text.Length() && textbytes::IsBlank(text[pos])) ++pos;
    valueStart = pos;
    while (pos < text.Length() && !textbytes::IsBlank(text[pos]) && text[pos] != '+' &&
           text[pos] != ',' && text[pos] != ';') {
        ++pos;
    }
    valueEnd = pos;
    return true;
}

// The sort number of a readable result: a score (a win by 0 above a draw), or the fixed
// numbers of wins without a margin.
double ResultNumber(int kind, int winner, double score) {
    if (kind != kResultScore) return 29992 + kind;
    return winner != 0 ? score + 0.001 : score;
}

}  // namespace

int CompareTexts(PropID id, const String8& a, const String8& b, bool ascending) {
    int r;
    if (id == prop::rankBlack || id == prop::rankWhite || id == prop::diffRank) {
        const int ra = ParseRankText(a);
        const int rb = ParseRankText(b);
        r = ra < rb ? -1 : (ra != rb ? 1 : 0);
    } else if (id == prop::playerBlack || id == prop::playerWhite || id == prop::plPlayer) {
        r = a.CompareNoCase(b);
    } else if (id == prop::date) {
        r = a.Compare(b);
    } else if (textbytes::IsDigit(a[0]) || textbytes::IsDigit(b[0])) {
        const double da = a.ParseReal();
        const double db = b.ParseReal();
        r = (da == 0 && db == 0) || da - db == 0 ? a.Compare(b) : Sign(da - db);
    } else if (id == prop::gameName) {
        r = CompareNatural(a, b);
    } else {
        r = a.Compare(b);
    }
    return Directed(r, ascending);
}

int ParseResult(const String8& text, int& kind, double* score) {
    if (score != nullptr) *score = 0;
    if (text.IsEmpty()) {
        kind = kResultEmpty;
        return 0;
    }
    char c = text[0];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c == '0') {
        kind = kResultScore;
        return 0;
    }
    if (c == '?') {
        kind = kResultOpen;
        return 0;
    }
    if (c == 'B' || c == 'W') {
        const int winner = c == 'B' ? 1 : 2;
        kind = kResultWin;
        if (text.Length() < 3 || text[1] != '+') return winner;
        int pos = 2;
        while (pos < text.Length() && text[pos] == ' ') ++pos;
        const char d = text[pos];
        if (textbytes::IsDigit(d)) {
            kind = kResultScore;
            if (score != nullptr) *score = text.ParseReal(pos);
        } else if (d == 'F' || d == 'f') {
            kind = kResultForfeit;
        } else if (d == 'T' || d == 't') {
            kind = kResultTime;
        } else if (d == 'R' || d == 'r') {
            kind = kResultResign;
        } else if (text.Contains("DRAW", false) || text.Contains("JIGO", false)) {
            kind = kResultScore;  // "B+DRAW": black named, no margin
        }
        return winner;
    }
    if (text.StartsWith("DRAW", false) || text.StartsWith("JIGO", false)) {
        kind = kResultScore;
    } else if (text.StartsWith("VOID", false)) {
        kind = kResultVoid;
    } else {
        kind = kResultUnreadable;
    }
    return 0;
}

int CompareResults(const String8& a, const String8& b, bool ascending, int column) {
    int kindA, kindB;
    double scoreA, scoreB;
    const int winnerA = ParseResult(a, kindA, &scoreA);
    const int winnerB = ParseResult(b, kindB, &scoreB);
    const bool readableA = kindA != kResultUnreadable && kindA != kResultEmpty;
    const bool readableB = kindB != kResultUnreadable && kindB != kResultEmpty;
    if (!readableA && !readableB) return CompareTexts(column, a, b, ascending);
    if (readableA != readableB) return Directed(readableA ? -1 : 1, ascending);
    double na = ResultNumber(kindA, winnerA, scoreA);
    double nb = ResultNumber(kindB, winnerB, scoreB);
    if (column == prop::score) {
        na = std::fabs(na);
        nb = std::fabs(nb);
    } else {
        if (winnerA == 2) na = -na;
        if (winnerB == 2) nb = -nb;
    }
    return Directed(Sign(na - nb), ascending);
}

void ResultDetail(const String8& text, String8& out) {
    const char c = text[0];
    if (text.Length() > 2 && (c == 'B' || c == 'W' || c == 'b' || c == 'w') && text[1] == '+') {
        text.SubString(2, text.Length() - 1, out);
    } else {
        out = text;
    }
}

bool TagValue(const String8& text, PropID tag, String8& out) {
    out.Reset();
    int nameStart, valueStart, valueEnd;
    if (!LocateTagValue(text, tag, nameStart, valueStart, valueEnd)) return false;
    text.SubString(valueStart, valueEnd - 1, out);
    return true;
}

bool SetTagValue(PropID tag, const String8& value, String8& text) {
    int nameStart, valueStart, valueEnd;
    if (!LocateTagValue(text, tag, nameStart, valueStart, valueEnd)) return false;
    if (value.IsBlank()) {
        text.Delete(nameStart, valueEnd - nameStart);
    } else {
        text.Delete(valueStart, valueEnd - valueStart);
        text.InsertText(valueStart, value.Text());
    }
    return true;
}

int ParseRankText(const String8& text) {
    int v = 0;
    int plus = 0;
    for (int i = 0; i < text.Length() && i < 4; ++i) {
        const char c = text[i];
        if (textbytes::IsDigit(c)) {
            v = v * 10 + (c - '0');
        } else if (c == 'k') {
            v = -v;
        } else if (c == 'p') {
            v += 10;
        } else if (c == '+') {
            plus = 1;
        }
    }
    return v != 0 ? v * 2 + plus : -60 + plus;
}
