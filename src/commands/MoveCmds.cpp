// Playing a move at a point and marking points.
#include "commands/MoveCmds.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/GoBoard.h"
#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "game/GameChangeScope.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"
#include "tree/Node.h"
#include "foundation/Assertion.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kSoundError = 0;

// The markup properties this command edits: SL, MA, TR, SQ, RG, CR and DD.
bool IsPointMarkup(int property) {
    return (property >= 52 && property <= 57) || property == 58;
}

// The territory marks it edits point by point: TB, TW, TY, TZ, KB, KW, TX, TH, TC, TP (dead
// stones, DS, are not edited here yet).
bool IsTerritoryMark(int property) {
    return property >= 38 && property <= 48 && property != 42;
}

// Takes points off the list property id of node; an emptied list goes.
void RemovePoints(Node* node, PropID id, const List& points) {
    List held;
    if (!Node::GetList(node, id, held) || !held.RemoveAll(points)) return;
    if (held.Length() == 0) Node::DeleteProp(node, id);
    else Node::SetList(node, id, held);
}

// A point off the board of the tab (or no point at all) is refused with the error sound.
bool RefusesPoint(GamesTab* tab, UserInterface* ui, int point) {
    if (tab != nullptr && IsOnBoard(point, tab->Board().size)) return false;
    if (ui != nullptr) ui->PlaySound(kSoundError, 0);
    return true;
}

}  // namespace

bool MarkPointCmd::MarkDeadStones(Node* node) {
    GamesTab* tab = Tab();
    GoBoard& board = tab->Board();
    GameChangeScope scope(Node::Root(node));
    Options::SetInt(kOptShowTerritory, 1);
    Options::SetInt(kOptShowProperties, 1);
    // A click in a region of neutral, unsettled or ko marks only clears that region.
    bool cleared = false;
    for (int id = 40; id <= 48; ++id) {
        PointSet marks;
        if (!Node::GetPointSet(node, PropID(id), marks) || !marks.Contains(m_point)) continue;
        PointSet part;
        marks.ExtractConnected(m_point, board.size, part);
        if (marks.IsEmpty()) Node::DeleteProp(node, PropID(id));
        else Node::SetPointSet(node, PropID(id), marks);
        cleared = true;
    }
    // Re-scoring follows a change of dead stones; a region the user gives to a side is kept as
    // given (scoring it again would hand it straight back to the side enclosing it).
    bool rescore = true;
    if (!cleared && !board.HoldsStone(m_point)) {
        // An empty point: the region around it goes to the side enclosing it, and a second
        // click moves it to the other side.
        rescore = false;
        PointSet region;
        const int owner = tab->Contest().TerritoryRegionAt(m_point, true, region);
        if (owner == 0) return false;
        List points;
        region.ForEach([&](int q) { points.Append(q); });
        PropID side = owner == Black ? prop::terrBlack : prop::terrWhite;
        List held;
        if (Node::GetList(node, side, held) && points.Length() > 0 &&
            held.Contains(int(points.Nth(0))))
            side = side == prop::terrBlack ? prop::terrWhite : prop::terrBlack;
        Node::GetList(node, side, held);
        held.UnionWith(points);
        Node::SetList(node, side, held);
        RemovePoints(node, side == prop::terrBlack ? prop::terrWhite : prop::terrBlack, points);
    } else if (!cleared) {
        const int colour = board.color[m_point] & 3;
        List stones;
        board.BlockStones(m_point, stones);
        // Scoring lists every dead stone in DS, a click the block's representative: the block
        // is dead when any of its stones is listed, and comes back alive with all of them.
        List dead;
        Node::GetList(node, prop::deadStone, dead);
        const bool nowDead = !dead.RemoveAll(stones);
        if (nowDead) dead.Append(board.Anchor(m_point));
        if (dead.Length() == 0) Node::DeleteProp(node, prop::deadStone);
        else Node::SetList(node, prop::deadStone, dead);
        // The block's points go to the side that owns them now.
        const int owner = nowDead ? (colour ^ 3) : colour;
        const PropID side = owner == Black ? prop::terrBlack : prop::terrWhite;
        List held;
        Node::GetList(node, side, held);
        held.UnionWith(stones);
        Node::SetList(node, side, held);
        RemovePoints(node, owner == Black ? prop::terrWhite : prop::terrBlack, stones);
    }
    tab->SetModified(true);
    FinishEdit(rescore);
    return true;
}

