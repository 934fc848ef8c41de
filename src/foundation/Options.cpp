// Options registry: the process-wide tables, registration, getters, setters, saving, reset and
// the observer chain.
#include "foundation/Options.h"

#include "foundation/Assertion.h"
#include "foundation/Hooks.h"

namespace {

// The registry, indexed by option index. Entries at or above g_numOptions are meaningless; an
// option's kind never changes after registration.
int g_numOptions = 0;                    // options registered so far
bool g_isText[MAX_NUM_OPTIONS];          // text option (else int option)
bool g_isPlaceholder[MAX_NUM_OPTIONS];   // index without an option: never read or saved
String8 g_optionName[MAX_NUM_OPTIONS];   // name and settings key
int32_t g_intValue[MAX_NUM_OPTIONS];     // current value of an int option
String8 g_textValue[MAX_NUM_OPTIONS];    // current value of a text option
bool g_changed[MAX_NUM_OPTIONS];         // set through a setter since registration or save
int32_t g_intDefault[MAX_NUM_OPTIONS];   // registered default of an int option
String8 g_textDefault[MAX_NUM_OPTIONS];  // registered default of a text option

OptionsObserver* g_observerHead = nullptr;  // newest observer; null when there is none
Options* g_options = nullptr;               // the process-wide Options object

// Reserves the next index for a registration; reports and refuses when it is out of order or
// the registry is full.
bool BeginRegistration(int index, const char* message) {
    if (g_numOptions != index || g_numOptions >= MAX_NUM_OPTIONS) {
        CheckAssertion(0, message, __FILE__, __LINE__);
        return false;
    }
    return true;
}

void FinishRegistration(int index, const char* name, bool isText, bool placeholder) {
    g_isText[index] = isText;
    g_isPlaceholder[index] = placeholder;
    g_optionName[index] = name;
    g_changed[index] = false;
    g_numOptions += 1;
}

}  // namespace

// --- Observers --------------------------------------------------------------------------------

OptionsObserver::OptionsObserver() : next(g_observerHead) {
    g_observerHead = this;
}

OptionsObserver::~OptionsObserver() {
    for (OptionsObserver** link = &g_observerHead; *link != nullptr; link = &(*link)->next) {
        if (*link == this) {
            *link = next;
            return;
        }
    }
}

void Options::NotifyObservers(int index) {
    // The next link is read after each call: an observer may unlink others, not itself.
    for (OptionsObserver* observer = g_observerHead; observer != nullptr;) {
        observer->OptionChanged(index);
        observer = observer->next;
    }
}

// --- Object -----------------------------------------------------------------------------------

Options::Options() {
    g_options = this;
}

Options::~Options() {
    for (int i = 0; i < MAX_NUM_OPTIONS; ++i) {
        g_optionName[i].Reset();
        g_textValue[i].Reset();
        g_textDefault[i].Reset();
    }
    if (g_options == this) g_options = nullptr;
}

Options* Options::Get() {
    return g_options;
}

bool Options::KeepOnReset(int index) {
    return index == kOptCurrentDate || index == kOptMaxWidth;
}

// --- Registration -----------------------------------------------------------------------------

int Options::NumOptions() {
    return g_numOptions;
}

bool Options::IsText(int index) {
    return g_isText[index];
}

const String8& Options::Name(int index) {
    return g_optionName[index];
}

bool Options::IsChanged(int index) {
    return g_changed[index];
}

int32_t Options::IntDefault(int index) {
    return g_intDefault[index];
}

const String8& Options::TextDefault(int index) {
    return g_textDefault[index];
}

bool Options::IsPlaceholder(int index) {
    return g_isPlaceholder[index];
}

void Options::UnregisterAll() {
    for (int i = 0; i < g_numOptions; ++i) {
        g_optionName[i].Clear();
        g_textValue[i].Clear();
    }
    g_numOptions = 0;
}

void Options::RegisterIntOption(int index, const char* name, int32_t def) {
    if (!BeginRegistration(index, "Options::RegisterIntOption: MAX_NUM_OPTIONS too small")) return;
    g_intValue[index] = gSystemHooks->GetIntSetting(name, def);
    g_intDefault[index] = def;
    g_textValue[index].Clear();
    FinishRegistration(index, name, false, false);
}

void Options::RegisterTextOption(int index, const char* name, const String8& def) {
    if (!BeginRegistration(index, "Options::RegisterTextOption: MAX_NUM_OPTIONS too small")) return;
    gSystemHooks->GetTextSetting(name, g_textValue[index], def);
    g_textDefault[index] = def;
    FinishRegistration(index, name, true, false);
}

void Options::RegisterPlaceholder(int index) {
    if (!BeginRegistration(index, "Options::RegisterIntOption: MAX_NUM_OPTIONS too small")) return;
    g_intValue[index] = 0;
    g_intDefault[index] = 0;
    g_textValue[index].Clear();
    FinishRegistration(index, "", false, true);
}

// --- Reading ----------------------------------------------------------------------------------

int32_t Options::GetInt(int index) {
    return g_intValue[index];
}

const String8& Options::GetText(int index) {
    return g_textValue[index];
}

void Options::GetTextCopy(int index, String8& out) {
    out = g_textValue[index];
}

bool Options::IsDefault(int index) {
    if (index < 0 || index >= g_numOptions) return false;
    if (g_isText[index]) return g_textValue[index] == g_textDefault[index];
    return g_intValue[index] == g_intDefault[index];
}

int Options::FindOption(const String8& name) {
    for (int i = 0; i < g_numOptions; ++i)
        if (!g_isPlaceholder[i] && g_optionName[i].EqualsNoCase(name)) return i;
    return -1;
}

// --- Setting ----------------------------------------------------------------------------------

void Options::SetInt(int index, int32_t value) {
    if (g_intValue[index] == value) return;
    g_intValue[index] = value;
    g_changed[index] = true;
    NotifyObservers(index);
}

void Options::SetText(int index, const String8& text) {
    StoreText(index, text);
}

void Options::StoreText(int index, const String8& text) {
    if (g_textValue[index] == text) return;
    g_textValue[index] = text;
    g_changed[index] = true;
    NotifyObservers(index);
}

// --- Saving, reset, reload --------------------------------------------------------------------

void Options::SaveChanged() {
    SystemHooks* hooks = gSystemHooks;
    for (int i = 0; i < g_numOptions; ++i) {
        if (!g_changed[i]) continue;
        if (!g_isPlaceholder[i]) {
            if (g_isText[i])
                hooks->SetTextSetting(g_optionName[i], g_textValue[i]);
            else
                hooks->SetIntSetting(g_optionName[i], g_intValue[i]);
        }
        g_changed[i] = false;
    }
    hooks->SyncSettings();
}

void Options::ResetAll() {
    SystemHooks* hooks = gSystemHooks;
    for (int i = 0; i < g_numOptions; ++i) {
        if (!g_isPlaceholder[i] && !KeepOnReset(i)) hooks->RemoveSetting(g_optionName[i]);
    }
    UnregisterAll();
    RegisterOptions();
}

void Options::ReloadEngineOptions() {
    const String8 none;
    for (int i = kOptGTPEngine0; i <= kOptGTPEngineForHint && i < g_numOptions; ++i) {
        gSystemHooks->GetTextSetting(g_optionName[i], g_textValue[i], none);
        g_changed[i] = false;
    }
}

// --- Raw settings -----------------------------------------------------------------------------

bool GetBoolSetting(const char* key, int def) {
    return gSystemHooks->GetIntSetting(key, def) != 0;
}

void StoreIntSetting(const char* key, int value) {
    gSystemHooks->SetIntSetting(key, value);
}
