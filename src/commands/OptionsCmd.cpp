// Saving and applying changed options.
#include "commands/OptionsCmd.h"

#include "foundation/Options.h"
#include "tabs/GamesTab.h"

bool OptionsCmd::Perform() {
    if (Options* options = Options::Get()) options->SaveChanged();
    if (Tab() != nullptr) Tab()->ApplyOptions();
    return true;
}
