// Scoring against GNU Go (Debian's gnugo over GTP): games played out by GNU Go at its lowest
// level to two passes, from random 9x9 openings and from the last position of even games of
// the goban-original-games collection. With GNU Go's dead stones marked as DS, the record's
// ScorePosition (false, false) and GetScore under Japanese rules must give GNU Go's
// final_score; games with seki are set aside (the count differs by design there) and listed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameRecordTestSupport.h"
#include "game/GameTestEnv.h"
#include "foundation/AlertQueue.h"
#include "support/GtpEngine.h"
#include "tree/Node.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The point of a GTP vertex ("C7") on a board of size lines; PassPoint for "PASS", 0 when
// it cannot be read.
int PointOfVertex(std::string v, int size) {
    std::transform(v.begin(), v.end(), v.begin(), ::toupper);
    if (v == "PASS") return PassPoint;
    if (v.size() < 2 || v[0] < 'A' || v[0] > 'T' || v[0] == 'I') return 0;
    const int col = v[0] - 'A' + 1 - (v[0] > 'I' ? 1 : 0);
    const int number = std::atoi(v.c_str() + 1);
    if (col < 1 || col > size || number < 1 || number > size) return 0;
    return MakePoint(col, size - number + 1);
}

// GNU Go's final_score text ("B+3.5", "W+12.0", "0") in sixteenths of a point.
Value ValueOfScore(const std::string& text) {
    if (text.size() < 3 || text[1] != '+') return 0;
    const Value v = Value(std::atof(text.c_str() + 2) * 16.0);
    return text[0] == 'W' ? -v : v;
}

struct Outcome {
    std::string name;
    std::string reason;  // empty when compared
};

class ScoringGnuGo : public ::testing::Test {
  protected:
    void SetUp() override {
        EnsureGameEnvironment();
        AlertQueue::Clear();
    }
    void TearDown() override { AlertQueue::Clear(); }

    // GNU Go plays both sides from its current position, colour first, to two passes in a row
    // (or until limit moves); moves receives each move as colour << 10 | point.
    static bool PlayOut(GtpEngine& engine, int colour, int size, int limit, std::vector<int>& moves) {
        int passes = 0;
        for (int n = 0; n < limit && passes < 2; ++n) {
            const std::string v = engine.Ask(std::string("genmove ") + (colour == 1 ? "black" : "white"));
            const int p = PointOfVertex(v, size);
            if (p == 0) return false;  // a resignation or no answer
            passes = p == PassPoint ? passes + 1 : 0;
            moves.push_back(colour << 10 | p);
            colour = 3 - colour;
        }
        return passes == 2;
    }

    // Appends the moves below the end of root's main line; the last node.
    static Node* AppendMoves(Node* root, const std::vector<int>& moves) {
        Node* at = root;
        while (Node::FirstChild(at) != nullptr) at = Node::FirstChild(at);
        for (int move : moves) {
            at = Node::AppendChild(at, true);
            Node::SetMove(at, move, true);
        }
        return at;
    }

    // Scores the game of roots at its last main-line node with GNU Go's dead stones; empty when
    // the score is GNU Go's, else what differs. reason receives why a game is not compared.
    std::string Compare(GtpEngine& engine, std::vector<Node*> roots, int size,
                        const std::vector<int>& moves, std::string& reason) {
        const std::string seki = engine.Ask("final_status_list seki");
        const std::string gnuScore = engine.Ask("final_score");
        PointSet dead;
        for (const std::string& v : Words(engine.Ask("final_status_list dead")))
            dead.Add(PointOfVertex(v, size));
        Node* root = roots[0];
        Node::SetText(root, prop::rules, String8("Japanese"));
        Node* last = AppendMoves(root, moves);
        Node::SetPointSet(last, prop::deadStone, dead);
        RecordFixture f;
        f.Load(roots);
        f.record.GoTo(last, false, -1);
        f.record.ScorePosition(false, false);
        Value score = 0;
        bool counted = false;
        if (!f.record.GetScore(false, score, counted) || !counted) return "no counted score";
        if (!Words(seki).empty()) {
            reason = "seki at " + seki + " (GNU Go " + gnuScore + ", counted " +
                     std::to_string(score / 16.0) + ")";
            return std::string();
        }
        if (score != ValueOfScore(gnuScore))
            return "GNU Go " + gnuScore + ", counted " + std::to_string(score / 16.0) +
                   " (dead: " + std::to_string(dead.Count()) + " stones)";
        return std::string();
    }
};

