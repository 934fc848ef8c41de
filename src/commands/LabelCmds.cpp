// Node names, labels, move marks at a stone and the game mode.
#include "commands/LabelCmds.h"

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "commands/CommandIds.h"
#include "commands/GoToMoveCmd.h"
#include "commands/MoveCmds.h"
#include "foundation/Options.h"
#include "foundation/TextBytes.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/MouseModes.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

void ErrorSound(UserInterface* ui) {
    if (ui != nullptr) ui->PlaySound(0, 0);
}

}  // namespace

bool NodeNameCmd::Perform() {
    Node* node = GamesTab::CurrentNodeOf(Tab());
    if (node == nullptr) return false;
    {
        GameChangeScope scope(Node::Root(node));
        if (m_name.IsEmpty()) Node::DeleteProp(node, prop::name);
        else Node::SetText(node, prop::name, m_name);
    }
    Tab()->SetModified(true);
    return true;
}

bool TextLabelCmd::Perform() {
    if (m_node == nullptr) return false;
    {
        GameChangeScope scope(Node::Root(m_node));
        auto* labels = dynamic_cast<TextListProperty*>(Node::Get(m_node, prop::label));
        if (labels == nullptr && !m_text.IsEmpty()) {
            labels = new TextListProperty(prop::label, false);
            Node::Add(m_node, labels);
            labels = dynamic_cast<TextListProperty*>(Node::Get(m_node, prop::label));
        }
        if (labels != nullptr) {
            if (!m_text.IsEmpty()) {
                labels->SetText(m_point, m_text);
            } else {
                labels->RemoveKey(m_point);
                if (labels->Count() == 0) {
                    Node::RemoveProp(m_node, labels);
                    labels = nullptr;
                }
            }
        }
        if (labels != nullptr && labels->Count() == 1) {
            const bool letter = m_text.Length() == 1 && textbytes::IsLetter(m_text.Text()[0]);
            Options::SetInt(kOptMarkLabelStart, letter ? m_text.Text()[0] : 0);
        }
    }
    if (Tab() != nullptr) Tab()->SetModified(true);
    return true;
}

int LabelAsNumberCmd::StoneMoveNumber() {
    Node* found = GoToMoveCmd::FindNode(Tab(), m_point, true);
    return found != nullptr ? Node::MoveNumber(found, true, true) : 0;
}

bool LabelAsNumberCmd::Perform() {
    const int number = StoneMoveNumber();
    if (number == 0) return false;
    String8 text;
    text.AppendInt(number);
    TextLabelCmd label(Tab(), 0, m_point, text, GamesTab::CurrentNodeOf(Tab()));
    return Ui() != nullptr ? Ui()->Perform(&label, label.Flags()) : label.Perform();
}

bool MarkMoveCmd::Perform() {
    GamesTab* tab = Tab();
    if (GamesTab::CurrentNodeOf(tab) == nullptr) return false;
    Node* node = GoToMoveCmd::FindNode(tab, m_point, false);
    if (node == nullptr) {
        GameContest& record = tab->Contest();
        const int colour = record.ToPlay();
        if (!IsOnBoard(m_point, tab->Board().size) || !tab->Board().IsLegal(m_point, colour)) {
            ErrorSound(Ui());
            return false;
        }
        Node* before = record.CurrentNode();
        {
            GameChangeScope scope(Node::Root(before));
            node = record.AddMove(CodedMove(m_point, colour), false, nullptr, nullptr);
        }
        if (node == nullptr) {
            ErrorSound(Ui());
            return false;
        }
        tab->GoToNode(node);
        tab->SyncAfterMove();
    }
    const PropID id = m_bad ? prop::badMove : prop::goodMove;
    bool added = false;
    {
        GameChangeScope scope(Node::Root(node));
        if (Node::HasProp(node, id) && Node::GetInt(node, id) == 1) {
            Node::DeleteProp(node, id);
        } else {
            Node::Add(node, new MultipleProperty(id, false, 1));
            added = true;
        }
    }
    tab->SetModified(true);
    Command::AfterPerform();
    String8 shown;
    if (added && !tab->Contest().View().LabelTextAt(m_point, shown))
        tab->Contest().View().SetLabel(m_point, String8(m_bad ? "?" : "!"));
    return true;
}

int MarkStonesCmd::MarkProperty() {
    const int mode = Tab()->MarkupMode();
    if (mode != 5) return PropertyOfMouseMode(mode);
    const bool stone = IsOnBoard(m_point, Tab()->Board().size) &&
                       (Tab()->Board().color[m_point] & 3) != 0;
    return stone ? prop::triangle : prop::cross;
}

int EditLabelCmd::MarkProperty() { return prop::label; }

bool MarkStonesCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr || tab->Contest().CurrentNode() == nullptr ||
        !IsOnBoard(m_point, tab->Board().size)) {
        return false;
    }
    const int property = MarkProperty();
    if (property == 0) return false;
    MarkPointCmd judge(tab, 0, m_point, m_point, false, false, false, false, property);
    MarkPointCmd mark(tab, 0, m_point, m_point, judge.AddsMark(), false, false, false, property);
    UserInterface* ui = Ui();
    return ui != nullptr && ui->Perform(&mark, mark.Flags());
}

bool ToggleReplayCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    tab->SetGameMode(tab->Contest().GameMode() == 1 ? 2 : 1);
    return true;
}

bool GameModeCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    if (m_mode == tab->GameMode() && m_mode != 1 && m_mode != 2) tab->RestoreGameMode();
    else tab->SetGameMode(m_mode);
    return true;
}

bool GameModeCmd::IsChecked() { return Tab() != nullptr && Tab()->GameMode() == m_mode; }

std::unique_ptr<Command> CreateLabelCommand(int id, GamesTab* tab) {
    switch (id) {
        case 4328: return std::make_unique<LabelAsNumberCmd>(tab, 0x80, ContextPoint());
        case 4198:
        case 4222: return std::make_unique<MarkStonesCmd>(tab, 0x00, ContextPoint());
        case 4227: return std::make_unique<EditLabelCmd>(tab, 0x00, ContextPoint());
        case 4220: return std::make_unique<MarkMoveCmd>(tab, 0x00, ContextPoint(), false);
        case 4221: return std::make_unique<MarkMoveCmd>(tab, 0x00, ContextPoint(), true);
        case 4428: return std::make_unique<ToggleReplayCmd>(tab, 0x00);
        case 4430: return std::make_unique<GameModeCmd>(tab, 0x40, 0);
        case 3464: case 4431: return std::make_unique<GameModeCmd>(tab, 0x40, 1);
        case 3465: case 4432: return std::make_unique<GameModeCmd>(tab, 0x40, 2);
        case 4307: case 4312: case 4433: return std::make_unique<GameModeCmd>(tab, 0x40, 4);
        case 4047: case 4427: return std::make_unique<GameModeCmd>(tab, 0x40, 5);
        // Mode 6 is entered by these two ids only.
        case 3210: case 4425: return std::make_unique<GameModeCmd>(tab, 0x40, 6);
        default: return nullptr;
    }
}
