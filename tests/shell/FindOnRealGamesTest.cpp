// Finding in real collections: FindAllCmd, FindCmd and FindAgainCmd over the games of
// goban-original-games and a generated file with variations, passes and labels, compared with
// an independent walk of the same files by another SGF parser (tools/sgf-reference/find.js,
// run through node): every scope, letter case significant or not, move ranges, one game or
// all, and the move-number targets "120~" and "120$".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "UiCoreTestEnv.h"
#include "commands/FindCmds.h"
#include "shell/HeadlessGamesList.h"
#include "tabs/FileInfo.h"
#include "tabs/GameTabs.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

namespace fs = std::filesystem;

const char* const kCollection = "/usr/share/goban";

// A node named by its file, its game in the file and its place in the game's pre-order.
using NodeKey = std::tuple<int, int, int>;

struct OracleMatch {
    NodeKey key;
    int moveNumber = 0;
    bool mainLine = false;
    unsigned exact = 0;   // bit i: term i with letter case significant
    unsigned folded = 0;  // bit i: term i with ASCII letters folded
};

struct Oracle {
    std::map<std::pair<int, int>, int> nodes;  // (file, game) -> number of nodes
    std::map<NodeKey, OracleMatch> matches;    // in file, game and pre-order
};

// The reference walk; false when node or the parser is missing.
bool RunOracle(const std::vector<std::string>& terms, const std::vector<std::string>& files,
               Oracle& out) {
    const std::string dir = std::string(FOLIANS_SOURCE_DIR) + "/tools/sgf-reference";
    if (!fs::exists(dir + "/node_modules/@sabaki/sgf") ||
        std::system("node --version > /dev/null 2>&1") != 0)
        return false;
    std::string command = "node " + dir + "/find.js '[";
    for (size_t i = 0; i < terms.size(); ++i) command += (i ? ",\"" : "\"") + terms[i] + "\"";
    command += "]'";
    for (const std::string& f : files) command += " '" + f + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return false;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        char kind = 0;
        int file = 0, game = 0, node = 0;
        in >> kind >> file >> game >> node;
        if (kind == 'G') {
            out.nodes[{file, game}] = node;
        } else if (kind == 'M') {
            OracleMatch m;
            int main = 0;
            in >> m.moveNumber >> main >> m.exact >> m.folded;
            m.key = {file, game, node};
            m.mainLine = main != 0;
            out.matches[m.key] = m;
        }
    }
    return pclose(pipe) == 0;
}

// Games with variations at every depth, passes (also at the ends of lines), comments, names
// and labels holding the search terms in either case.
std::string GeneratedGames() {
    std::mt19937 random(4312);
    const char* const words[] = {"ko",      "Ko fight", "KO",     "black wins", "Black",
                                 "honinbo", "Honinbo",  "tesuji", "nothing",    "resign"};
    auto word = [&] { return std::string(words[random() % 10]); };
    auto point = [&] {
        return std::string(1, char('a' + random() % 19)) + char('a' + random() % 19);
    };
    std::string text;
    for (int g = 0; g < 6; ++g) {
        text += "(;GM[1]FF[4]SZ[19]PB[gen " + std::to_string(g) + "]PW[" + word() + "]";
        // A line of moves with variations branching off (a variation may branch again); the
        // tail ends the line where it stops branching.
        std::function<void(int, int, int, const std::string&)> line =
            [&](int from, int length, int depth, const std::string& tail) {
                for (int m = from; m < from + length; ++m) {
                    const char colour = m % 2 ? 'W' : 'B';
                    const int r = int(random() % 100);
                    text += ";";
                    text += colour;
                    text += r < 3 ? "[]" : r < 5 ? "[tt]" : "[" + point() + "]";
                    if (r % 11 == 0) text += "C[" + word() + " at " + std::to_string(m) + "]";
                    if (r % 17 == 0) text += "N[" + word() + "]";
                    if (r % 23 == 0) text += "LB[" + point() + ":" + word() + "]";
                    if (depth < 2 && m + 1 < from + length && random() % 40 == 0) {
                        text += "(";
                        line(m + 1, from + length - m - 1, depth + 1, tail);
                        text += ")(";
                        line(m + 1, 1 + int(random() % 30), depth + 1, "");
                        text += ")";
                        return;
                    }
                }
                text += tail;
            };
        // Passes at the end of the main line.
        line(1, 90 + int(random() % 150), 0, ";B[]C[ko at the end];W[tt]");
        text += ")\n";
    }
    return text;
}

