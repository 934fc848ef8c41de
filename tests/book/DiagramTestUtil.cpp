#include "DiagramTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

#include "board/PointFormat.h"
#include "board/PointText.h"
#include "book/GoData.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "platform/TextHooksLinux.h"
#include "support/FakeHooks.h"
#include "tree/Node.h"
#include "tree/Property.h"

void EnsureDiagramEnvironment() {
    static const bool ready = [] {
        static TextHooksLinux textHooks;
        static FakeSystemHooks systemHooks;
        EXPECT_TRUE(Property::RegisterAll());
        InitTextModule(9, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(),
                       String8());
        Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
        return true;
    }();
    (void)ready;
}

void EnsureDiagramOptions() {
    EnsureDiagramEnvironment();
    static const bool ready = [] {
        static FakeFileHooks fileHooks;
        static Options options;
        if (Options::NumOptions() == 0) options.RegisterOptions();
        Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
        return true;
    }();
    (void)ready;
}

int Pt(const char* a1, int size) {
    const int p = ParsePointText(String8(a1), size, nullptr, true, false);
    return p == NullPoint ? 0 : p;
}

List Points(const std::string& text, int size) {
    List out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.Append(Pt(word.c_str(), size));
    return out;
}

namespace {

// Calls visit(colour, point) for each point of "B D4 Q3 W C16": "B" and "W" set the colour of
// the points after them (black first).
template <typename Visit>
void ForEachColouredPoint(const std::string& text, int size, Visit&& visit) {
    std::istringstream in(text);
    int colour = Black;
    for (std::string word; in >> word;) {
        if (word == "B" || word == "W") {
            colour = word == "B" ? Black : White;
            continue;
        }
        visit(colour, Pt(word.c_str(), size));
    }
}

}  // namespace

List MoveWords(const std::string& text, int size) {
    List out;
    ForEachColouredPoint(text, size, [&](int colour, int p) { out.Append(GoData::MakeMove(colour, p)); });
    return out;
}

PointSet PointsSet(const std::string& text, int size) {
    PointSet set;
    std::istringstream in(text);
    for (std::string word; in >> word;) set.Add(Pt(word.c_str(), size));
    return set;
}

BWSet Stones(const std::string& text, int size) {
    BWSet stones;
    ForEachColouredPoint(text, size, [&](int colour, int p) { stones[colour].Add(p); });
    return stones;
}

namespace {

std::string A1(int point, int size) {
    if (point == PassPoint) return "pass";
    if (!IsOnBoard(point, size)) return std::to_string(point);
    String8 text;
    PointToText(point, text, size);
    return text.Text();
}

}  // namespace

std::string DescribeMoves(const List& moves, int size) {
    std::string out;
    for (ListIterator it(moves); it; ++it) {
        if (!out.empty()) out += ' ';
        out += GoData::MoveColour(*it) == White ? "W " : "B ";
        out += A1(GoData::MovePoint(*it), size);
    }
    return out;
}

std::string DescribeMoves(const PackedMoves& moves, int size) {
    List words;
    moves.AppendTo(words);
    return DescribeMoves(words, size);
}

std::string DescribePoints(const List& points, int size) {
    std::string out;
    for (ListIterator it(points); it; ++it) {
        if (!out.empty()) out += ' ';
        out += A1(int(*it), size);
    }
    return out;
}

std::string DescribeStones(const BWSet& stones, int size) {
    std::string out;
    for (int colour : {Black, White}) {
        if (stones[colour].IsEmpty()) continue;
        if (!out.empty()) out += ' ';
        out += colour == Black ? "B" : "W";
        stones[colour].ForEach([&](int p) { out += " " + A1(p, size); });
    }
    return out;
}

GameTrees::~GameTrees() {
    for (Node* root : roots) Node::DeleteTree(root);
}

std::unique_ptr<GameTrees> ReadTrees(const std::string& sgf) {
    EnsureDiagramEnvironment();
    auto trees = std::make_unique<GameTrees>();
    GameFile file(sgf.c_str());
    bool oldMarkup = false;
    file.ReadGames(trees->roots, oldMarkup);
    return trees;
}

Node* MainLineNode(Node* root, int steps) {
    Node* n = root;
    for (int i = 0; i < steps && Node::FirstChild(n) != nullptr; ++i) n = Node::FirstChild(n);
    return n;
}
