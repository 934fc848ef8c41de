// The diagram samples as they leave the book:
// - the SGF text is one game of moves + 1 nodes for our reader and for the independent parser
//   the SGF corpus test runs; reading it back with GoDiagram::FromNodes gives the size, setup,
//   side to play, moves, first move number, shown area, marks and letter labels again, and its
//   main line replayed on the rules board ends on the position of PositionAfter(count + 1).
//   Text labels ("E3=ko") are not exported, by design: the SGF keeps the letters only. The
//   samples with tenuki or moves on stones list what differs, and why;
// - the SVG is well-formed for xmllint and has the width and height of the shown area, which
//   is also the size rsvg-convert draws it at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "DiagramSamples.h"
#include "DiagramTestUtil.h"
#include "RecordedGames.h"
#include "book/GoDiagram.h"
#include "book/PendingChangeHook.h"
#include "support/ScratchFolder.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

// What differs for the samples whose moves do not all land on empty points.
const std::map<std::string, std::string> kExpectedDifferences = {
    // A tenuki node is written with its point code (383, "ct"), which reads back as a pass: a
    // move node the diagram model drops (it stores no passes). The rules board also refuses
    // move 14 of tenuki-run on a stone and the immediate ko retakes of ko-retakes.
    {"tenuki-run", "moves replay"},
    {"tenuki-after-ko", "moves"},
    {"ko-retakes", "moves replay"},
    // Moves on setup stones: the rules board refuses them.
    {"marked-stones", "replay"},
    {"point-text", "replay"},
    // The retake at once is allowed in a diagram, refused by the rules board's ko rule.
    {"single-retake", "replay"},
};

std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    const int status = pclose(pipe);
    if (status != 0) out += "(exit " + std::to_string(status) + ")";
    return out;
}

bool ReferenceParserPresent() {
    return fs::exists(FOLIANS_SOURCE_DIR "/tools/sgf-reference/node_modules/@sabaki/sgf") &&
           std::system("node --version > /dev/null 2>&1") == 0;
}


// The aspects in which the SGF read back differs from the sample, in a fixed order.
std::string Differences(const GoDiagram& d, const std::string& sgf, const std::string& path,
                        bool reference) {
    std::string out;
    auto add = [&out](const std::string& what) { out += (out.empty() ? "" : " ") + what; };
    auto trees = ReadTrees(sgf);
    if (trees->roots.size() != 1) return "games " + std::to_string(trees->roots.size());
    Node* root = trees->roots[0];
    int nodes = 0;
    Node* last = root;
    for (Node* n = root; n != nullptr; n = Node::FirstChild(n), ++nodes) last = n;
    if (nodes != d.MoveCount() + 1) add("nodes " + std::to_string(nodes));
    if (reference) {
        const std::string counts = RunCommand("node " FOLIANS_SOURCE_DIR
                                       "/tools/sgf-reference/count.js '" + path + "'");
        const std::string expected = "1 " + std::to_string(d.MoveCount() + 1) + " ";
        if (counts.rfind(expected, 0) != 0) add("reference " + counts);
    }

    GoDiagram back;
    back.FromNodes(root, last == root ? nullptr : last);
    if (back.BoardSize() != d.BoardSize()) add("size");
    if (!(back.Setup() == d.Setup())) add("setup");
    if (back.SideToPlay() != d.SideToPlay()) add("side");
    if (!(back.Moves() == d.Moves())) add("moves");
    if (back.FirstMoveNumber() != d.FirstMoveNumber()) add("first");
    if (back.ShownWidth() != d.ShownWidth() || back.ShownHeight() != d.ShownHeight() ||
        (!d.ShownArea().IsEmpty() && !(back.ShownArea() == d.ShownArea())))
        add("shown");
    for (int k = 0; k < kDiagramMarkListCount; ++k) {
        if (!SameMembers(back.MarkPoints(DiagramMarks(k)), d.MarkPoints(DiagramMarks(k))))
            add("marks " + std::to_string(k));
    }
    for (int p = 0; p < kNumPointSlots; ++p) {
        if (back.LetterAt(p) != d.LetterAt(p)) {
            add("letters");
            break;
        }
    }
    // Text labels stay in the book: none comes back.
    if (back.Labels().Contains("=ko", true) || back.Labels().Contains("=x", true))
        add("text labels");

    GoBoard board(JapaneseRules(d.BoardSize()));
    for (int colour : {Black, White})
        d.Setup()[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
    bool refused = false;
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        int move = 0;
        Node::GetMove(move, n);
        if (!board.ExecuteMove(GoData::MovePoint(move), GoData::MoveColour(move))) refused = true;
    }
    BWSet stones;
    int side = 0;
    int ko = 0;
    d.PositionAfter(d.MoveCount() + 1, nullptr, stones, side, ko);
    if (refused || !(board.position == stones)) add("replay");
    return out;
}

