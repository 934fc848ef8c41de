// Options: the registry of every user preference. Each option has a fixed index (its identity
// everywhere in the system), a name (also its key in the host's settings store), an int or text
// value, a registered default and a changed flag. Values are read from the settings store when
// the options are registered at start-up; SaveChanged writes back exactly the options changed
// through a setter; nothing is saved implicitly. Observers learn of every real change, newest
// observer first. Everything runs on the main thread; the registry has no lock.
#pragma once

#include "foundation/OptionIds.h"
#include "foundation/String8.h"

#include <cstdint>

// Capacity of the registry; registered indices lie in 0..kLastOptionIndex.
constexpr int MAX_NUM_OPTIONS = 500;
constexpr int kLastOptionIndex = 440;

// Base of every options observer. Construction links the observer at the head of the chain;
// destruction unlinks it. An observer must not destroy itself inside OptionChanged.
class OptionsObserver {
  public:
    OptionsObserver();
    virtual ~OptionsObserver();
    OptionsObserver(const OptionsObserver&) = delete;
    OptionsObserver& operator=(const OptionsObserver&) = delete;
    // Called after option index got a new value (already stored, changed flag set).
    virtual void OptionChanged(int index) = 0;

    OptionsObserver* next;  // next older observer; null at the end of the chain
};

class Options {
  public:
    // Publishes this object as the process-wide Options object.
    Options();
    // Empties every name, text value and text default and the registry's count, so that the
    // core can be started again in the same process.
    virtual ~Options();
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    // The process-wide object; null before one was constructed.
    static Options* Get();

    // Registers every option of the table in index order, reading stored values through
    // SystemHooks (and the default window rectangle through UIHooks when it exists).
    // Needs an empty registry and installed SystemHooks and FileHooks.
    virtual void RegisterOptions();
    // Writes every changed option to the settings store, clears the flags, syncs the store.
    virtual void SaveChanged();
    // SaveChanged on the process-wide object, when there is one.
    static void SaveChangedOfAny() {
        if (Options* options = Get()) options->SaveChanged();
    }
    // Removes every stored setting except those kept by KeepOnReset, then registers again.
    // Notifies no observer.
    virtual void ResetAll();
    // True for the options whose stored setting survives ResetAll (182 and 183).
    virtual bool KeepOnReset(int index);

    // --- Registry ---------------------------------------------------------------------------

    // Number of registered options (indices 0..NumOptions()-1).
    static int NumOptions();
    static bool IsText(int index);
    static const String8& Name(int index);
    static bool IsChanged(int index);
    // Registered defaults.
    static int32_t IntDefault(int index);
    static const String8& TextDefault(int index);
    // Registration, once per index in index order; a wrong index or a full registry reports
    // through CheckAssertion and registers nothing.
    static void RegisterIntOption(int index, const char* name, int32_t def);
    static void RegisterTextOption(int index, const char* name, const String8& def);
    // Occupies an index of the table that has no option: inert, never read, saved or removed.
    static void RegisterPlaceholder(int index);
    // Empties the registry (numOptions 0, names and texts emptied) so that RegisterOptions can
    // run again; touches neither the settings store nor the observers.
    static void UnregisterAll();
    static bool IsPlaceholder(int index);

    // --- Reading (indices are not checked: pass registered ones) ---------------------------

    static int32_t GetInt(int index);
    // Valid until the option is set again.
    static const String8& GetText(int index);
    static void GetTextCopy(int index, String8& out);
    // The text read as a decimal real number.
    static double GetReal(int index);
    static double GetDefaultReal(int index);
    // False outside the registered range.
    static bool IsDefault(int index);
    // First index whose name equals name ignoring ASCII case; -1 when none.
    static int FindOption(const String8& name);

    // --- Setting (observers are notified only when the value really changes) ---------------

    static void SetInt(int index, int32_t value);
    static void SetText(int index, const String8& text);
    // Stores the value formatted with the given number of decimals (0 to 9).
    static void SetReal(int index, int decimals, double value);
    // Editable text form: a text option with "\t" pairs turned into TABs, an int option parsed
    // as a decimal integer (leading blanks skipped, 0 without digits).
    static void SetFromText(int index, const String8& text);
    // out emptied, then the editable text form (TAB shown as "\t"); false out of range.
    static bool GetValueAsText(int index, String8& out);
    static void GetDefaultAsText(int index, String8& out);
    // Calls OptionChanged(index) on every observer, newest first.
    static void NotifyObservers(int index);
    // Re-reads the engine records 407..417 from the settings store; notifies nobody.
    static void ReloadEngineOptions();

    // --- Derived values ---------------------------------------------------------------------

    // Language of player and place names.
    static int NamesLanguage();
    // Coordinate kind shown beside the board, 0 for none.
    static int CoordTypeShown();
    static int DefaultRulesIndex();
    // Bit 0 alternate markup, bit 1 no automatic markup, bit 2 upper-case markup.
    static int MarkupStyleFlags();
    static const String8& BlackToPlayText();
    static const String8& WhiteToPlayText();

    // --- File paths -------------------------------------------------------------------------

    static void LanguageFilePath(String8& out, bool useResource);
    static void GameInfoFilePath(String8& out, bool useResource);
    static void OnomasticonFilePath(String8& out);
    // The settings file path in the data folder; updates option 159 when it differs.
    static const String8& SettingsFilePath();

    // --- Composite options ------------------------------------------------------------------

    // Preset 0..4 of the size class of boardSize (below 10, below 14, else) as three numbers.
    static void GetTimeSetting(int boardSize, int preset, int* mainMinutes, int* moves,
                               int* periodMinutes);
    static void SetTimeSetting(int boardSize, int preset, int mainMinutes, int moves,
                               int periodMinutes);
    // Engine record i (0..9): name TAB second TAB third. False without two TABs (name may be
    // filled already) or out of range; else true when name is not empty.
    static bool GetEngineFields(int i, String8& name, String8* second, String8* third);
    static void SetEngineFields(int i, const String8& name, const String8& second,
                                const String8& third);
    // First engine record 0..9 whose name equals name exactly; -1 when none.
    static int FindEngineByName(const String8& name);
    // Server record i (0..9): seven TAB-terminated fields, then a flag character.
    static bool GetServerFields(int i, String8& f1, String8& f2, String8& f3, String8& f4,
                                String8& f5, String8& f6, String8& f7, bool* flag);
    static bool GetServerName(int i, String8& name);
    static void SetServerFields(int i, const String8& f1, const String8& f2, const String8& f3,
                                const String8& f4, const String8& f5, const String8& f6,
                                const String8& f7, bool flag);
    // File history entry i (0..8); true when it is not empty.
    static bool GetFileHistory(int i, String8& out);
    static void SetFileHistory(int i, const String8& path);
    // Appends "name = value\r\n" for an int option away from its default; false otherwise.
    static bool AppendChangedIntOption(int i, String8& out);

  private:
    // Common tail of the setters: store text into option index when it differs, flag, notify.
    static void StoreText(int index, const String8& text);
};

// True when the host's default window is taller than wide by more than a tenth of its width;
// false without UIHooks.
bool IsPortraitWindow();
// Raw settings access by key, outside the option table.
bool GetBoolSetting(const char* key, int def);
void StoreIntSetting(const char* key, int value);
