// Replay, replay speed, markup style and player-name commands.
#include "commands/ReplayCmds.h"

#include <algorithm>

#include "commands/OptionsCmd.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kStepNextMove = 1;
constexpr int kStepNextInTree = 4;

}  // namespace

// --- AutoReplayCmd ---------------------------------------------------------------------------------

bool AutoReplayCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab->IsReplayRunning())
        tab->StopAutoTimer();
    else
        tab->StartAutoTimer(false);
    return true;
}

bool AutoReplayCmd::IsEnabled() {
    GamesTab* tab = Tab();
    const bool followsFind =
        Options::GetInt(kOptAutoReplayFind) != 0 && !tab->IsSolutionReplay();
    bool differs = false;
    Node* next = tab->Contest().CanNavigate(followsFind ? kStepNextInTree : kStepNextMove, differs);
    if (next != nullptr && differs) return true;
    return Options::GetInt(kOptFindAllGames) != 0;
}

bool AutoReplayCmd::IsChecked() { return Tab()->IsReplayRunning(); }

// --- AutoSpeedCmd ----------------------------------------------------------------------------------

int AutoSpeedCmd::SteppedDelay(int delay, int direction) {
    int c = std::max(delay, kShortestDelay);
    int step = 0;
    if (c > kLongestDelay) {
        c = kLongestDelay;
        step = 2000;
    } else if (c > 9999) {
        step = 2000;
    } else if (c >= 4000) {
        step = 1000;
    } else {
        step = std::max(c / 5, kShortestDelay);
    }
    c += direction == kSlower ? step : -step;
    if (c >= 4000) c -= c % step;
    return std::clamp(c, kShortestDelay, kLongestDelay);
}

bool AutoSpeedCmd::Perform() {
    GamesTab* tab = Tab();
    if (m_speed >= 0 && m_speed <= 2) {
        // The speed replays at its delay as Faster and Slower left it.
        tab->SetReplaySpeed(m_speed);
    } else if (m_speed == kFaster || m_speed == kSlower) {
        const int option = kOptAutoReplaySpeedSlow + std::clamp(tab->ReplaySpeed(), 0, 2);
        Options::SetInt(option, SteppedDelay(Options::GetInt(option), m_speed));
        Options::SaveChangedOfAny();
    }
    tab->ClampReplayDue();
    return true;
}

bool AutoSpeedCmd::IsEnabled() {
    AutoReplayCmd replay(Tab(), 0x60);
    return Ui() != nullptr && Ui()->IsEnabled(&replay);
}

bool AutoSpeedCmd::IsChecked() { return m_speed >= 0 && Tab()->ReplaySpeed() == m_speed; }

// --- MarkupStyleCmd --------------------------------------------------------------------------------

int MarkupStyleCmd::StyleWord(const Style& style) {
    return (style.alternate ? 1 : 0) + (style.automatic ? 0 : 2) + (style.upperCase ? 4 : 0);
}

bool MarkupStyleCmd::Perform() {
    GamesTab* tab = Tab();
    Options::SetInt(kOptAutoMarkup, m_style.automatic ? 1 : 0);
    Options::SetInt(kOptMarkupAlternate, m_style.alternate ? 1 : 0);
    Options::SetInt(kOptMarkupUppercase, m_style.upperCase ? 1 : 0);
    Options::SetInt(kOptReadMarkup, m_style.read ? 1 : 0);
    Options::SetInt(kOptSaveMarkup, m_style.save ? 1 : 0);
    const int word = StyleWord(m_style);
    if (tab != nullptr) {
        tab->SetContestFlags(word);
        if (Node* current = tab->Contest().CurrentNode()) {
            Node* root = Node::Root(current);
            int stored = 0;
            const bool has = Node::GetIntIfPresent(root, prop::style, stored);
            if (m_style.save && (!has || stored != word)) {
                GameChangeScope scope(root);
                Node::SetInt(root, prop::style, word);
                tab->SetModified(true);
            } else if (!m_style.save && has) {
                GameChangeScope scope(root);
                Node::DeleteProp(root, prop::style);
                tab->SetModified(true);
            }
        }
    }
    OptionsCmd apply(tab, 0x08);
    return Ui() != nullptr && Ui()->Perform(&apply, apply.Flags());
}

// --- ShowPlayerNamesCmd ----------------------------------------------------------------------------

bool ShowPlayerNamesCmd::Perform() {
    if (Tab() == nullptr) return false;
    Tab()->SetPlayerNameStyle(!Tab()->ShowsPlayers());
    Tab()->PanesChanged(Pane::kAll);
    return true;
}

bool ShowPlayerNamesCmd::IsChecked() { return Tab() != nullptr && Tab()->ShowsPlayers(); }

std::unique_ptr<Command> CreateReplayCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4162: return std::make_unique<AutoReplayCmd>(tab, 0x60);
        case 4163: return std::make_unique<AutoSpeedCmd>(tab, 0x60, 0);
        case 4164: return std::make_unique<AutoSpeedCmd>(tab, 0x60, 1);
        case 4165: return std::make_unique<AutoSpeedCmd>(tab, 0x60, 2);
        case 4166: return std::make_unique<AutoSpeedCmd>(tab, 0x60, AutoSpeedCmd::kFaster);
        case 4167: return std::make_unique<AutoSpeedCmd>(tab, 0x60, AutoSpeedCmd::kSlower);
        case 4975: return std::make_unique<ShowPlayerNamesCmd>(tab, 0x48);
        default: return nullptr;
    }
}