const std::vector<std::string> kTerms = {"ko", "Honinbo", "black", "resign", "tesuji"};

std::vector<std::string> TestFiles(const std::string& generated, size_t collectionFiles) {
    std::vector<std::string> files;
    if (fs::is_directory(kCollection)) {
        for (const auto& e : fs::directory_iterator(kCollection))
            if (e.is_regular_file()) files.push_back(e.path().string());
    }
    std::sort(files.begin(), files.end());
    if (files.size() > collectionFiles) files.resize(collectionFiles);
    files.push_back(generated);
    return files;
}

class FindOnRealGamesTest : public UiCoreTest {
  protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        tab = tabs.emplace_back(CreateGamesTab(&data->Tabs().Store(), 0)).get();
    }
    void TearDown() override {
        // The matching tab lists games of this tab's files: it goes first.
        if (GamesTab* matching = data->Tabs().GetTab(GamesTab::kMatching)) {
            matching->GoToNode(nullptr);
            data->Tabs().DeleteTab(matching);
        }
        // The find options are the process's: back to their defaults for the tests after.
        FindOptions defaults;
        defaults.allGames = true;
        defaults.fromNumber = 1;
        defaults.toNumber = 100;
        defaults.Save();
        UiCoreTest::TearDown();
    }

    // Opens the files in the tab and names every node; false (with a failure) when a file's
    // games differ from the reference's.
    void Open(const std::vector<std::string>& files) {
        for (size_t f = 0; f < files.size(); ++f) {
            const int index = tab->Files().OpenFile(String8(files[f].c_str()), nullptr, true);
            ASSERT_GE(index, 0) << files[f];
            const FileInfo* file = data->Tabs().Store().GetFile(index);
            ASSERT_NE(file, nullptr);
            for (size_t g = 0; g < file->games.size(); ++g) {
                Node* root = file->games[g];
                int i = 0;
                for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root))
                    keys[n] = {int(f), int(g), i++};
                const auto it = oracle.nodes.find({int(f), int(g)});
                ASSERT_NE(it, oracle.nodes.end()) << files[f] << " game " << g;
                ASSERT_EQ(it->second, i) << files[f] << " game " << g;
            }
        }
    }

    // Writes the generated games, runs the reference over them and the first collectionFiles
    // files of the collection, and opens the same files in the tab; empty (the test skipped or
    // failed) when that cannot be done.
    std::vector<std::string> Load(size_t collectionFiles) {
        const std::string generated = scratch.Path("generated.sgf");
        if (!WriteWholeFile(generated, GeneratedGames())) {
            ADD_FAILURE() << "cannot write " << generated;
            return {};
        }
        const std::vector<std::string> files = TestFiles(generated, collectionFiles);
        if (!RunOracle(kTerms, files, oracle)) {
            [] {
                GTEST_SKIP()
                    << "node or the reference parser is missing: run scripts/install-deps.sh";
            }();
            return {};
        }
        Open(files);
        if (HasFatalFailure()) return {};
        return files;
    }

    // The reference's matches of term i in walk order: the listed games from row on (all of
    // them, or that game alone), each in pre-order, filtered by the find options.
    std::vector<NodeKey> Expected(int term, bool caseSensitive, const FindOptions& where, int row) {
        std::vector<NodeKey> out;
        GamesArray& games = tab->Games();
        const int n = games.PassCount();
        for (int k = 0; k < (where.allGames ? n : 1); ++k) {
            const NodeKey rootKey = keys.at(Node::Root(games.Item((row + k) % n)));
            const auto [file, game, unused] = rootKey;
            (void)unused;
            for (auto it = oracle.matches.lower_bound({file, game, 0});
                 it != oracle.matches.end() && std::get<0>(it->first) == file &&
                 std::get<1>(it->first) == game;
                 ++it) {
                const OracleMatch& m = it->second;
                if (!(((caseSensitive ? m.exact : m.folded) >> term) & 1)) continue;
                if (where.onMainLine && !m.mainLine) continue;
                if (where.inVariations && m.mainLine) continue;
                if (where.inRange &&
                    (m.moveNumber < where.fromNumber || m.moveNumber > where.toNumber))
                    continue;
                out.push_back(m.key);
            }
        }
        return out;
    }

    void Search(const std::string& term, bool caseSensitive, const FindOptions& where) {
        TextFindOptions text;
        text.property = prop::findText;
        text.text = term.c_str();
        text.caseSensitive = caseSensitive;
        tab->SetSearch(nullptr, text, where);
    }

    std::vector<NodeKey> Keys(const std::vector<Node*>& nodes) {
        std::vector<NodeKey> out;
        for (Node* n : nodes) out.push_back(keys.at(n));
        return out;
    }

    GamesTab* tab = nullptr;
    Oracle oracle;
    std::map<Node*, NodeKey> keys;
};

