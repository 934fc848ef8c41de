#include "commands/CheckTranslateTextCmd.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <string>

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/GameChangeScope.h"
#include "game/GamesNodeIterator.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/PropertyIds.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kEnglish = 9;
// The standard problem texts: from the first phrase up to this id or the first id without an
// English text.
constexpr int kLastStandardText = 3799;

// Calls visit on every node of the listed games once, from the first listed game's root in
// pre-order, each game's edits inside its own change bracket.
void ForEachListedNode(GamesTab* tab, const std::function<void(Node*)>& visit) {
    GamesArray& games = tab->Games();
    if (games.PassCount() == 0) return;
    Node* start = Node::Root(games.Item(0));
    GamesNodeIterator walk(&games, 0, start, 4, true, false);
    for (Node* node = start; node != nullptr;) {
        Node* root = Node::Root(node);
        GameChangeScope scope(root);
        // The walk stays in this game until it reaches the next game's root.
        while (node != nullptr && Node::Root(node) == root) {
            visit(node);
            node = walk.Next();
            if (node == start) node = nullptr;
        }
    }
}

}  // namespace

bool CheckTranslateTextCmd::IsStandardText(const String8& comment) {
    std::string text;
    const char* s = comment.Text();
    for (int i = 0; i < comment.Length(); ++i) {
        text += s[i];
        if (s[i] == '^' && i + 1 < comment.Length() && std::isalpha(static_cast<unsigned char>(s[i + 1])) &&
            static_cast<unsigned char>(s[i + 1]) < 0x80)
            ++i;
    }
    TranslationTable* table = GetTranslationTable();
    if (table == nullptr) return false;
    for (int id = kStrPhraseToPlay; id <= kLastStandardText; ++id) {
        if (!table->HasText(id, kEnglish)) break;
        const String8& standard = table->Get(id, kEnglish);
        if (size_t(standard.Length()) == text.size() &&
            std::memcmp(standard.Text(), text.data(), text.size()) == 0)
            return true;
    }
    return false;
}

bool CheckTranslateTextCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    ForEachListedNode(tab, [](Node* node) {
        Node::DeleteProp(node, prop::hotSpot);
        Node::DeleteProp(node, prop::round);
    });
    ForEachListedNode(tab, [](Node* node) {
        String8 comment;
        if (Node::GetText(node, prop::comment, comment)) {
            if (IsStandardText(comment)) return;
            Node::Add(node, Property::Create(prop::hotSpot, 0));
            Node* root = Node::Root(node);
            String8 count;
            (void)Node::GetText(root, prop::round, count);
            String8 more;
            more.AppendInt(count.ParseInt() + 1);
            Node::SetText(root, prop::round, more);
        } else if (Node::IsRoot(node)) {
            Node::Add(node, new MultipleProperty(prop::hotSpot, false, 2));
        }
    });
    tab->SetModified(true);
    return true;
}
