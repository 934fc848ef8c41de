// Tab switches, web links and the front end's own commands.
#include "commands/TabLinkCmds.h"

#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

bool TabColorCmd::Perform() {
    Tab()->SetColor(m_color);
    return true;
}

bool TabColorCmd::IsChecked() { return Tab() != nullptr && Tab()->Color() == m_color; }

bool PortraitLayoutCmd::Perform() {
    Tab()->SetPortraitLayout(m_on);
    return true;
}

bool PortraitLayoutCmd::IsChecked() { return Tab() != nullptr && Tab()->IsPortraitLayout(); }

bool CenterNavigationCmd::Perform() {
    Tab()->SetNavigationCentered(m_on);
    return true;
}

bool CenterNavigationCmd::IsChecked() { return Tab() != nullptr && Tab()->IsNavigationCentered(); }

const char* LaunchUrlCmd::AddressOf(int id) {
    switch (id) {
        case 4204: return "https://folians.org/";
        case 4325: return "https://folians.org/go-links";
        case 4601: return "https://senseis.xmp.net/";
        case 4606: return "https://www.lifein19x19.com/";
        case 4821: return "https://folians.org/support";
        default: return nullptr;
    }
}

bool LaunchUrlCmd::Perform() {
    // Only secure web pages leave the program from here.
    static constexpr char kScheme[] = "https://";
    if (Ui() == nullptr || m_address.Length() <= int(sizeof kScheme) - 1 ||
        m_address.FindText(kScheme) != 0)
        return false;
    Ui()->OpenURL(m_address);
    return true;
}

bool TutorialCmd::Perform() {
    return Ui() != nullptr && Ui()->OpenDocument(UserInterface::kResTutorial, [] {});
}

std::unique_ptr<Command> CreateTabLinkCommand(int id, GamesTab* tab) {
    if (const char* address = LaunchUrlCmd::AddressOf(id))
        return std::make_unique<LaunchUrlCmd>(tab, 0x08, String8(address));
    const char* name = nullptr;
    switch (id) {
        case 98: return std::make_unique<TutorialCmd>(tab, 0x08);
        case 368: name = "BoardDisplayCmd"; break;
        case 369: name = "MoveInputCmd"; break;
        case 370: name = "ProblemSettingsCmd"; break;
        case 17: case 18: case 304: case 3208: name = "AnnotatedGamesCmd"; break;
        case 99: name = "ProgramHelpCmd"; break;
        case 356: name = "FoliansCmd"; break;
        default: return nullptr;
    }
    return std::make_unique<FrontEndCmd>(tab, 0x08, name);
}