void MarkPointCmd::FinishEdit(bool rescore) {
    GamesTab* tab = Tab();
    if (rescore) tab->Contest().ScorePosition(false, true);
    tab->StoreCountedScore();
}

bool MarkPointCmd::EditSetup(Node* node, int p) {
    GamesTab* tab = Tab();
    GameChangeScope scope(Node::Root(node));
    GoBoard& board = tab->Board();
    const int colour = p == prop::addBlack ? Black : White;
    const bool onStone = board.HoldsStone(m_point);
    const bool erase = onStone && ((board.color[m_point] & 3) == colour || !m_add);
    // Setup stones never go into a move node: a node of their own follows the move, before its
    // continuation.
    Node* edited = node;
    if (Node::IsMove(node)) {
        Node* child = Node::FirstChild(node);
        edited = child != nullptr ? Node::InsertAbove(child) : Node::AppendChild(node, false);
        if (edited == nullptr) return false;
    }
    List points;
    points.Append(m_point);
    List stones;
    Node::GetList(edited, PropID(p), stones);
    List empties;
    const bool hadEmpties = Node::GetList(edited, prop::addEmpty, empties);
    if (m_add) {
        stones.UnionWith(points);
        if (hadEmpties && empties.Remove(m_point)) {
            if (empties.Length() == 0) Node::DeleteProp(edited, prop::addEmpty);
            else Node::SetList(edited, prop::addEmpty, empties);
        }
    } else if (!stones.RemoveAll(points) && erase && !empties.Contains(m_point)) {
        // A stone set up earlier (or played) is taken off by AE here.
        empties.Append(m_point);
        Node::SetList(edited, prop::addEmpty, empties);
    }
    if (stones.Length() == 0) Node::DeleteProp(edited, PropID(p));
    else Node::SetList(edited, PropID(p), stones);
    RemovePoints(edited, p == prop::addBlack ? prop::addWhite : prop::addBlack, points);
    // The board replays the edited node (also when it is the one shown already).
    if (edited == node && Node::Parent(node) != nullptr) tab->GoToNode(Node::Parent(node));
    tab->GoToNode(edited);
    tab->SetModified(true);
    FinishEdit(false);
    return true;
}

void MarkPointCmd::RemoveOtherMarkups(Node* node, int kept, const List* points) {
    // One markup a point: the others go where this one was put.
    List at;
    if (points == nullptr) at.Append(m_point);
    const List& where = points != nullptr ? *points : at;
    for (int other = 52; other <= 57; ++other) {
        if (other == kept) continue;
        RemovePoints(node, PropID(other), where);
    }
}

void AppendRectanglePoints(int a, int b, List& out) {
    const int left = std::min(PointColumn(a), PointColumn(b));
    const int right = std::max(PointColumn(a), PointColumn(b));
    const int top = std::min(PointRow(a), PointRow(b));
    const int bottom = std::max(PointRow(a), PointRow(b));
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) out.Append(MakePoint(col, row));
}

// --- PlayMoveCmd ---------------------------------------------------------------------------------

