// Commands over whole games.
#include "commands/WholeGameCmds.h"

#include "foundation/AlertQueue.h"
#include "foundation/UIServices.h"
#include "game/GameChangeScope.h"
#include "game/GamesArray.h"
#include "tabs/GameTabs.h"
#include "tabs/GamesTab.h"
#include "tabs/KvGlobalData.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kPlayingColour = 246;  // the colour stored with a game in play

}  // namespace

bool DeletePropsCmd::Perform() {
    if (m_property == prop::size || m_property == prop::fileID || m_property == kPlayingColour)
        return false;
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    UIHooksNotifyScope notify;
    Node* back = record.CurrentNode();
    const bool interactive = record.IsInteractive();
    record.SetInteractive(false);
    tab->GoToNode(nullptr);
    bool deleted = false;
    for (ListOf<Node>::Iterator it(m_nodes); it; ++it) {
        Node* node = *it;
        if (node == nullptr || !Node::Has(node, PropID(m_property))) continue;
        GameChangeScope scope(Node::Root(node));
        deleted |= Node::DeleteProp(node, PropID(m_property));
    }
    tab->GoToNode(back);
    record.SetInteractive(interactive);
    if (interactive) record.AfterMove(true);
    if (deleted) tab->SetModified(true);
    return true;
}

bool RestoreProGameCmd::Perform() {
    GamesTab* tab = Tab();
    if (m_root == nullptr) return false;
    Node* current = tab->Contest().CurrentNode();
    String8 path;
    const bool inGame = current != nullptr && Node::Root(current) == m_root;
    if (inGame) Node::PathText(current, path);
    // Every tab leaves the game's own nodes before they go.
    GamesTab::ForEachTab([&](GamesTab& other) {
        Node* shown = other.Contest().CurrentNode();
        if (shown != nullptr && Node::Root(shown) == m_root) other.GoToNode(&other == tab ? nullptr : m_root);
    });
    if (Ui() != nullptr) Ui()->TreeChanged(m_root);
    {
        GameChangeScope scope(m_root);
        Node::DeleteUserNodes(m_root);
        Node::DeleteProp(m_root, prop::check);
        tab->NoteEdit();
        for (Node* n = m_root; n != nullptr; n = Node::NextInSubtree(n, m_root))
            Node::DeleteUserProps(n);
    }
    if (tab->Contest().Games() != nullptr) tab->Contest().Games()->ReplaceNodesOfTree(m_root);
    tab->GoToNode(inGame ? Node::FromPathText(m_root, path) : current);
    tab->SetModified(true);
    return true;
}

bool RemoveGameInfoCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    GamesArray* games = record.Games();
    if (games == nullptr) return false;
    const bool interactive = record.IsInteractive();
    record.SetInteractive(false);
    tab->GoToNode(nullptr);
    for (int i = 0; i < games->Count(); ++i) {
        Node* root = games->RootAt(i);
        if (root == nullptr) continue;
        // Other tabs showing the game go to its root, which stays.
        GamesTab::ForEachTab([&](GamesTab& other) {
            Node* shown = other.Contest().CurrentNode();
            if (&other != tab && shown != nullptr && Node::Root(shown) == root) other.GoToNode(root);
        });
        GameChangeScope scope(root);
        String8 result, winner;
        if (Node::GetText(root, prop::result, result) &&
            (result.StartsWith("W+", true) || result.StartsWith("B+", true)))
            result.SubString(0, 1, winner);
        Node::DeleteProp(root, prop::info);
        if (!winner.IsEmpty()) Node::SetText(root, prop::result, winner);
        Node::ClearCollectionInTree(root);
        if (Ui() != nullptr) Ui()->TreeChanged(root);
        games->ReplaceNodesOfTree(root);
        Node* last = root;
        for (int k = 0; k < 99 && Node::FirstChild(last) != nullptr; ++k) last = Node::FirstChild(last);
        Node::DeleteChildren(last);
        Node::UpdateMoveCount(root);
    }
    record.SetInteractive(interactive);
    if (interactive) record.AfterMove(true);
    tab->SetModified(true);
    return true;
}

bool AddProblemCmd::Perform() {
    GamesTab* tab = Tab();
    GameContest& record = tab->Contest();
    Node* current = record.CurrentNode();
    if (m_mark && current != nullptr) {
        GameChangeScope scope(Node::Root(current));
        Node::Add(current, Property::Create(m_hotspot ? prop::hotSpot : prop::check, 0));
        tab->SetModified(true);
    }
    if (m_newGame) record.NewGame(tab->Board().param, true);
    return true;
}

bool GoToMatchingGamesCmd::Perform() {
    UserInterface* ui = Ui();
    KvGlobalData* data = ui != nullptr ? ui->GlobalData() : nullptr;
    GamesTab* matching = data != nullptr ? data->Tabs().GetTab(GamesTab::kMatching) : nullptr;
    ListOf<Node> games;
    if (matching != nullptr)
        for (int i = 0; i < matching->Games().Count(); ++i)
            games.Append(matching->Games().RootAt(i));
    if (ui != nullptr) ui->ShowMatchingGames(games);
    return true;
}

bool NewFileCmd::Perform() {
    PostAlertMessage(String8("NewFileCmd::Perform: Not Yet Implemented"), 1, true);
    return false;
}
