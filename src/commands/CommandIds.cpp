// The context target and the id mappings.
#include "commands/CommandIds.h"

#include "foundation/Options.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"

namespace {
struct ContextTarget {
    int kind = 0;
    int point = -1;
    int extra = -1;
};
ContextTarget g_context;

// Whether the tab's game record uses the alternate markup style.
bool UsesAlternateMarkup(GamesTab* tab) {
    return tab != nullptr && !tab->Contest().IsDefaultMarkup();
}
}  // namespace

void SetContextTarget(int kind, int point, int extra) {
    if (kind == 0) return;
    g_context = {kind, point, extra};
}

void ClearContextTarget() { g_context = ContextTarget(); }
bool HasContextTarget() { return g_context.kind != 0; }
int ContextKind() { return g_context.kind; }
int ContextPoint() { return g_context.point; }
int ContextExtra() { return g_context.extra; }

int DirectionOfCommandId(GamesTab* tab, int id) {
    const bool branchFirst = Options::GetInt(kOptFindBranchFirst) != 0;
    switch (id) {
        case 4086: return kNavMainLineEnd;
        case 4087: return kNavRoot;
        case 4088: return kNavOtherVariation;
        case 4089: return kNavParent;
        case 4090: return kNavFirstChild;
        case 4091: return UsesAlternateMarkup(tab) ? kNavDownToSibling : kNavDownToVariation;
        case 4092: return kNavLineEnd;
        case 4093: return UsesAlternateMarkup(tab) ? kNavBackToMainLine : kNavBranchPoint;
        case 4094: return kNavPrevSibling;
        case 4095: return kNavNextSibling;
        case 4096: return branchFirst ? kNavPrevBranchFirst : kNavPrevPreOrder;
        case 4097: return branchFirst ? kNavNextBranchFirst : kNavNextPreOrder;
        case 4098: return kNavUpTen;
        case 4099: return kNavDownTen;
        default: return kNavRoot;
    }
}

int MouseModeOfSetModeCommand(int id) {
    switch (id) {
        case 4082: return 1;
        case 4271: return 2;
        case 4272: return 3;
        case 4100: return 4;
        case 4101: return 5;
        case 4103: return 6;
        case 4104: return 7;
        case 4102: return 8;
        case 4105: return 9;
        case 4143: return 18;
        case 4499: return 16;
        default:
            return id >= 4106 && id <= 4112 ? id - 4096 : 0;
    }
}

int CommandIdOfMouseMode(int mode) {
    switch (mode) {
        case 1: return 4082;
        case 2: return 4271;
        case 3: return 4272;
        case 4: return 4100;
        case 5: return 4101;
        case 6: return 4103;
        case 7: return 4104;
        case 8: return 4102;
        case 9: return 4105;
        case 17: return 4224;
        case 18: return 4143;
        default:
            return mode >= 10 && mode <= 16 ? mode + 4096 : 4081;
    }
}

int LanguageOfCommandId(int id) {
    switch (id) {
        case 411: return 9;
        case 412: return 17;
        case 413: return 4;
        case 414: return 18;
        case 415: return 7;
        case 416: return 10;
        case 417: return 12;
        case 418: return 19;
        case 419: return 16;
        case 491: return 31;
        default: return 0;
    }
}

uint32_t TabColorOfCommandId(int id) {
    static constexpr uint32_t kColours[] = {
        0xaef0ff, 0xcdf4e4, 0xd6d4ff, 0xf0d2f0, 0xf4d599, 0xa2d9fc, 0xe4c2fa,
        0xe6c08f, 0xcdbac5, 0xc2e3f1, 0xa9fbf9, 0xbff1cf, 0xd4d18d, 0x9bb5f6,
        0xd6d6d6, 0xffffff, 0xd9e8bb, 0xa8c3e1, 0xa8c3b0};
    const uint32_t rgb = id >= 4702 && id <= 4720 ? kColours[id - 4702] : 0xecccb8;
    return 0xff000000u | rgb;
}
