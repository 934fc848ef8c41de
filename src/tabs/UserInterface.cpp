// The user interface's base behaviour: the execution path of commands, validation, sounds,
// resource paths, adopted items, pending lists, tree changes and the player factories.
#include "tabs/UserInterface.h"

#include <atomic>

#include "board/DiagnosticViewHost.h"
#include "foundation/AlertQueue.h"
#include "foundation/Assertion.h"
#include "foundation/Hooks.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/GameContest.h"
#include "game/PlayerFactory.h"
#include "tabs/Command.h"
#include "tabs/CoreCommands.h"
#include "tabs/FileStore.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/MessageAnswers.h"

namespace {

std::atomic<UserInterface*> g_userInterface{nullptr};

// Lets the board diagnostic draw into the global user interface's board view without the board
// library knowing the user interface.
class UiViewHost : public DiagnosticViewHost {
  public:
    GoBoardView* DiagnosticBoardView() override {
        UserInterface* ui = UserInterface::Global();
        return ui != nullptr ? ui->DiagnosticBoardView() : nullptr;
    }
};
UiViewHost* g_viewHost = nullptr;

// Reports a failure a command threw: "<operation>.<command name>" as a kind-5 alert.
void ReportFailure(const char* operation, Command* command, int line) {
    String8 text(operation);
    text << ".";
    try {
        text << command->Name();
    } catch (...) {
        // The name is only decoration of the report.
    }
    CheckAssertion(0, text.Text(), __FILE__, line);
}

// Whether the command passes the tab test: a tab whose contest shows a node, unless flag 8.
bool HasTabAndNode(Command* command) {
    if (command->HasFlag(Command::kNoTabNeeded)) return true;
    GamesTab* tab = command->Tab();
    return tab != nullptr && tab->Contest().CurrentNode() != nullptr;
}

const char* ResourceFile(int kind) {
    switch (kind) {
        case UserInterface::kResProblems: return "problems.index.prb";
        case UserInterface::kResDatabase: return "kirvano.index.kvd";
        case UserInterface::kResTutorial: return "help_tutorial.folian";
        case UserInterface::kResOpenings: return "vesko.sgf";
        case UserInterface::kResCommented: return "commented.sgf";
        case UserInterface::kResHelpPlus: return "help_kirvano_plus.sgf";
        case UserInterface::kResHelp: return "help_folians.sgf";
        default: return nullptr;
    }
}

}  // namespace

UserInterface::UserInterface(KvGlobalData* globalData) : m_globalData(globalData) {
    UserInterface* expected = nullptr;
    if (g_userInterface.compare_exchange_strong(expected, this) && g_viewHost == nullptr)
        g_viewHost = new UiViewHost;
}

UserInterface::~UserInterface() {
    for (int i = 0; i < m_itemCount; ++i) delete m_items[i];
    m_itemCount = 0;
    ClearPendingLists();
    m_factories.clear();
    UserInterface* expected = this;
    if (g_userInterface.compare_exchange_strong(expected, nullptr)) {
        delete g_viewHost;
        g_viewHost = nullptr;
    }
}

UserInterface* UserInterface::Global() {
    return g_userInterface.load();
}

// --- Execution --------------------------------------------------------------------------------

bool UserInterface::Perform(Command* command, uint32_t) {
    bool result = false;
    bool resultSet = false;
    try {
        return PerformSteps(command, result, resultSet);
    } catch (...) {
        ReportFailure("UserInterface::Perform", command, __LINE__);
    }
    return resultSet ? result : false;
}

