// Games array: looking games up, the roots and tags of all games, busy games, pattern letters.
#include <cstring>

#include "game/GamesArray.h"
#include "game/GamesArrayObserver.h"
#include "tree/Node.h"
#include "tree/Property.h"

int GamesArray::IndexOf(Node* node, bool allGames, int hint) const {
    if (node == nullptr) return -1;
    const int end = allGames ? m_count : m_passCount;
    Node* const root = Node::Root(node);
    if (hint >= 0 && hint < end &&
        (m_items[hint] == node || Node::Root(m_items[hint]) == root)) {
        return hint;
    }
    for (int i = 0; i < end; ++i)
        if (m_items[i] == node) return i;
    for (int i = 0; i < end; ++i)
        if (Node::Root(m_items[i]) == root) return i;
    return -1;
}

int GamesArray::IndexOfGameName(const String8& name) const {
    String8 text;
    for (int i = 0; i < m_count; ++i) {
        if (!Node::GetText(RootAt(i), prop::gameName, text)) continue;
        if (text.Length() == name.Length() &&
            std::memcmp(text.Text(), name.Text(), size_t(name.Length())) == 0) {
            return i;
        }
    }
    return -1;
}

void GamesArray::RootList(List& roots) const {
    roots.Clear();
    for (int i = 0; i < m_count; ++i) roots.Append(ListOf<Node>::ToValue(RootAt(i)));
}

bool GamesArray::IsGameBusy(int index) const {
    for (ListOf<GamesArrayObserver>::Iterator it(m_observers); it; ++it)
        if ((*it)->IsGameBusy(index)) return true;
    return false;
}

bool GamesArray::IsGameSelected(int index) const {
    for (ListOf<GamesArrayObserver>::Iterator it(m_observers); it; ++it)
        if ((*it)->IsGameSelected(index)) return true;
    return false;
}

int GamesArray::BusyGameCount() const {
    int busy = 0;
    for (int i = 0; i < m_count; ++i) busy += IsGameBusy(i);
    return busy;
}

namespace {

bool IsTagSeparator(char c) {
    return c == '\t' || c == '\v' || c == '\f' || c == ' ' || c == '+' || c == ',' || c == ';';
}

}  // namespace

void GamesArray::CollectTagIds(List& ids) const {
    ids.Clear();
    String8 text;
    for (int i = 0; i < m_count; ++i) {
        if (!Node::GetText(RootAt(i), prop::tags, text)) continue;
        int runStart = 0;
        for (int pos = 0; pos < text.Length(); ++pos) {
            const char c = text[pos];
            if (IsTagSeparator(c)) {
                runStart = pos + 1;
            } else if (c == ':' && pos > runStart) {
                String8 name;
                name.AppendBytes(text.Text() + runStart, pos + 1 - runStart);
                // Once all tag slots are taken a new name gets no id (0): not a tag.
                const PropID id = Property::TagId(name);
                if (id != prop::none && !ids.Contains(id)) ids.Append(id);
            }
        }
    }
}

char GamesArray::PatternLetter(int point) const {
    return m_letters[point >= 0 && point < kLetterSlots ? point : 0];
}

void GamesArray::SetPatternLetters(const List& points) {
    ClearPatternLetters();
    char letter = 'A';
    for (ListIterator it(points); it; ++it) {
        const int64_t point = *it;
        if (point == 0) {
            m_letters[0] = '*';
        } else if (point > 0 && point < kLetterSlots) {
            m_letters[point] = letter;
            if (letter < 'Z') ++letter;
        }
    }
}

void GamesArray::ClearPatternLetters() {
    std::memset(m_letters, 0, sizeof m_letters);
}