bool PlayMoveCmd::Perform() {
    GamesTab* tab = Tab();
    // A pass and a move elsewhere (tenuki) have no board point.
    const bool noPoint = m_point == PassPoint || m_point == TenukiPoint;
    if (!noPoint && RefusesPoint(tab, Ui(), m_point)) return false;
    GameContest& record = tab->Contest();
    Node* start = record.CurrentNode();
    if (m_takeBack && start != nullptr && Node::Parent(start) != nullptr)
        tab->GoToNode(Node::Parent(start));
    const bool guessing = tab->GameMode() == GamesTab::kModeGuess || tab->IsSolving();
    Node* before = record.CurrentNode();
    // The moves that follow already: playing one of them only goes there, which is no edit.
    std::vector<Node*> following;
    for (Node* c = before != nullptr ? Node::FirstChild(before) : nullptr; c != nullptr;
         c = Node::NextSibling(c))
        following.push_back(c);
    bool played = false;
    // force skips the rules of ko and suicide, never the stone already on the point.
    if (noPoint || !tab->Board().HoldsStone(m_point)) {
        GameChangeScope scope(before != nullptr ? Node::Root(before) : nullptr);
        played = record.PlayUserMove(m_point, m_colour, m_force, guessing, m_checkLegal);
    }
    if (played) {
        if (Ui() != nullptr) {
            Ui()->PlaySound(m_point == PassPoint ? 4 : (m_checkLegal ? 2 : 1), 0);
        }
        if (tab->GameMode() == GamesTab::kModeGuess && start != nullptr &&
            !Node::HasProp(start, prop::guessDone)) {
            Options::SetInt(kOptGuessRight, Options::GetInt(kOptGuessRight) + 1);
            Node::Add(start, Property::Create(prop::guessDone, 0));
            Options::SetInt(kOptGuessCount, Options::GetInt(kOptGuessCount) + 1);
            Options::SetInt(kOptGuessTotal, Options::GetInt(kOptGuessTotal) +
                                                std::max(0, 10 - Options::GetInt(kOptGuessMinus)));
            Options::SetInt(kOptGuessMinus, 0);
            tab->NoteNavigation();
        }
        if (record.GameMode() == GamesTab::kModeScoring) tab->RestoreGameMode();
        Node* now = record.CurrentNode();
        if (now != before && std::find(following.begin(), following.end(), now) == following.end())
            tab->SetModified(true);
        tab->GoToNode(record.CurrentNode());
        tab->SyncAfterMove();
        tab->JudgeProblemMove(true);
        return true;
    }
    // Refused: the position stays where the command found it.
    if (record.CurrentNode() != start) tab->GoToNode(start);
    if (!noPoint && tab->Board().HoldsStone(m_point)) {
        MarkPointCmd judge(tab, 0, m_point, m_point, false, false, m_wholeBlock, false, 54);
        MarkPointCmd toggle(tab, 0, m_point, m_point, judge.AddsMark(), false, m_wholeBlock, false,
                            54);
        if (Ui() != nullptr) Ui()->Perform(&toggle, toggle.Flags());
        return true;
    }
    if (noPoint) return false;
    tab->SetAnswerFeedback(3);
    if (Ui() != nullptr) Ui()->PlaySound(kSoundError, 0);
    return false;
}

// --- MarkPointCmd --------------------------------------------------------------------------------

int MarkPointCmd::EditedProperty() {
    int p = m_property != 0 ? m_property : PropertyOfMouseMode(Tab()->MouseMode());
    if (p == 42) return m_alternate ? 44 : 43;
    if (!m_alternate) return p;
    if (p == 41) return 47;
    if (p == 57) return 48;
    if (p == 30 || p == 38) return p + 1;  // AB and TB become their white partners
    if (p == 31 || p == 39) return p - 1;
    return p;
}

bool MarkPointCmd::AddsMark() {
    const int p = EditedProperty();
    if (p == 0 || p == 59) return true;
    Node* node = Tab()->Contest().CurrentNode();
    if (node == nullptr || !IsOnBoard(m_point, Tab()->Board().size)) return true;
    if (p == 30 || p == 31) return (Tab()->Board().color[m_point] & 3) != p - 29;
    List points;
    if (!Node::GetList(node, PropID(p), points)) return true;
    return !points.Contains(m_point);
}