bool UserInterface::PerformSteps(Command* command, bool& result, bool& resultSet) {
    if (!IsEnabled(command)) return false;
    GamesTab* tab = command->Tab();
    if (tab != nullptr) {
        if (tab->IsReplayRunning() && !command->KeepsAutoReplay()) tab->StopAutoTimer();
        if (tab->IsSolving()) command->MarksNavigation(&tab->NavigationMark());
    }
    if (command->HasFlag(Command::kNeedsLegalPosition) && tab != nullptr &&
        tab->HasZeroLibertyBlock()) {
        // Show the offending blocks everywhere, then refuse; the command's own after-perform
        // step still runs so the tab is redrawn.
        Options::SetInt(kOptShowZeroLibBlocks, 1);
        if (CoreCommands* maker = CoreCommands::Get()) {
            if (std::unique_ptr<Command> options = maker->MakeOptions(tab, Command::kNoTabNeeded))
                Perform(options.get(), options->Flags());
        }
        PostAlert(kMsgZeroLiberties, kAlertCritical, true);
        result = false;
        resultSet = true;
        command->AfterPerform();
        return false;
    }
    result = command->Perform();
    resultSet = true;
    if (tab != nullptr && command->HasFlag(Command::kRefreshLists)) tab->RefreshLists();
    if (tab != nullptr) tab->CheckCurrentGame();
    AfterPerform();
    command->AfterPerform();
    return result;
}

bool UserInterface::IsEnabled(Command* command) {
    if (!HasTabAndNode(command)) return false;
    if (!command->HasFlag(Command::kAskEnabled)) return true;
    try {
        return command->IsEnabled();
    } catch (...) {
        ReportFailure("UserInterface::IsEnabled", command, __LINE__);
    }
    return false;
}

bool UserInterface::IsChecked(Command* command) {
    if (!command->HasFlag(Command::kCheckable)) return false;
    if (!HasTabAndNode(command)) return false;
    try {
        return command->IsChecked();
    } catch (...) {
        ReportFailure("UserInterface::IsChecked", command, __LINE__);
    }
    return false;
}

void UserInterface::CommandName(Command* command, String8& out) {
    command->GetName(out);
}

void UserInterface::CommandText(Command* command, int kind, String8& out) {
    command->GetText(kind, out);
}

void UserInterface::GlobalCommandText(Command* command, int kind, String8& out) {
    if (UserInterface* ui = Global()) {
        ui->CommandText(command, kind, out);
    } else {
        command->GetText(kind, out);
    }
}

// --- Slots with base behaviour ------------------------------------------------------------------

void UserInterface::RefreshTabs(int) {
    if (m_globalData == nullptr) return;
    std::vector<GamesTab*> tabs;
    m_globalData->Tabs().ListSpecialTabs(tabs);
}

bool UserInterface::ResourcePath(int kind, String8& out) {
    out.Clear();
    if (gFileHooks != nullptr) out = gFileHooks->GetResourceFolder();
    const char* file = ResourceFile(kind);
    if (file == nullptr) return false;
    if (out.Length() == 0 || out.Text()[out.Length() - 1] != '/') out << "/";
    out << file;
    return true;
}

bool UserInterface::PrepareLibraryTab() {
    GamesTab* library = m_globalData != nullptr ? m_globalData->Tabs().GetTab(2) : nullptr;
    if (library == nullptr) return false;
    library->OpenDefaultFiles();
    library->LoadGames(false);
    library->LoadListedMoves(true);
    return true;
}

void UserInterface::PlaySound(int kind, int context) {
    if (Options::GetInt(kOptSoundEffects) == 0) return;
    if (kind == 3) {
        if (Options::GetInt(kOptSoundReplayMove) == 0) return;
    } else if (kind >= 0 && kind <= 8) {
        if (Options::GetInt(kOptSoundPlayMove) == 0) return;
    } else {
        return;
    }
    if (gUIHooks != nullptr) gUIHooks->PlaySound(static_cast<uint32_t>(kind));
}

void UserInterface::SetClipboardText(const String8& text) {
    if (gUIHooks != nullptr) gUIHooks->SetClipboardText(text);
}

bool UserInterface::GetClipboardText(String8& out) {
    if (gUIHooks == nullptr) return false;
    return gUIHooks->GetClipboardText(out);
}

ClipboardFound UserInterface::ReadClipboardText(String8& out) {
    if (gUIHooks == nullptr) {
        out.Clear();
        return ClipboardFound::kNoText;
    }
    return gUIHooks->ReadClipboardText(out);
}

void UserInterface::TreeChanged(Node* node) {
    if (node != nullptr) NotifyTreeChanged(node);
    // Every tab, not only the special ones, may show nodes of the changed tree.
    GamesTab::ForEachTab([node](GamesTab& tab) { tab.Contest().ForgetNodes(node); });
    ClearPendingLists();
}