struct Where {
    const char* name;
    bool onMainLine, inVariations, inRange;
    int from, to;
};
const Where kScopes[] = {
    {"whole tree", false, false, false, 1, 100},
    {"main line", true, false, false, 1, 100},
    {"variations", false, true, false, 1, 100},
    {"moves 50-150", false, false, true, 50, 150},
    {"main line, moves 1-100", true, false, true, 1, 100},
    {"variations, moves 100-200", false, true, true, 100, 200},
};

FindOptions OptionsOf(const Where& w, bool allGames) {
    FindOptions o;
    o.onMainLine = w.onMainLine;
    o.inVariations = w.inVariations;
    o.inRange = w.inRange;
    o.fromNumber = w.from;
    o.toNumber = w.to;
    o.allGames = allGames;
    return o;
}

TEST_F(FindOnRealGamesTest, FindAllListsWhatTheReferenceWalkFinds) {
    const std::vector<std::string> files = Load(10000);
    if (files.empty()) return;
    const int rows = tab->Games().PassCount();
    ASSERT_GT(rows, 5);
    int listed = 0;
    int compared = 0;
    for (size_t t = 0; t < kTerms.size(); ++t) {
        for (const bool caseSensitive : {false, true}) {
            for (const Where& w : kScopes) {
                for (const bool allGames : {true, false}) {
                    // Start in another game each time, in the middle of it: the walk begins
                    // at the game's root all the same.
                    const int row = int((t * 7 + compared * 13) % size_t(rows));
                    Node* root = Node::Root(tab->Games().Item(row));
                    tab->GoToNode(Node::FirstChild(root) != nullptr ? Node::FirstChild(root)
                                                                    : root);
                    const FindOptions where = OptionsOf(w, allGames);
                    Search(kTerms[t], caseSensitive, where);
                    SCOPED_TRACE(kTerms[t] + (caseSensitive ? ", case" : ", any case") + ", " +
                                 w.name + (allGames ? ", all games" : ", one game"));
                    FindAllCmd all(tab, 0x08);
                    ASSERT_TRUE(ui->Perform(&all, all.Flags()));
                    const std::vector<NodeKey> expected =
                        Expected(int(t), caseSensitive, where, row);
                    EXPECT_EQ(Keys(all.Matches()), expected);
                    // Each match is a row of the matching tab with its move number.
                    GamesTab* matching = data->Tabs().GetTab(GamesTab::kMatching);
                    ASSERT_NE(matching, nullptr);
                    GamesArray& list = matching->Games();
                    ASSERT_EQ(list.Count(), listed + int(expected.size()));
                    for (size_t i = 0; i < expected.size(); ++i) {
                        EXPECT_EQ(list.RootAt(listed + int(i)), Node::Root(all.Matches()[i]));
                        EXPECT_EQ(list.MatchAt(listed + int(i)).Value(),
                                  oracle.matches.at(expected[i]).moveNumber);
                    }
                    listed = list.Count();
                    if (!expected.empty()) ++compared;
                }
            }
        }
    }
    // Most cases found something to compare.
    EXPECT_GT(compared, 40);
}

