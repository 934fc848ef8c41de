// New-game settings and the prisoner readout.
#include "commands/NewGameSettingCmds.h"

#include <string>

#include "board/GoBoard.h"
#include "commands/OptionsCmd.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

namespace {

constexpr int kOptHandicap = 219;
constexpr int kOptKomi = 220;
constexpr int kOptEvenGameKomi = 221;

}  // namespace

bool SetOptionCmd::Perform() {
    Options::SetInt(m_option, m_value);
    OptionsCmd apply(Tab(), 0x08);
    if (Ui() != nullptr) Ui()->Perform(&apply, apply.Flags());
    return true;
}

void SetOptionCmd::GetName(String8& name) {
    name = ("SetOptionCmd_" + std::to_string(m_option)).c_str();
}

bool NewGameHandicapCmd::Perform() {
    if (m_handicap < 0) return false;
    Options::SetInt(kOptHandicap, m_handicap);
    Options::SetReal(kOptKomi, 2, m_komi);
    if (Options* options = Options::Get()) options->SaveChanged();
    return true;
}

void NewGameHandicapCmd::GetText(int, String8& text) {
    text.Clear();
    int h = m_handicap;
    double k = m_komi;
    if (h < 0) {
        h = Options::GetInt(kOptHandicap);
        k = Options::GetReal(kOptKomi);
    }
    if (h == 1) {
        text = Translate(kStrHandicapOneStone);
    } else if (h >= 2) {
        text = Translate(kStrHandicapStones);
        text.ReplaceCharWithInt('^', h);
    } else if (k == 6.5 || k == Options::GetReal(kOptEvenGameKomi)) {
        text = Translate(kStrEvenGame);
        if (k != 0) {
            text.Append(" (");
            text.AppendFraction(k);
            text.Append(")");
        }
    } else if (k != 0) {
        text = Translate(kStrKomiOnly);
        text.ReplaceCharWithFraction('^', k);
    }
}

void PrisonersCmd::GetText(int, String8& text) {
    text.Clear();
    if (Tab() == nullptr || (m_colour != 1 && m_colour != 2)) return;
    const GoBoard& board = Tab()->Board();
    const int mine = board.prisoners[m_colour - 1];
    const int theirs = board.prisoners[2 - m_colour];
    if (Options::GetInt(kOptShowPrisonerDiff) != 0) {
        if (theirs >= mine) return;
        text.Append("+");
        text.AppendInt(mine - theirs);
    } else if (mine != 0) {
        text.AppendInt(mine);
    }
}
