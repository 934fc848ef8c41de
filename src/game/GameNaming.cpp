// Unique names for new games: the date followed by a letter suffix no other game uses.
#include <map>
#include <string>
#include <vector>

#include "foundation/TimeHelpers.h"
#include "game/GameContest.h"
#include "game/GamesArray.h"
#include "tree/Node.h"

namespace {

constexpr int kMaxSuffix = 99999;  // the bare date is taken once every suffix below is

char Fold(char ch) {
    return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch;
}

// The number of the suffix text[from, to) (letters, case folded, in bijective base 26); 0 when
// it is empty, holds another character or lies beyond kMaxSuffix.
int SuffixNumber(const char* text, int from, int to) {
    if (from >= to || to - from > 4) return 0;
    int n = 0;
    for (int i = from; i < to; ++i) {
        const char ch = Fold(text[i]);
        if (ch < 'a' || ch > 'z') return 0;
        n = n * 26 + (ch - 'a' + 1);
    }
    return n < kMaxSuffix ? n : 0;
}

// Whether text holds base at at, letter case folded.
bool BaseAt(const char* text, int length, int at, const String8& base) {
    if (at + base.Length() > length) return false;
    for (int i = 0; i < base.Length(); ++i)
        if (Fold(text[at + i]) != Fold(base[i])) return false;
    return true;
}

// Sets taken[n] for each suffix n that base + suffix names in the game of root: its GN equal to
// it, or a file name that contains it followed by '.'; letter case folded.
void MarkTakenSuffixes(Node* root, const String8& base, std::vector<bool>& taken) {
    if (root == nullptr) return;
    String8 text;
    if (Node::GetText(root, prop::gameName, text) && BaseAt(text, text.Length(), 0, base))
        taken[size_t(SuffixNumber(text, base.Length(), text.Length()))] = true;
    text.Clear();
    if (!Node::GetText(root, prop::fileName, text)) return;
    const int length = text.Length();
    for (int at = 0; at + base.Length() <= length; ++at) {
        if (!BaseAt(text, length, at, base)) continue;
        int end = at + base.Length();
        while (end < length && text[end] != '.') ++end;
        if (end < length) taken[size_t(SuffixNumber(text, at + base.Length(), end))] = true;
    }
}

// The base of the name of a game without GN: its DT, else today, made safe for file names.
void NameBase(Node* root, String8& base) {
    base.Clear();
    if (!Node::GetText(root, prop::date, base) || base.IsEmpty()) TodayDate(base);
    (void)base.MakeSafeFileName();
}

}  // namespace

void GameNameSuffix(int n, String8& out) {
    char letters[8];
    int count = 0;
    while (n > 0 && count < 8) {
        --n;
        letters[count++] = char('a' + n % 26);
        n /= 26;
    }
    out.Clear();
    while (count > 0) {
        const char letter[2] = {letters[--count], '\0'};
        out.Append(letter);
    }
}

void AssignUniqueGameName(GamesArray* games, Node* root) {
    AssignUniqueGameNames(games, {root});
}

void AssignUniqueGameNames(GamesArray* games, const std::vector<Node*>& roots) {
    // Per base (letter case folded): the suffixes taken in the array and by the roots, and the
    // first suffix that may still be free. Each base is looked up in the array once.
    struct Suffixes {
        std::vector<bool> taken;
        int next = 1;
    };
    std::map<std::string, Suffixes> bases;
    String8 base;
    String8 suffix;
    for (Node* root : roots) {
        if (root == nullptr) continue;
        String8 name;
        if (Node::GetText(root, prop::gameName, name) && !name.IsEmpty()) continue;
        NameBase(root, base);
        std::string key(base.Text(), size_t(base.Length()));
        for (char& ch : key) ch = Fold(ch);
        auto [entry, added] = bases.try_emplace(key);
        Suffixes& s = entry->second;
        if (added) {
            s.taken.assign(kMaxSuffix + 1, false);
            if (games != nullptr)
                for (int i = 0; i < games->Count(); ++i)
                    MarkTakenSuffixes(games->RootAt(i), base, s.taken);
            for (Node* other : roots) MarkTakenSuffixes(other, base, s.taken);
            s.taken[0] = false;  // names that are no candidate
        }
        while (s.next < kMaxSuffix && s.taken[size_t(s.next)]) ++s.next;
        if (s.next >= kMaxSuffix) {
            Node::SetText(root, prop::gameName, base);
            continue;
        }
        s.taken[size_t(s.next)] = true;
        GameNameSuffix(s.next, suffix);
        base.Append(suffix);
        Node::SetText(root, prop::gameName, base);
    }
}