bool MarkPointCmd::ToggleLabel(int point) {
    Node* node = Tab()->Contest().CurrentNode();
    auto* labels = dynamic_cast<TextListProperty*>(Node::Get(node, prop::label));
    String8 text;
    if (labels != nullptr && labels->GetText(point, text)) {
        labels->RemoveKey(point);
        if (labels->Count() == 0) Node::DeleteProp(node, prop::label);
        return true;
    }
    int c = Options::GetInt(kOptMarkLabelStart);
    if (labels != nullptr) {
        int smallest = 0;
        for (int i = 0; i < labels->Count(); ++i) {
            const String8& label = labels->TextAt(i);
            const int ch = label.Length() == 1 ? label.Text()[0] : 0;
            if (((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) &&
                (smallest == 0 || ch < smallest))
                smallest = ch;
        }
        if (smallest != 0) c = smallest;
        const auto holds = [&](int letter) {
            return labels->ContainsText(String8(std::string(1, char(letter)).c_str()));
        };
        while (holds(c)) {
            // The letters run out at 'z' and the digits at '9': no label is stored twice.
            if (c == 'z' || c == '9') return false;
            c = (c >= '0' && c <= '9') ? c + 1 : NextLabelLetter(c);
        }
    } else {
        Node::Add(node, Property::Create(prop::label, 0));
        labels = dynamic_cast<TextListProperty*>(Node::Get(node, prop::label));
        if (labels == nullptr) return false;
    }
    labels->SetText(point, String8(std::string(1, char(c)).c_str()));
    return true;
}

bool MarkPointCmd::Perform() {
    GamesTab* tab = Tab();
    if (RefusesPoint(tab, Ui(), m_point)) return false;
    const int p = EditedProperty();
    Node* node = tab->Contest().CurrentNode();
    if (node == nullptr) return false;
    if (p == prop::label) {
        GameChangeScope scope(Node::Root(node));
        Options::SetInt(kOptShowProperties, 1);
        Options::SetInt(kOptShowLabels, 1);
        if (!ToggleLabel(m_point)) {
            if (Ui() != nullptr) Ui()->PlaySound(kSoundError, 0);
            return false;
        }
        if (Options::GetInt(kOptEnforceUniqueMarkups) != 0) RemoveOtherMarkups(node, 0);
        tab->SetModified(true);
        return true;
    }
    if (p == prop::addBlack || p == prop::addWhite) return EditSetup(node, p);
    if (p == prop::deadStone) return MarkDeadStones(node);
    const bool territory = IsTerritoryMark(p);
    if (!IsPointMarkup(p) && !territory) return false;
    if (m_rectangle && !IsOnBoard(m_point2, tab->Board().size)) return false;
    GameChangeScope scope(Node::Root(node));
    Options::SetInt(territory ? kOptShowTerritory : kOptShowMarks, 1);
    Options::SetInt(kOptShowProperties, 1);
    GoBoard& board = tab->Board();
    List points;
    if (m_wholeBlock && board.HoldsStone(m_point)) {
        board.BlockStones(m_point, points);
    } else if (m_rectangle) {
        AppendRectanglePoints(m_point, m_point2, points);
    } else {
        points.Append(m_point);
    }
    List marks;
    Node::GetList(node, PropID(p), marks);
    if (m_add) marks.UnionWith(points);
    else marks.RemoveAll(points);
    if (marks.Length() == 0) Node::DeleteProp(node, PropID(p));
    else Node::SetList(node, PropID(p), marks);
    if (p == 38 || p == 39) {
        // One owner a point: black or white territory, not both, and none of the other marks.
        RemovePoints(node, PropID(p == 38 ? 39 : 38), points);
        List clicked;
        clicked.Append(m_point);
        for (int other = 40; other <= 48; ++other) RemovePoints(node, PropID(other), clicked);
    } else if (territory && (p == 43 || p == 44)) {
        RemovePoints(node, PropID(p == 43 ? 44 : 43), points);
    }
    if (!territory && Options::GetInt(kOptEnforceUniqueMarkups) != 0)
        RemoveOtherMarkups(node, p, &points);
    tab->SetModified(true);
    FinishEdit(false);
    return true;
}
