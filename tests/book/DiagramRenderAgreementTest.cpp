// Diagram rendering against the rules board, on the games GoData is checked with (seeded random
// legal games and a sample of the goban-original-games collection):
// - the replay view after every number of moves shows exactly the stones of GoBoard after that
//   many moves, and bit 55 exactly on the empty points where GoBoard::IsLegal (Japanese rules:
//   no suicide, no superko) refuses the side to play;
// - the printed diagram of the whole game accounts for every move exactly once: as a numbered
//   stone, or by the move numbers its note starts its entries with (ko lists number by
//   number).
//
// Differences found and their reasons: none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "DiagramTestUtil.h"
#include "RecordedGames.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "support/ShortLanguages.h"

namespace {

constexpr uint64_t kNotPlayable = 0x80000000000000ull;

// The first difference between the replay view after n moves and the rules board; empty when
// they agree.
std::string CompareView(const ViewData& v, GoBoard& board, int toPlay, int size) {
    for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
        const uint64_t f = v.flags[*p];
        const int colour = board.color[*p] & 3;
        const int shown = (f & 1) ? Black : (f & 2) ? White : Empty;
        if (shown != colour) return "stone at " + std::to_string(*p);
        if (colour != Empty) continue;
        const bool refused = !board.IsLegal(*p, toPlay);
        if (refused != ((f & kNotPlayable) != 0)) return "bit 55 at " + std::to_string(*p);
    }
    return "";
}

// Plays the game on the rules board and compares the replay view at every stored move.
void CheckReplayViews(const RecordedGame& game) {
    const GoDiagram d = GoDiagram::FromGoData(BuildGoData(game));
    GoBoard board(JapaneseRules(game.size));
    for (int colour : {Black, White})
        game.setup[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
    board.SetToPlay(game.side);
    auto v = std::make_unique<ViewData>(game.size);
    int n = 0;
    auto compare = [&] {
        d.FillViewData(*v, English(), n, nullptr);
        ASSERT_EQ(CompareView(*v, board, board.toPlay, game.size), "")
            << game.name << " after " << n << " moves";
    };
    compare();
    for (size_t i = 0; i < game.moves.size(); ++i) {
        const auto [point, colour] = game.moves[i];
        (void)board.ExecuteMove(point, colour);
        if (point == PassPoint) continue;
        ++n;
        // The diagram holds no passes: a pass right after this move is not part of the
        // position the view shows, so the side to play is the one after the move.
        board.SetToPlay(Opponent(colour));
        compare();
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// The move numbers a note entry starts with: "10, 12: tenuki" gives 10 and 12; "7 at 1" gives
// 7; "ko retake: 20, 23, 26" gives 20, 23 and 26.
std::vector<int> EntryNumbers(const std::string& entry, const std::string& koText) {
    std::vector<int> out;
    std::string numbers = entry;
    if (entry.rfind(koText + ": ", 0) == 0) {
        numbers = entry.substr(koText.size() + 2);
    } else {
        numbers = entry.substr(0, entry.find_first_not_of("0123456789, "));
    }
    std::istringstream in(numbers);
    for (std::string word; std::getline(in, word, ',');) {
        word.erase(0, word.find_first_not_of(' '));
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0])))
            out.push_back(std::stoi(word));
    }
    return out;
}

// How often each move number is accounted for by the printed diagram of d.
std::map<int, int> AccountedNumbers(const GoDiagram& d) {
    auto v = std::make_unique<ViewData>(d.BoardSize());
    d.FillViewData(*v, English(), -1, nullptr);
    std::map<int, int> seen;
    String8 label;
    for (int p = 0; p < kNumPointSlots; ++p) {
        if (v->LabelTextAt(p, label)) ++seen[std::stoi(label.Text())];
    }
    const std::string koText = TranslateTo(kStrNoteKoRetake, kLanguageEnglish).Text();
    const std::string note = v->caption.Text();
    size_t start = 0;
    while (start < note.size()) {
        size_t end = note.find("; ", start);
        if (end == std::string::npos) end = note.size();
        for (int number : EntryNumbers(note.substr(start, end - start), koText)) ++seen[number];
        start = end + 2;
    }
    return seen;
}

void CheckPrintedAccounts(const RecordedGame& game) {
    const GoDiagram d = GoDiagram::FromGoData(BuildGoData(game));
    const std::map<int, int> seen = AccountedNumbers(d);
    for (int number = 1; number <= d.MoveCount(); ++number) {
        const auto it = seen.find(number);
        ASSERT_TRUE(it != seen.end() && it->second == 1)
            << game.name << ": move " << number << " accounted for "
            << (it == seen.end() ? 0 : it->second) << " times";
    }
    ASSERT_EQ(int(seen.size()), d.MoveCount()) << game.name << ": numbers beyond the moves";
}

TEST(DiagramRenderAgreement, EntryNumbersOfEveryKindOfNote) {
    const std::string ko = "ko retake";
    EXPECT_EQ(EntryNumbers("10, 12: tenuki", ko), (std::vector<int>{10, 12}));
    EXPECT_EQ(EntryNumbers("7 at 1", ko), (std::vector<int>{7}));
    EXPECT_EQ(EntryNumbers("9 at ^Tb", ko), (std::vector<int>{9}));
    EXPECT_EQ(EntryNumbers("ko retake: 20, 23, 26", ko), (std::vector<int>{20, 23, 26}));
    EXPECT_EQ(EntryNumbers("20: ko retake", ko), (std::vector<int>{20}));
    EXPECT_EQ(EntryNumbers("15 at D4", ko), (std::vector<int>{15}));
}

TEST(DiagramRenderAgreement, SeededRandomGames) {
    EnsureDiagramEnvironment();
    int notes = 0;
    for (int size : {5, 7, 9, 13}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const RecordedGame game = RandomGame(size, 20261212 + seed * 31 + uint32_t(size));
            CheckReplayViews(game);
            if (HasFatalFailure()) return;
            CheckPrintedAccounts(game);
            if (HasFatalFailure()) return;
            if (!GoDiagram::FromGoData(BuildGoData(game)).CaptionText(English()).IsEmpty())
                ++notes;
        }
    }
    EXPECT_GT(notes, 8) << "random games replay on emptied points, so most print a note";
}

TEST(DiagramRenderAgreement, CollectionGames) {
    if (!std::filesystem::is_directory(kGamesDir))
        GTEST_SKIP() << "no game records in " << kGamesDir
                     << " (Debian package goban-original-games)";
    EnsureDiagramEnvironment();
    GameTrees trees;
    std::vector<TreeGame> games = ReadCollection(trees);
    ASSERT_GT(games.size(), 100u);
    std::mt19937 random(2026);
    std::shuffle(games.begin(), games.end(), random);
    // Every game's printed diagram; the replay views of a sample.
    for (size_t i = 0; i < games.size(); ++i) {
        CheckPrintedAccounts(games[i].game);
        if (HasFatalFailure()) return;
        if (i < 6) CheckReplayViews(games[i].game);
        if (HasFatalFailure()) return;
    }
}

}  // namespace