TEST(DiagramExport, SgfTextReadsBackAsTheDiagram) {
    EnsureDiagramOptions();
    const bool reference = ReferenceParserPresent();
    if (!reference) {
        ADD_FAILURE() << "reference parser missing: run scripts/install-deps.sh (node, npm, "
                         "tools/sgf-reference)";
    }
    ScratchFolder folder;
    int id = 1;
    for (const DiagramSample& s : DiagramSamples()) {
        const GoDiagram d = BuildSample(s);
        String8 text;
        d.GetSGFText(text, id++);
        ASSERT_FALSE(text.IsEmpty()) << s.name;
        const std::string path = folder.Path(std::string(s.name) + ".sgf");
        ASSERT_TRUE(WriteWholeFile(path, text.Text()));
        const auto expected = kExpectedDifferences.find(s.name);
        EXPECT_EQ(Differences(d, text.Text(), path, reference),
                  expected == kExpectedDifferences.end() ? "" : expected->second)
            << s.name << "\n"
            << text.Text();
        EXPECT_EQ(expected == kExpectedDifferences.end(), s.plainMoves) << s.name;
    }
}

int g_clearCalls = 0;

TEST(DiagramExport, BuildingTheTreeClearsThePendingChangeOfTheGamesLibrary) {
    EnsureDiagramOptions();
    const GoDiagram d = SampleNamed("six-moves");
    Node::DeleteTree(d.ToGameTree(1));  // nothing installed: nothing happens
    SetClearPendingChangeHook([] { ++g_clearCalls; });
    Node* root = d.ToGameTree(1);
    String8 text;
    d.GetSGFText(text, 2);
    SetClearPendingChangeHook(nullptr);
    EXPECT_EQ(g_clearCalls, 2);
    int nodes = 0;
    for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) ++nodes;
    EXPECT_EQ(nodes, 7);
    Node::DeleteTree(root);
}

// Width and height of a PNG file from its header; 0 x 0 when it is none.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = ReadWholeFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&bytes](size_t at) {
        return (int(uint8_t(bytes[at])) << 24) | (int(uint8_t(bytes[at + 1])) << 16) |
               (int(uint8_t(bytes[at + 2])) << 8) | int(uint8_t(bytes[at + 3]));
    };
    return {word(16), word(20)};
}

TEST(DiagramExport, SvgIsWellFormedWithTheSizeOfTheShownArea) {
    EnsureDiagramEnvironment();
    const bool xmllint = std::system("xmllint --version > /dev/null 2>&1") == 0;
    const bool rsvg = std::system("rsvg-convert --version > /dev/null 2>&1") == 0;
    if (!xmllint || !rsvg) GTEST_SKIP() << "xmllint or rsvg-convert missing: run scripts/install-deps.sh";
    ScratchFolder folder;
    for (const DiagramSample& s : DiagramSamples()) {
        const GoDiagram d = BuildSample(s);
        String8 svg;
        d.WriteSVG(svg);
        const std::string path = folder.Path(std::string(s.name) + ".svg");
        ASSERT_TRUE(WriteWholeFile(path, svg.Text()));
        EXPECT_EQ(RunCommand("xmllint --noout '" + path + "' 2>&1"), "") << s.name;
        const int width = d.ShownWidth() * 24;
        const int height = d.ShownHeight() * 24;
        const std::string size = "width=\"" + std::to_string(width) + "\" height=\"" +
                                 std::to_string(height) + "\"";
        EXPECT_NE(std::string(svg.Text()).find(size), std::string::npos) << s.name;
        const std::string png = folder.Path(std::string(s.name) + ".png");
        EXPECT_EQ(RunCommand("rsvg-convert -o '" + png + "' '" + path + "' 2>&1"), "") << s.name;
        EXPECT_EQ(PngSize(png), std::make_pair(width, height)) << s.name;
    }
}

}  // namespace
