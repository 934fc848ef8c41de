// Where the find commands look: on the main line only, in the variations only, or in the whole
// tree, and the command that cycles between the whole tree and the last restricted scope. Each
// sets the find options (FindOnMainLine, FindInVariations and FindWhereIsMain, the restricted
// scope chosen last) and makes them take effect through an OptionsCmd.
#pragma once

#include "tabs/Command.h"

class FindScopeCmd : public Command {
  public:
    enum class Scope { kMainLine, kVariations, kWholeTree };

    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }

  protected:
    FindScopeCmd(GamesTab* tab, uint32_t flags, Scope scope)
        : Command(tab, flags), m_scope(scope) {}

  private:
    Scope m_scope;
};

// Id 4273: only nodes of the main line.
class FindOnMainLineCmd : public FindScopeCmd {
  public:
    FindOnMainLineCmd(GamesTab* tab, uint32_t flags) : FindScopeCmd(tab, flags, Scope::kMainLine) {}
    void GetName(String8& name) override { name = "FindOnMainLineCmd"; }
};

// Id 4274: only nodes off the main line.
class FindInVariationsCmd : public FindScopeCmd {
  public:
    FindInVariationsCmd(GamesTab* tab, uint32_t flags)
        : FindScopeCmd(tab, flags, Scope::kVariations) {}
    void GetName(String8& name) override { name = "FindInVariationsCmd"; }
};

// Id 4277: every node; the last restricted scope is kept for FindWhereCmd.
class FindInWholeTreeCmd : public FindScopeCmd {
  public:
    FindInWholeTreeCmd(GamesTab* tab, uint32_t flags)
        : FindScopeCmd(tab, flags, Scope::kWholeTree) {}
    void GetName(String8& name) override { name = "FindInWholeTreeCmd"; }
};

// Id 4323: from a restricted scope to the whole tree, from the whole tree back to the restricted
// scope chosen last; checked while a restricted scope is on.
class FindWhereCmd : public Command {
  public:
    FindWhereCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "FindWhereCmd"; }
};
