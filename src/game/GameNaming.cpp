// Unique names for new games: the date followed by a letter suffix no other game uses.
#include <algorithm>
#include <string>
#include <unordered_map>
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

// The suffixes taken of one base (letter case folded), and the first that may still be free.
struct TakenSuffixes {
    std::vector<bool> taken;  // by suffix number; grown as numbers are marked
    int next = 1;

    void Mark(int n) {
        if (n <= 0) return;  // no candidate: an empty suffix or none
        if (size_t(n) >= taken.size()) taken.resize(size_t(n) + 1, false);
        taken[size_t(n)] = true;
    }
    bool IsTaken(int n) const { return size_t(n) < taken.size() && taken[size_t(n)]; }
};

// The bases of the games to name, by their text with letter case folded, and the lengths
// those texts have: a name or file name is looked up only at the places a base can end.
struct NameBases {
    std::unordered_map<std::string, TakenSuffixes> byKey;
    std::vector<int> lengths;  // each length of a key once

    static std::string Key(const char* text, int length) {
        std::string key(text, size_t(length));
        for (char& ch : key) ch = Fold(ch);
        return key;
    }
    void Add(const String8& base) {
        if (byKey.try_emplace(Key(base.Text(), base.Length())).second &&
            std::find(lengths.begin(), lengths.end(), base.Length()) == lengths.end())
            lengths.push_back(base.Length());
    }
    // Marks the suffix text[suffixFrom, suffixTo) for the base of length length before it,
    // when that is a base.
    void MarkAt(const char* text, int suffixFrom, int suffixTo, int length) {
        if (length > suffixFrom) return;
        const auto it = byKey.find(Key(text + suffixFrom - length, length));
        if (it != byKey.end()) it->second.Mark(SuffixNumber(text, suffixFrom, suffixTo));
    }
    // Marks each suffix (the last one to four letters before end) that follows a base in
    // text: a base that is all of text before it (wholeName, a GN), else one of any of the
    // lengths ending there (a file name).
    void MarkSuffixesBefore(const char* text, int end, bool wholeName) {
        for (int k = 1; k <= 4 && end - k >= 0 && IsLetter(text[end - k]); ++k) {
            if (wholeName) {
                if (std::find(lengths.begin(), lengths.end(), end - k) != lengths.end())
                    MarkAt(text, end - k, end, end - k);
            } else {
                for (const int length : lengths) MarkAt(text, end - k, end, length);
            }
        }
    }
    // Marks the suffixes the game of root names for any base: its GN equal to base + suffix,
    // or a file name that holds base + suffix followed by '.'.
    void MarkTakenSuffixes(Node* root) {
        if (root == nullptr) return;
        String8 text;
        if (Node::GetText(root, prop::gameName, text))
            MarkSuffixesBefore(text.Text(), text.Length(), true);
        text.Clear();
        if (!Node::GetText(root, prop::fileName, text)) return;
        // Each '.' ends a suffix (of letters, so no '.' lies between) after a base anywhere.
        for (int dot = 1; dot < text.Length(); ++dot)
            if (text[dot] == '.') MarkSuffixesBefore(text.Text(), dot, false);
    }

    static bool IsLetter(char ch) {
        const char folded = Fold(ch);
        return folded >= 'a' && folded <= 'z';
    }
};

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
    // The bases of the games without GN first; then every game of the array and every root is
    // looked at once, for the suffixes it takes of any of them, so that naming takes time
    // linear in the games, however many dates they have.
    NameBases bases;
    String8 base;
    String8 name;
    for (Node* root : roots) {
        if (root == nullptr) continue;
        if (Node::GetText(root, prop::gameName, name) && !name.IsEmpty()) continue;
        NameBase(root, base);
        bases.Add(base);
    }
    if (bases.byKey.empty()) return;
    if (games != nullptr)
        for (int i = 0; i < games->Count(); ++i) bases.MarkTakenSuffixes(games->RootAt(i));
    for (Node* root : roots) bases.MarkTakenSuffixes(root);
    String8 suffix;
    for (Node* root : roots) {
        if (root == nullptr) continue;
        if (Node::GetText(root, prop::gameName, name) && !name.IsEmpty()) continue;
        NameBase(root, base);
        TakenSuffixes& s = bases.byKey[NameBases::Key(base.Text(), base.Length())];
        while (s.next < kMaxSuffix && s.IsTaken(s.next)) ++s.next;
        if (s.next >= kMaxSuffix) {
            Node::SetText(root, prop::gameName, base);
            continue;
        }
        GameNameSuffix(s.next, suffix);
        base.Append(suffix);
        Node::SetText(root, prop::gameName, base);
        // The name given takes its suffix, and any other base's suffix it spells.
        bases.MarkSuffixesBefore(base.Text(), base.Length(), true);
    }
}
