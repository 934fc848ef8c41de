// Duplicate problems: each problem's start position is reduced to one key shared by all its
// sixteen presentations (eight symmetries, colours exchanged or not), so equal keys are
// duplicates and nothing collides by accident.
#include "commands/CollectionCmds.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "board/PointCode.h"
#include "board/PointSet.h"
#include "foundation/AlertQueue.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GamesArray.h"
#include "tabs/GamesTab.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

struct Stone {
    int point;
    int colour;
};

// The position's key under symmetry t, colours exchanged with swap: the board size, the colour
// to play and the sorted stones, as bytes.
std::string VariantKey(const std::vector<Stone>& stones, int size, int toPlay,
                       const PointTransform& t, bool swap) {
    std::vector<uint16_t> codes;
    codes.reserve(stones.size());
    for (const Stone& s : stones) {
        const int colour = swap ? s.colour ^ 3 : s.colour;
        codes.push_back(uint16_t(TransformedPoint(s.point, t) * 4 + colour));
    }
    std::sort(codes.begin(), codes.end());
    std::string key;
    key.reserve(2 + codes.size() * 2);
    key += char(size);
    key += char(swap ? toPlay ^ 3 : toPlay);
    for (uint16_t c : codes) {
        key += char(c >> 8);
        key += char(c & 0xFF);
    }
    return key;
}

// The smallest key of the sixteen presentations; empty for a start without stones.
std::string ProblemKey(Node* root) {
    Node* start = CheckDuplicatesCmd::ProblemStartNode(root);
    std::vector<Stone> stones;
    for (int colour = 1; colour <= 2; ++colour) {
        List points;
        if (!Node::GetList(start, colour == 1 ? prop::addBlack : prop::addWhite, points)) continue;
        for (int i = 0; i < points.Length(); ++i) stones.push_back(Stone{int(points.Nth(i)), colour});
    }
    if (stones.empty()) return std::string();
    int size = 19;
    (void)Node::GetIntIfPresent(root, prop::size, size);
    const int toPlay = Node::ToPlay(start);
    std::string best;
    for (int k = 0; k < 8; ++k) {
        const PointTransform t = BoardSymmetry(size, k);
        for (const bool swap : {false, true}) {
            std::string key = VariantKey(stones, size, toPlay, t, swap);
            if (best.empty() || key < best) best = std::move(key);
        }
    }
    return best;
}

}  // namespace

Node* CheckDuplicatesCmd::ProblemStartNode(Node* root) {
    if (root == nullptr) return nullptr;
    if (Node::HasProp(root, prop::addBlack) || Node::HasProp(root, prop::addWhite)) return root;
    Node* first = Node::FirstChild(root);
    return first != nullptr ? first : root;
}

bool CheckDuplicatesCmd::Perform() {
    GamesTab* tab = Tab();
    if (tab == nullptr) return false;
    GamesArray& games = tab->Games();
    m_duplicates.clear();
    std::unordered_map<std::string, std::vector<int>> seen;
    seen.reserve(size_t(games.Count()));
    for (int i = 0; i < games.Count(); ++i) {
        std::string key = ProblemKey(games.RootAt(i));
        if (key.empty()) continue;
        std::vector<int>& same = seen[std::move(key)];
        for (int earlier : same) {
            m_duplicates.emplace_back(i + 1, earlier + 1);
            String8 text(Translate(kStrDuplicateProblem));
            String8 later, first;
            later.AppendInt(i + 1);
            first.AppendInt(earlier + 1);
            text.ReplaceFirst("^", later.Text());
            text.ReplaceFirst("^", first.Text());
            PostAlertMessage(text, 1, true);
        }
        same.push_back(i);
    }
    return true;
}
