// Command ids: the process-wide context target (the board point that point commands act on)
// and the fixed mappings between command ids, navigation directions, mouse modes, languages
// and tab colours.
#pragma once

#include <cstdint>

class GamesTab;

// The context target. SetContextTarget stores all three only for a kind other than 0;
// ClearContextTarget restores kind 0, point -1, extra -1.
void SetContextTarget(int kind, int point, int extra);
void ClearContextTarget();
bool HasContextTarget();
int ContextKind();
int ContextPoint();
int ContextExtra();

// Sets the context target for one scope (the board's context menu while it performs its
// command) and clears it on every way out.
class ContextTargetScope {
  public:
    ContextTargetScope(int kind, int point, int extra) { SetContextTarget(kind, point, extra); }
    ~ContextTargetScope() { ClearContextTarget(); }
    ContextTargetScope(const ContextTargetScope&) = delete;
    ContextTargetScope& operator=(const ContextTargetScope&) = delete;
};

// The navigation direction of ids 4086-4099 (4091 and 4093 follow the tab's markup style;
// 4096 and 4097 follow the option FindBranchFirst); 16 for any other id.
int DirectionOfCommandId(GamesTab* tab, int id);
// The mouse mode of the mode commands with a fixed mode; 0 for any other id.
int MouseModeOfSetModeCommand(int id);
// The command id that selects mouse mode 1 to 18; 4081 for any other mode.
int CommandIdOfMouseMode(int mode);
// The language of the language menu ids; 0 otherwise.
int LanguageOfCommandId(int id);
// The tab colour of ids 4702-4720 as one word 0xAARRGGBB (alpha 255).
uint32_t TabColorOfCommandId(int id);
