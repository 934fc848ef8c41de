// Options: values derived from several options, file paths built from options, and the
// composite text options (time presets, engine and server records, file history).
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

constexpr const char* kSettingsFileName = "settings.json";

// out = the resource file, or the stored path when the option holds more than one character.
void PathFromOption(int index, const char* resourceFile, bool useResource, String8& out) {
    const String8& stored = Options::GetText(index);
    if (stored.Length() == 1 || useResource) {
        out = gFileHooks->GetResourceFolder();
        out.AppendPathComponent(String8(resourceFile));
    } else {
        out = stored;
    }
}

// Moves the text before the next TAB of rest into field and drops it with the TAB; false
// (nothing changed) when rest holds no TAB.
bool TakeField(String8& rest, String8& field) {
    return rest.SplitAtChar('\t', &field);
}

}  // namespace

// --- Derived values ---------------------------------------------------------------------------

int Options::NamesLanguage() {
    int stored = GetInt(kOptLanguageNames);
    if (stored != 0) return stored;
    int ui = CurrentLanguage();
    return ui == 4 || ui == 17 || ui == 18 || ui == 23 ? ui : 9;
}

int Options::CoordTypeShown() {
    return GetInt(kOptShowCoordSystem) != 0 ? GetInt(kOptBoardCoordType) : 0;
}

int Options::DefaultRulesIndex() {
    int stored = GetInt(kOptRulesIndex);
    if (stored >= 0) return stored;
    int ui = CurrentLanguage();
    return ui == 17 || ui == 18 ? 1 : 4;
}

int Options::MarkupStyleFlags() {
    int flags = 0;
    if (GetInt(kOptMarkupAlternate) != 0) flags |= 1;
    if (GetInt(kOptAutoMarkup) == 0) flags |= 2;
    if (GetInt(kOptMarkupUppercase) != 0) flags |= 4;
    return flags;
}

const String8& Options::BlackToPlayText() {
    const String8& stored = GetText(kOptBlackToPlay);
    return stored.IsEmpty() ? Translate(kStrBlackToPlay) : stored;
}

const String8& Options::WhiteToPlayText() {
    const String8& stored = GetText(kOptWhiteToPlay);
    return stored.IsEmpty() ? Translate(kStrWhiteToPlay) : stored;
}

// --- File paths -------------------------------------------------------------------------------

void Options::LanguageFilePath(String8& out, bool useResource) {
    PathFromOption(kOptLanguageFile, "language.tmx", useResource, out);
}

void Options::GameInfoFilePath(String8& out, bool useResource) {
    PathFromOption(kOptGameInfoFile, "gameinfo.tmx", useResource, out);
}

void Options::OnomasticonFilePath(String8& out) {
    out = gFileHooks->GetResourceFolder();
    out.AppendPathComponent(String8("onomasticon.xml"));
}

const String8& Options::SettingsFilePath() {
    String8 path = gFileHooks->GetDataFolder();
    path.AppendPathComponent(String8(kSettingsFileName));
    StoreText(kOptSettingsFile, path);
    return GetText(kOptSettingsFile);
}

// --- Time presets -----------------------------------------------------------------------------

namespace {

int TimePresetOption(int boardSize, int preset) {
    int base = boardSize < 10 ? kOptTime_9_0 : boardSize < 14 ? kOptTime_13_0 : kOptTime_19_0;
    return base + preset;
}

}  // namespace

void Options::GetTimeSetting(int boardSize, int preset, int* mainMinutes, int* moves,
                             int* periodMinutes) {
    const String8& text = GetText(TimePresetOption(boardSize, preset));
    int pos = 0;
    int32_t values[3] = {0, 0, 0};
    for (int32_t& value : values) text.ReadInt(pos, value);
    *mainMinutes = values[0];
    *moves = values[1];
    *periodMinutes = values[2];
}

void Options::SetTimeSetting(int boardSize, int preset, int mainMinutes, int moves,
                             int periodMinutes) {
    String8 text;
    text.AppendInt64(mainMinutes);
    text.AppendChar('\t');
    text.AppendInt64(moves);
    text.AppendChar('\t');
    text.AppendInt64(periodMinutes);
    StoreText(TimePresetOption(boardSize, preset), text);
}

// --- Engine records ---------------------------------------------------------------------------

bool Options::GetEngineFields(int i, String8& name, String8* second, String8* third) {
    if (i < 0 || i > 9) return false;
    String8 rest = GetText(kOptGTPEngine0 + i);
    if (!TakeField(rest, name)) return false;
    String8 secondField;
    if (!TakeField(rest, secondField)) return false;
    if (second != nullptr) *second = secondField;
    if (third != nullptr) *third = rest;
    return !name.IsEmpty();
}

void Options::SetEngineFields(int i, const String8& name, const String8& second,
                              const String8& third) {
    if (i < 0 || i > 9) return;
    String8 record = name;
    if (!second.IsEmpty()) {
        record.AppendChar('\t').Append(second).AppendChar('\t').Append(third);
    }
    StoreText(kOptGTPEngine0 + i, record);
}

int Options::FindEngineByName(const String8& name) {
    for (int i = 0; i <= 9; ++i) {
        String8 engineName;
        if (GetEngineFields(i, engineName, nullptr, nullptr) && engineName == name) return i;
    }
    return -1;
}

// --- Server records ---------------------------------------------------------------------------

bool Options::GetServerFields(int i, String8& f1, String8& f2, String8& f3, String8& f4,
                              String8& f5, String8& f6, String8& f7, bool* flag) {
    if (i < 0 || i > 9) return false;
    String8 rest = GetText(kOptGoServer0 + i);
    String8* fields[6] = {&f1, &f2, &f3, &f4, &f5, &f6};
    for (String8* field : fields)
        if (!TakeField(rest, *field)) return false;
    if (TakeField(rest, f7)) {
        *flag = rest.At(0) == '1';
    } else {
        f7.Clear();
        *flag = false;
    }
    return true;
}

bool Options::GetServerName(int i, String8& name) {
    if (i < 0 || i > 9) return false;
    String8 rest = GetText(kOptGoServer0 + i);
    return TakeField(rest, name);
}

void Options::SetServerFields(int i, const String8& f1, const String8& f2, const String8& f3,
                              const String8& f4, const String8& f5, const String8& f6,
                              const String8& f7, bool flag) {
    if (i < 0 || i > 9) return;
    String8 record = f1;
    if (!f1.IsEmpty()) {
        const String8* fields[6] = {&f2, &f3, &f4, &f5, &f6, &f7};
        for (const String8* field : fields) record.AppendChar('\t').Append(*field);
        record.AppendChar('\t').AppendChar(flag ? '1' : '0');
    }
    StoreText(kOptGoServer0 + i, record);
}

// --- File history and changed-option lines ----------------------------------------------------

bool Options::GetFileHistory(int i, String8& out) {
    if (i < 0 || i > 8) return false;
    out = GetText(kOptFileHistory0 + i);
    return !out.IsEmpty();
}

void Options::SetFileHistory(int i, const String8& path) {
    if (i < 0 || i > 8) return;
    StoreText(kOptFileHistory0 + i, path);
}

bool Options::AppendChangedIntOption(int i, String8& out) {
    if (i < 0 || i >= NumOptions() || IsText(i) || IsPlaceholder(i)) return false;
    if (GetInt(i) == IntDefault(i)) return false;
    out.Append(Name(i)).Append(" = ");
    out.AppendInt64(GetInt(i));
    out.Append("\r\n");
    return true;
}
