// The find scope commands.
#include "commands/FindScopeCmds.h"

#include "commands/OptionsCmd.h"
#include "foundation/Options.h"
#include "tabs/UserInterface.h"

namespace {

bool RestrictedScopeOn() {
    return Options::GetInt(kOptFindOnMainLine) != 0 || Options::GetInt(kOptFindInVariations) != 0;
}

}  // namespace

bool FindScopeCmd::Perform() {
    Options::SetInt(kOptFindOnMainLine, m_scope == Scope::kMainLine ? 1 : 0);
    Options::SetInt(kOptFindInVariations, m_scope == Scope::kVariations ? 1 : 0);
    // The whole tree keeps the restricted scope chosen last, for FindWhereCmd to go back to.
    if (m_scope != Scope::kWholeTree)
        Options::SetInt(kOptFindWhereIsMain, m_scope == Scope::kMainLine ? 1 : 0);
    OptionsCmd apply(Tab(), 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

bool FindScopeCmd::IsChecked() {
    switch (m_scope) {
        case Scope::kMainLine:
            return Options::GetInt(kOptFindOnMainLine) != 0;
        case Scope::kVariations:
            return Options::GetInt(kOptFindInVariations) != 0;
        case Scope::kWholeTree:
            return !RestrictedScopeOn();
    }
    return false;
}

bool FindWhereCmd::Perform() {
    if (Ui() == nullptr) return false;
    if (RestrictedScopeOn()) {
        FindInWholeTreeCmd whole(Tab(), 0x48);
        return Ui()->Perform(&whole, whole.Flags());
    }
    if (Options::GetInt(kOptFindWhereIsMain) != 0) {
        FindOnMainLineCmd main(Tab(), 0x48);
        return Ui()->Perform(&main, main.Flags());
    }
    FindInVariationsCmd variations(Tab(), 0x48);
    return Ui()->Perform(&variations, variations.Flags());
}

bool FindWhereCmd::IsChecked() {
    return RestrictedScopeOn();
}
