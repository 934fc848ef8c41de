// The command base: construction, the shared after-perform step, and the two-command sequence.
#include "tabs/Command.h"

#include "game/GameContest.h"
#include "game/GamesArray.h"
#include "tabs/FileStore.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"

Command::Command(GamesTab* tab, uint32_t flags)
    : m_ui(tab != nullptr ? tab->Ui() : UserInterface::Global()), m_tab(tab), m_flags(flags) {}

bool Command::GoToFoundNode(Node* found) {
    if (found == nullptr) {
        if (Ui() != nullptr) Ui()->PlaySound(0, 0);
        return false;
    }
    m_tab->GoToNode(found);
    m_tab->SyncAfterMove();
    return true;
}

String8 Command::Name() {
    String8 name;
    GetName(name);
    return name;
}

void Command::AfterPerform() {
    if (FileStore* store = FileStore::Get()) {
        Node* root = nullptr;
        if (store->TakePendingNode(root)) {
            if (root != nullptr) {
                // One game changed: its rows show the game information again, once.
                if (Node* changed = Node::LastChanged(root)) {
                    NotifyGameInfoChanged(changed);
                    Node::ClearLastChanged(root);
                }
            } else {
                NotifyAllGamesChanged();
                if (m_tab != nullptr) {
                    GamesArray* games = m_tab->Contest().Games();
                    for (int i = 0; games != nullptr && i < games->Count(); ++i)
                        Node::ClearLastChanged(games->Item(i));
                }
            }
        }
    }
    if (m_tab != nullptr) m_tab->Contest().UpdateView();
    if (m_ui != nullptr) m_ui->RefreshTab(m_tab, 0);
}

Command2::Command2(std::unique_ptr<Command>& first, std::unique_ptr<Command>& second)
    : Command(first->Tab(), first->Flags() | second->Flags()),
      m_first(first.release()),
      m_second(second.release()) {}

Command2::~Command2() {
    delete m_second;
    delete m_first;
}

bool Command2::Perform() {
    if (!m_first->Ui()->Perform(m_first, m_first->Flags())) return false;
    return m_second->Ui()->Perform(m_second, m_second->Flags());
}

bool Command2::IsEnabled() {
    return m_first->Ui()->IsEnabled(m_first) && m_second->Ui()->IsEnabled(m_second);
}

bool Command2::IsChecked() {
    return m_first->Ui()->IsChecked(m_first) && m_second->Ui()->IsChecked(m_second);
}

void Command2::GetName(String8& name) {
    String8 joined = m_first->Name();
    joined << " & ";
    joined << m_second->Name();
    name = joined;
}