TEST_F(ScoringGnuGo, RandomNineByNineOpenings) {
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(9);
    if (!engine->Running()) GTEST_SKIP() << "GNU Go cannot start (" << engine->Error() << ")";
    std::string answer;
    (void)engine->Send("level 0", answer);
    std::mt19937 rng(2024);
    int compared = 0;
    std::vector<Outcome> setAside;
    for (int game = 0; game < 36; ++game) {
        engine->Ask("clear_board");
        engine->Ask("komi 6.5");
        std::vector<int> moves;
        int colour = 1;
        const int opening = 4 + int(rng() % 9);
        for (int n = 0; n < opening; ++n) {
            const std::vector<std::string> legal =
                Words(engine->Ask(std::string("all_legal ") + (colour == 1 ? "black" : "white")));
            if (legal.empty()) break;
            const std::string v = legal[rng() % legal.size()];
            ASSERT_TRUE(engine->Send(std::string("play ") + (colour == 1 ? "black " : "white ") + v, answer));
            moves.push_back(colour << 10 | PointOfVertex(v, 9));
            colour = 3 - colour;
        }
        ASSERT_TRUE(PlayOut(*engine, colour, 9, 400, moves)) << "game " << game;
        std::string reason;
        const std::string diff =
            Compare(*engine, RootsFromText("(;SZ[9]KM[6.5])"), 9, moves, reason);
        EXPECT_EQ(diff, "") << "game " << game;
        if (!reason.empty())
            setAside.push_back({"game " + std::to_string(game), reason});
        else
            ++compared;
    }
    std::string list;
    for (const Outcome& o : setAside) list += o.name + ": " + o.reason + "; ";
    RecordProperty("SetAside", list);
    std::cout << "compared " << compared << " games; set aside: " << list << "\n";
    EXPECT_GE(compared, 30);
}

TEST_F(ScoringGnuGo, EvenGamesOfTheCollectionPlayedOut) {
    if (!fs::is_directory(kGamesDir)) GTEST_SKIP() << "no game records in " << kGamesDir;
    std::unique_ptr<GtpEngine> engine = GtpEngine::StartGnuGo(19);
    if (!engine->Running()) GTEST_SKIP() << "GNU Go cannot start (" << engine->Error() << ")";
    std::string answer;
    (void)engine->Send("level 0", answer);
    std::vector<std::string> paths;
    for (const auto& e : fs::directory_iterator(kGamesDir)) paths.push_back(e.path().string());
    std::sort(paths.begin(), paths.end());
    int compared = 0, played = 0;
    std::vector<Outcome> setAside;
    for (const std::string& path : paths) {
        if (played == 10) break;
        std::vector<Node*> roots = RootsFromFile(path);
        if (roots.empty()) continue;
        Node* root = roots[0];
        String8 result;
        const bool counted = Node::GetText(root, prop::result, result) && !result.Contains("R", true) &&
                             !result.Contains("T", true) && result.FindAnyOf("0123456789") >= 0;
        const bool even = Node::GetInt(root, prop::handicap) == 0 && !Node::HasProp(root, prop::addBlack) &&
                          !Node::HasProp(root, prop::addWhite);
        if (Node::BoardSize(root) != 19 || !even || !counted || roots.size() != 1) {
            for (Node* r : roots) Node::DeleteTree(r);
            continue;
        }
        const std::string toMove = engine->Ask("loadsgf " + path);
        if (toMove != "black" && toMove != "white") {
            for (Node* r : roots) Node::DeleteTree(r);
            continue;
        }
        // The same komi on both sides: GNU Go takes its own when the file gives none.
        engine->Ask("komi " + std::to_string(Node::GetInt(root, prop::komi) / 16.0));
        ++played;
        std::vector<int> moves;
        const std::string name = fs::path(path).filename().string();
        ASSERT_TRUE(PlayOut(*engine, toMove == "black" ? 1 : 2, 19, 300, moves)) << name;
        std::string reason;
        EXPECT_EQ(Compare(*engine, roots, 19, moves, reason), "") << name;
        if (!reason.empty())
            setAside.push_back({name, reason});
        else
            ++compared;
    }
    EXPECT_EQ(played, 10);
    std::string list;
    for (const Outcome& o : setAside) list += o.name + ": " + o.reason + "; ";
    RecordProperty("SetAside", list);
    std::cout << "compared " << compared << " games; set aside: " << list << "\n";
    EXPECT_GE(compared, 7);
}

}  // namespace