bool UserInterface::AdoptItem(std::unique_ptr<AdoptedItem>& item) {
    if (item == nullptr || m_itemCount >= kMaxItems) return false;
    item->index = m_itemCount;
    m_items[m_itemCount++] = item.release();
    return true;
}

// --- Pending lists, items, special tabs, language ----------------------------------------------

void UserInterface::ClearPendingLists() {
    m_pending1.Clear();
    m_pending2.Clear();
}

void UserInterface::SetPendingList(int value, bool flag, const List& list) {
    m_pendingValue = value;
    m_pendingFlag = flag;
    m_pending1.Assign(list);
}

void* UserInterface::ItemQuery(int index) {
    if (index < 0 || index >= m_itemCount) return nullptr;
    return m_items[index]->Query();
}

void UserInterface::OpenSpecialTab(const String8& name,
                                   std::function<void(GamesTab*)> completion) {
    int type = 0;
    int kind = 0;
    if (name == "games") {
        type = 2;
        kind = kResDatabase;
    } else if (name == "problems") {
        type = 1;
        kind = kResProblems;
    } else {
        return;
    }
    if (m_globalData == nullptr) return;
    if (GamesTab* tab = m_globalData->Tabs().GetTab(type)) {
        completion(tab);
        return;
    }
    KvGlobalData* data = m_globalData;
    OpenDocument(kind, [data, type, completion]() { completion(data->Tabs().GetTab(type)); });
}

void UserInterface::SetLanguage(int language, int fallback) {
    const int wanted = language != 0 ? language : fallback;
    const int old = Options::GetInt(kOptLanguage);
    if (language != old) m_languageMemory = old != 0 ? old : fallback;
    const int before = CurrentLanguage();
    if (TranslationTable* table = GetTranslationTable())
        table->SetLanguage(wanted, Options::GetText(kOptLanguageFile));
    const bool choiceChanged = (language == 0) != (old == 0);
    if (choiceChanged || CurrentLanguage() != before) {
        Options::SetInt(kOptLanguage, language == 0 ? 0 : CurrentLanguage());
        if (Options* options = Options::Get()) options->SaveChanged();
        RefreshTabs(before);
    }
}

// --- Player factories --------------------------------------------------------------------------

GamesArray* UserInterface::PlayerGames(int boardSize, bool load) {
    if (Options::GetInt(kOptPlayerUsesLibrary) == 0 || m_globalData == nullptr) return nullptr;
    if (boardSize == 9) {
        GamesArray& games = m_globalData->Games();
        if (load && games.Count() == 0) (void)LoadPlayerGames(9);
        return &games;
    }
    if (boardSize < 13) return nullptr;
    GamesTab* library = m_globalData->Tabs().GetTab(GamesTab::kLibrary);
    if (library == nullptr) return nullptr;
    if (load && library->Games().Count() == 0) (void)library->LoadGames(false);
    return &library->Games();
}

void UserInterface::AddPlayerFactory(std::unique_ptr<PlayerFactory> factory) {
    if (factory != nullptr) m_factories.push_back(std::move(factory));
}

Player* UserInterface::CreatePlayer(GoBoard& board, GameContest* contest, int colour, int type,
                                    const String8& name, int extra) {
    for (auto& factory : m_factories) {
        if (Player* player = factory->CreatePlayer(board, contest, colour, type, name, extra))
            return player;
    }
    return nullptr;
}

bool UserInterface::PlayerName(int type, String8& out, bool onlyAvailable) {
    for (auto& factory : m_factories) {
        if (onlyAvailable && !factory->IsTypeAvailable(type)) continue;
        if (factory->PlayerName(type, out)) return true;
    }
    return false;
}

int UserInterface::PlayerTypeOfName(const String8& name) {
    for (auto& factory : m_factories) {
        int type = 0;
        if (factory->PlayerTypeOfName(name, type)) return type;
    }
    return 0;
}

// --- Messages ---------------------------------------------------------------------------------

void UserInterface::AnswerMessage(const AlertRecord& message, int answer) {
    ApplyMessageAnswer(this, message, answer, /*resignOnOk=*/true);
}