// FindCmd finds the first match after the current node, FindAgainCmd each next one; round the
// whole walk they meet every match of the reference once, in its order.
TEST_F(FindOnRealGamesTest, FindAndFindAgainMeetEveryMatchInOrder) {
    const std::vector<std::string> files = Load(60);
    if (files.empty()) return;
    struct Case {
        int term;
        bool caseSensitive;
        int scope;
        bool allGames;
    };
    const Case cases[] = {{0, false, 0, true}, {2, true, 1, true},  {0, true, 2, true},
                          {4, false, 3, true}, {1, false, 4, true}, {0, false, 0, false},
                          {0, false, 5, false}};
    const int rows = tab->Games().PassCount();
    for (const Case& c : cases) {
        const FindOptions where = OptionsOf(kScopes[c.scope], c.allGames);
        SCOPED_TRACE(kTerms[size_t(c.term)] + (c.caseSensitive ? ", case, " : ", any case, ") +
                     kScopes[c.scope].name + (c.allGames ? ", all games" : ", one game"));
        // One game alone: the generated game with the most matches.
        int row = 3;
        if (!c.allGames) {
            size_t most = 0;
            for (int r = 0; r < rows; ++r) {
                const size_t found = Expected(c.term, c.caseSensitive, where, r).size();
                if (std::get<0>(keys.at(Node::Root(tab->Games().Item(r)))) ==
                        int(files.size()) - 1 &&
                    found > most) {
                    most = found;
                    row = r;
                }
            }
        }
        tab->GoToNode(Node::Root(tab->Games().Item(row)));
        std::vector<NodeKey> expected = Expected(c.term, c.caseSensitive, where, row);
        ASSERT_FALSE(expected.empty());
        // The walk leaves its start out: a matching start root comes last.
        if (expected.front() == keys.at(tab->Contest().CurrentNode()))
            std::rotate(expected.begin(), expected.begin() + 1, expected.end());

        TextFindOptions text;
        text.property = prop::findText;
        text.text = kTerms[size_t(c.term)].c_str();
        text.caseSensitive = c.caseSensitive;
        FindCmd find(tab, 0x08, nullptr, text, where, true);
        ASSERT_TRUE(ui->Perform(&find, find.Flags()));
        std::vector<NodeKey> met{keys.at(tab->Contest().CurrentNode())};
        for (size_t step = 0; step < expected.size(); ++step) {
            FindAgainCmd again(tab, 0x28, 0);
            const bool moved = ui->Perform(&again, again.Flags());
            // A single match: nothing else to go to.
            if (expected.size() == 1) {
                EXPECT_FALSE(moved);
                break;
            }
            ASSERT_TRUE(moved) << "step " << step;
            met.push_back(keys.at(tab->Contest().CurrentNode()));
        }
        // Round the walk and back to the first match.
        if (expected.size() > 1) {
            EXPECT_EQ(met.back(), met.front());
            met.pop_back();
        }
        EXPECT_EQ(met, expected);
    }
}

// A number with a trailing '~' or '$' goes to that move of the current line: forwards from the
// root, back from a later move, to the line's end in a shorter game; the search stays.
TEST_F(FindOnRealGamesTest, MoveNumberTargetsGoToTheMoveOfTheLine) {
    const std::vector<std::string> files = Load(40);
    if (files.empty()) return;
    auto mainLine = [](Node* root) {
        std::vector<Node*> line;
        for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) line.push_back(n);
        return line;
    };
    Search("ko", false, FindOptions());
    Annotator* search = tab->Search();
    struct Case {
        const char* text;
        int startMove;  // the move shown before: 0 the root, -1 the line's last node
        bool longGame;
        bool right, wrong;
    };
    const Case cases[] = {{"120~", 0, true, false, true},
                          {"120$", 0, true, true, false},
                          {"120~", 200, true, false, true},
                          {"120$", -1, true, true, false},
                          {"120~", 0, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " from " + std::to_string(c.startMove));
        Node* root = nullptr;
        for (int r = 0; r < tab->Games().PassCount() && root == nullptr; ++r) {
            Node* candidate = Node::Root(tab->Games().Item(r));
            const int moves = Node::MoveNumber(mainLine(candidate).back(), true, false);
            if (c.longGame ? moves >= 220 : moves < 120 && moves > 10) root = candidate;
        }
        ASSERT_NE(root, nullptr);
        const std::vector<Node*> line = mainLine(root);
        Node* start = root;
        if (c.startMove == -1) start = line.back();
        for (Node* n : line)
            if (c.startMove > 0 && Node::MoveNumber(n, true, false) == c.startMove) {
                start = n;
                break;
            }
        tab->GoToNode(start);
        Node* expected = line.back();
        for (Node* n : line)
            if (Node::MoveNumber(n, true, false) >= 120) {
                expected = n;
                break;
            }
        TextFindOptions text;
        text.property = prop::findText;
        text.text = c.text;
        FindCmd find(tab, 0x08, nullptr, text, FindOptions(), true);
        EXPECT_EQ(ui->Perform(&find, find.Flags()), expected != start);
        EXPECT_EQ(tab->Contest().CurrentNode(), expected);
        // The marker is kept as the mode of the saved find options.
        TextFindOptions saved;
        saved.Load();
        EXPECT_EQ(saved.rightMove, c.right);
        EXPECT_EQ(saved.wrongMove, c.wrong);
        EXPECT_EQ(tab->TargetMove(), -1);  // done with
        EXPECT_EQ(tab->Search(), search);  // the text search stays
    }
}

