#include "commands/MarkLongestMovesCmd.h"

#include <cstdint>

#include "foundation/AlertQueue.h"
#include "foundation/StringIds.h"
#include "game/GameChangeScope.h"
#include "game/TimeRecord.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"

bool MarkLongestMovesCmd::MarkLongestMove(Node* root) {
    Node* longest = nullptr;
    int64_t most = 0;
    for (Node* node = Node::FirstChild(root); node != nullptr; node = Node::FirstChild(node)) {
        if (!Node::IsMove(node) || Node::HasProp(node, prop::hotSpot)) continue;
        const int mover = Node::MoveColor(node);
        if (mover != 1 && mover != 2) continue;
        ColourPair before = TimeLeftOfNode(Node::Parent(node));
        ColourPair after = TimeLeftOfNode(node);
        // A side without a clock has no time spent; the difference is taken wide, so no
        // recorded value can overflow it.
        if (before[mover] == KvTimeRecord::kNoClock || after[mover] == KvTimeRecord::kNoClock)
            continue;
        const int64_t spent = int64_t(before[mover]) - int64_t(after[mover]);
        if (spent > most) {
            most = spent;
            longest = node;
        }
    }
    if (longest == nullptr) return false;
    Node::Add(longest, Property::Create(prop::hotSpot, 0));
    return true;
}

bool MarkLongestMovesCmd::Perform() {
    GamesTab* tab = Tab();
    Node* current = tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    if (current == nullptr) return false;
    const int count = m_count;
    Node* root = Node::Root(current);
    bool changed = false;
    int marked = 0;
    {
        GameChangeScope scope(root);
        for (Node* node = current; node != nullptr; node = Node::FirstChild(node))
            changed = Node::DeleteProp(node, prop::check) || changed;
        while (marked < count && MarkLongestMove(root)) ++marked;
    }
    if (changed || marked > 0) tab->SetModified(true);
    String8 text;
    text.AppendInt(count);
    const bool all = marked >= count;
    PostAlertText(all ? kStrLongestMovesMarked : kStrLongestMovesTooFew, text,
                  all ? kAlertInformational : kAlertCritical, false);
    return all;
}
