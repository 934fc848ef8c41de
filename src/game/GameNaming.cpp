// Unique names for new games: the date followed by a letter suffix no other game uses.
#include <string>
#include <unordered_set>

#include "foundation/TimeHelpers.h"
#include "game/GameContest.h"
#include "game/GamesArray.h"
#include "tree/Node.h"

namespace {

constexpr int kMaxSuffix = 99999;  // the bare date is taken once every suffix below is

std::string Folded(const char* text) {
    std::string out(text);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return out;
}

bool AllLetters(const std::string& text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i)
        if (text[i] < 'a' || text[i] > 'z') return false;
    return from < to;
}

// The suffixes that base + suffix names in the games: a GN equal to it, or a file name that
// contains it followed by '.'. All texts letter case folded.
std::unordered_set<std::string> TakenSuffixes(GamesArray* games, const std::string& base) {
    std::unordered_set<std::string> taken;
    String8 text;
    for (int i = 0; i < games->Count(); ++i) {
        Node* root = games->RootAt(i);
        if (root == nullptr) continue;
        text.Clear();
        if (Node::GetText(root, prop::gameName, text)) {
            const std::string name = Folded(text);
            if (name.compare(0, base.size(), base) == 0 && AllLetters(name, base.size(), name.size()))
                taken.insert(name.substr(base.size()));
        }
        text.Clear();
        if (Node::GetText(root, prop::fileName, text)) {
            const std::string file = Folded(text);
            for (size_t at = file.find(base); at != std::string::npos; at = file.find(base, at + 1)) {
                const size_t from = at + base.size();
                const size_t dot = file.find('.', from);
                if (dot != std::string::npos && AllLetters(file, from, dot))
                    taken.insert(file.substr(from, dot - from));
            }
        }
    }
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
    const std::unordered_set<std::string> taken =
        games != nullptr ? TakenSuffixes(games, Folded(base)) : std::unordered_set<std::string>();
    String8 suffix;
    for (int n = 1; n < kMaxSuffix; ++n) {
        GameNameSuffix(n, suffix);
        if (taken.count(std::string(suffix.Text())) == 0) {
            String8 name(base);
            name.Append(suffix);
            Node::SetText(root, prop::gameName, name);
            return;
        }
    }
    Node::SetText(root, prop::gameName, base);
}
