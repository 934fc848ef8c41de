// The level ladder: entries of the Players option, levels, results and game settings.
#include "tabs/LevelLadder.h"

#include <algorithm>
#include <cstdint>

#include "board/PointCode.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

constexpr char kEntrySep = '\t';
constexpr char kFieldSep = '|';
constexpr int kColourBit = 0x800;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsAsciiNoCase(const String8& a, const String8& b) {
    if (a.Length() != b.Length()) return false;
    for (int i = 0; i < a.Length(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

// The name as an entry can hold it: the part before any '|', TABs (which would split the
// ladder into two entries) made blanks.
String8 EntryName(const String8& name) {
    String8 out;
    name.FirstField(out, kFieldSep);
    out.ReplaceChar('\t', ' ');
    return out;
}

// A coded value from a field; whatever is not a number reads as 0.
int FieldValue(const String8& field) {
    int pos = 0;
    int32_t value = 0;
    field.SkipBlanks(pos);
    return field.ReadInt(pos, value) ? value : 0;
}

// Handicap and komi by level 2..32 for the sizes of columns 1 to 3; the engine takes black from
// level 15 on.
struct LevelSetting {
    int handicap;
    double komi;
};
constexpr LevelSetting kLevelSettings[31] = {
    {8, 0.5}, {7, 0.5}, {6, 0.5}, {5, 0.5}, {4, 0.5}, {3, 0.5}, {2, 0.5}, {2, 2.5},  // 2..9
    {2, 4.5}, {0, 0.5}, {0, 2.5}, {0, 4.5}, {0, 6.5},                              // 10..14
    {0, 6.5}, {0, 4.5}, {0, 2.5}, {0, 0.5},                                        // 15..18
    {2, 4.5}, {2, 2.5}, {2, 0.5}, {3, 4.5}, {3, 2.5}, {3, 0.5},                    // 19..24
    {4, 4.5}, {4, 2.5}, {4, 0.5}, {5, 0.5}, {6, 0.5}, {7, 0.5}, {8, 0.5}, {9, 0.5},  // 25..32
};
constexpr int kFirstBlackLevel = 15;

}  // namespace

int LadderColumnOfBoardSize(int size) {
    if (size < 9) return 1;
    return std::min(6, (size - 7) / 2);
}

int DefaultLevelValue(int size) {
    if (size <= 10) return 66;
    if (size <= 12) return 86;
    return 106;
}

void SplitLevelValue(int value, int& level, int& grade) {
    // Floor division keeps the grade in -3..6 for negative (damaged) values too.
    const int64_t shifted = int64_t(value) + 3;
    int64_t l = shifted / 10;
    if (shifted % 10 < 0) --l;
    level = int(l);
    grade = int(int64_t(value) - 10 * l);
}

void GradeText(int value, String8& out) {
    int level = 0;
    int grade = 0;
    SplitLevelValue(value, level, grade);
    out.Clear();
    out.AppendInt(level);
    if (grade == -2) out.Append(" - -");
    else if (grade == -1) out.Append(" -");
    else if (grade == 1) out.Append(" +");
    else if (grade >= 2) out.Append(" + +");
}

int ParseGradeSuffix(const String8& text) {
    int pos = 0;
    text.SkipBlanks(pos);
    int32_t value = 0;
    if (!text.ReadInt(pos, value)) return 0;
    int64_t result = value;
    for (; pos < text.Length(); ++pos) {
        if (text[pos] == '+') ++result;
        else if (text[pos] == '-') --result;
        else break;
    }
    return int(std::clamp<int64_t>(result, INT32_MIN, INT32_MAX));
}

void CodedMoveText(int move, String8& out, bool withColour, int size, int language) {
    out.Clear();
    const int point = move & 0x3ff;
    const bool white = (move & kColourBit) != 0;
    switch (point) {
        case PassPoint: out = TranslateTo(kStrMovePass, language); return;
        case PassPoint2: out = TranslateTo(kStrMovePassAlternate, language); return;
        case NullPoint: out = TranslateTo(kStrMoveNone, language); return;
        case ResignPoint:
            out = TranslateTo(white ? kStrMoveWhiteResigns : kStrMoveBlackResigns, language);
            return;
        default: break;
    }
    if (withColour) out.Append(white ? "W." : "B.");
    out.AppendPointText(point, size);
}

// --- Entries --------------------------------------------------------------------------------

void LevelLadder::Load() { Options::GetTextCopy(kOptPlayers, m_text); }

void LevelLadder::Store() {
    Options::SetText(kOptPlayers, m_text);
    if (Options* options = Options::Get()) options->SaveChanged();
}

int LevelLadder::FindPlayer(const String8& name) const {
    String8 wanted;
    name.FirstField(wanted, kFieldSep);
    const int count = EntryCount();
    for (int i = 0; i < count; ++i) {
        String8 entryName;
        PlayerName(i, entryName);
        if (EqualsAsciiNoCase(entryName, wanted)) return i;
    }
    return -1;
}

void LevelLadder::AddPlayer(const String8& name) {
    if (name.IsBlank() || name.ContainsNoCase("Kirvano")) return;
    String8 entry = EntryName(name);
    entry.Append("|66|66|66");
    m_text.AppendField(entry, kEntrySep);
    Store();
}

void LevelLadder::EnsurePlayer(int slot) {
    static constexpr int kSlotOptions[3] = {kOptPlayer, kOptBlackPlayer, kOptWhitePlayer};
    if (slot < 0 || slot > 2) return;
    const String8& name = Options::GetText(kSlotOptions[slot]);
    if (FindPlayer(name) < 0) AddPlayer(String8(name));
}

void LevelLadder::RemovePlayer(const String8& name) {
    const int index = FindPlayer(name);
    if (index < 0) return;
    m_text.RemoveField(index, kEntrySep);
    Store();
}

void LevelLadder::PlayerName(int index, String8& out) const {
    String8 entry;
    m_text.GetField(index, entry, kEntrySep);
    entry.FirstField(out, kFieldSep);
}

void LevelLadder::SetPlayerName(int index, const String8& name) {
    if (index < 0 || index >= EntryCount()) return;
    String8 entry;
    m_text.GetField(index, entry, kEntrySep);
    entry.SetField(0, EntryName(name), kFieldSep);
    m_text.SetField(index, entry, kEntrySep);
    Store();
}

// --- Levels ---------------------------------------------------------------------------------

int LevelLadder::Value(int index, int size) const {
    String8 entry;
    String8 field;
    if (index >= 0) m_text.GetField(index, entry, kEntrySep);
    entry.GetField(LadderColumnOfBoardSize(size), field, kFieldSep);
    const int value = FieldValue(field);
    return value != 0 ? value : DefaultLevelValue(size);
}

int LevelLadder::Level(int index, int size, int& grade) const {
    int level = 0;
    SplitLevelValue(Value(index, size), level, grade);
    return level;
}

void LevelLadder::SetLevel(int index, int size, int level, int grade) {
    if (index < 0 || index >= EntryCount()) return;
    level = std::clamp(level, kMinLevel, kMaxLevel);
    String8 entry;
    m_text.GetField(index, entry, kEntrySep);
    // An empty entry still has its (empty) name field; without it the first value would
    // become the name.
    if (entry.IsEmpty()) entry = "|";
    const int column = LadderColumnOfBoardSize(size);
    String8 fill;
    fill.AppendInt(DefaultLevelValue(size));
    while (entry.FieldCount(kFieldSep) < column) entry.AppendField(fill, kFieldSep);
    String8 coded;
    coded.AppendInt(10 * level + grade);
    entry.SetField(column, coded, kFieldSep);
    m_text.SetField(index, entry, kEntrySep);
    Store();
}

void LevelLadder::ProposedLevel(int index, int size, bool won, int& level, int& grade) const {
    int g = 0;
    const int l = Level(index, size, g);
    if (won) {
        switch (g) {
            case 2:
                level = l + 1;
                grade = level < 13 ? 2 : 1;
                return;
            case 3: level = l + 2; grade = 3; return;
            case 4: level = l + 2; grade = 4; return;
            case 5: level = l + 3; grade = 5; return;
            case 6: level = l + 4; grade = 6; return;
            default:  // -3 to 1
                level = l;
                grade = std::max(g + 1, 1);
                return;
        }
    }
    if (g <= -2) {
        level = l - 1;
        grade = 0;
    } else if (g <= 2) {
        level = l;
        grade = std::min(g - 1, -1);
    } else {
        level = l - 1;
        grade = g - 1;
    }
}

void LevelLadder::RecordResult(int index, int size, bool won) {
    int level = 0;
    int grade = 0;
    ProposedLevel(index, size, won, level, grade);
    SetLevel(index, size, level, grade);
}

void LevelLadder::WouldChange(int index, int size, bool& winRaises, bool& lossLowers) const {
    int grade = 0;
    (void)Level(index, size, grade);
    winRaises = grade >= 2;
    lossLowers = grade <= -2 || grade >= 3;
}

void LevelLadder::LevelText(int index, int size, String8& out) const {
    int grade = 0;
    const int level = Level(index, size, grade);
    bool winRaises = false;
    bool lossLowers = false;
    WouldChange(index, size, winRaises, lossLowers);
    out.Clear();
    out.AppendInt(level);
    if (winRaises && !lossLowers) out.AppendChar('+');
    else if (lossLowers && !winRaises) out.AppendChar('-');
}

bool LevelLadder::IsSizeLocked(int index, int size) const {
    if (size < 10) return false;
    if (size == 11) return Value(index, 9) < 87;
    if (size == 13) return Value(index, 11) < 107 || Value(index, 9) < 87;
    return true;
}

int LevelLadder::SuggestedBoardSize(int index) const {
    const int v9 = Value(index, 9);
    if (v9 > 86 && Value(index, 11) > 106) return 13;
    if (v9 < 87) return 9;
    return 11;
}

void LevelLadder::GameSettings(int index, int size, int& handicap, double& komi,
                               bool& enginePlaysBlack) const {
    handicap = 0;
    komi = 6.5;
    enginePlaysBlack = false;
    if (size != 9 && size != 11 && size != 13) return;
    int grade = 0;
    const int level = Level(index, size, grade);
    if (level < 2 || level > 32) {
        handicap = 9;
        komi = 0.5;
        return;
    }
    const LevelSetting& setting = kLevelSettings[level - 2];
    handicap = setting.handicap;
    komi = setting.komi;
    enginePlaysBlack = level >= kFirstBlackLevel;
}