// Bad input: a search without criteria (a ko search runs on the board) lists nothing and makes
// no matching tab; a second find adds its matches after the first's, in the same tab.
TEST_F(FindOnRealGamesTest, FindAllWithoutCriteriaFailsCleanly) {
    ShowGame(*tab, "lonely", 5);
    TextFindOptions ko;
    ko.property = prop::findKo;
    tab->SetSearch(nullptr, ko, FindOptions());
    ASSERT_EQ(tab->Search(), nullptr);
    FindAllCmd none(tab, 0x08);
    EXPECT_FALSE(ui->Perform(&none, none.Flags()));
    EXPECT_TRUE(none.Matches().empty());
    EXPECT_EQ(data->Tabs().GetTab(GamesTab::kMatching), nullptr);

    Search("lonely", false, FindOptions());
    FindAllCmd all(tab, 0x08);
    ASSERT_TRUE(ui->Perform(&all, all.Flags()));
    ASSERT_EQ(all.Matches().size(), 1u);  // the root's game name
    GamesTab* matching = data->Tabs().GetTab(GamesTab::kMatching);
    ASSERT_NE(matching, nullptr);
    EXPECT_EQ(matching->Games().Count(), 1);
    ASSERT_TRUE(ui->Perform(&all, all.Flags()));
    EXPECT_EQ(data->Tabs().GetTab(GamesTab::kMatching), matching);  // made once
    EXPECT_EQ(matching->Games().Count(), 2);
}

// Many matches reach the matching tab's list as one change, not one notice per match (each
// count notice rebuilds the tab's player statistics from its whole list).
TEST_F(FindOnRealGamesTest, ManyMatchesAreListedWithOneNotice) {
    std::string text = "(;GN[many]";
    for (int m = 0; m < 40; ++m)
        text += std::string(m % 2 ? ";W[" : ";B[") + char('a' + m % 19) + char('a' + m / 19) +
                "]C[hit]";
    const std::string path = scratch.Path("many.sgf");
    ASSERT_TRUE(WriteWholeFile(path, text + ")"));
    ASSERT_GE(tab->Files().OpenFile(String8(path.c_str()), nullptr, true), 0);
    tab->GoToNode(Node::Root(tab->Games().Item(0)));
    Search("hit", false, FindOptions());
    FindAllCmd first(tab, 0x08);
    ASSERT_TRUE(ui->Perform(&first, first.Flags()));
    GamesTab* matching = data->Tabs().GetTab(GamesTab::kMatching);
    ASSERT_NE(matching, nullptr);
    HeadlessGamesList list(&matching->Games());
    FindAllCmd again(tab, 0x08);
    ASSERT_TRUE(ui->Perform(&again, again.Flags()));
    EXPECT_EQ(again.Matches().size(), 40u);
    EXPECT_EQ(matching->Games().Count(), 80);
    EXPECT_GE(list.rowChanges, 1);
    EXPECT_LE(list.rowChanges, 2);
}

}  // namespace
