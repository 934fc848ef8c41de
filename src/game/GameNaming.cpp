// Unique names for new games: the date followed by a letter suffix no other game uses.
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

// taken[n] is set for each suffix n that base + suffix names in the games: a GN equal to it,
// or a file name that contains it followed by '.'; letter case folded. One pass over the games.
std::vector<bool> TakenSuffixes(GamesArray* games, const String8& base) {
    std::vector<bool> taken(kMaxSuffix + 1, false);
    String8 text;
    for (int i = 0; i < games->Count(); ++i) {
        Node* root = games->RootAt(i);
        if (root == nullptr) continue;
        text.Clear();
        if (Node::GetText(root, prop::gameName, text) && BaseAt(text, text.Length(), 0, base))
            taken[size_t(SuffixNumber(text, base.Length(), text.Length()))] = true;
        text.Clear();
        if (!Node::GetText(root, prop::fileName, text)) continue;
        const int length = text.Length();
        for (int at = 0; at + base.Length() <= length; ++at) {
            if (!BaseAt(text, length, at, base)) continue;
            int end = at + base.Length();
            while (end < length && text[end] != '.') ++end;
            if (end < length) taken[size_t(SuffixNumber(text, at + base.Length(), end))] = true;
        }
    }
    taken[0] = false;  // names that are no candidate
    return taken;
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
    if (root == nullptr) return;
    String8 base;
    if (Node::GetText(root, prop::gameName, base) && !base.IsEmpty()) return;
    base.Clear();
    if (!Node::GetText(root, prop::date, base) || base.IsEmpty()) TodayDate(base);
    (void)base.MakeSafeFileName();
    const std::vector<bool> taken =
        games != nullptr ? TakenSuffixes(games, base) : std::vector<bool>(kMaxSuffix + 1, false);
    String8 suffix;
    for (int n = 1; n < kMaxSuffix; ++n) {
        if (!taken[size_t(n)]) {
            GameNameSuffix(n, suffix);
            String8 name(base);
            name.Append(suffix);
            Node::SetText(root, prop::gameName, name);
            return;
        }
    }
    Node::SetText(root, prop::gameName, base);
}
