// Option toggles.
#include "commands/ToggleOptionCmd.h"

#include <string>

#include "commands/OptionsCmd.h"
#include "foundation/Options.h"
#include "game/GamesArray.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

bool ToggleOptionCmd::Perform() {
    const int32_t value = m_fixed ? (m_value ? 1 : 0) : (Options::GetInt(m_option) == 0 ? 1 : 0);
    Options::SetInt(m_option, value);
    OptionsCmd apply(Tab(), 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

bool ToggleOptionCmd::IsChecked() {
    const bool on = Options::GetInt(m_option) != 0;
    return m_fixed ? on == m_value : on;
}

void ToggleOptionCmd::GetName(String8& name) {
    name = ("ToggleOptionCmd_" + std::to_string(m_option)).c_str();
}

bool FindAllGamesCmd::IsEnabled() {
    if (Tab() == nullptr) return false;
    const GamesArray* games = Tab()->Contest().Games();
    return games != nullptr && games->Count() > 1;
}

bool FindAllGamesCmd::IsChecked() {
    return IsEnabled() && Options::GetInt(kOptFindAllGames) != 0;
}
