// Replay and problem solving against an independent replay on the rules board, for every
// diagram and problem of the sample books and for diagrams and problems made from games of the
// goban-original-games collection. Scripted runs play each correct line out, then click
// anywhere (wrong points, occupied points), pass, step back and forth, and start and interrupt
// auto-replay; after every step the stones shown equal GoBoard's after the diagram's first
// moves and the added moves, every added move was legal there, the status box and problem text
// follow the answer sequences as a plain model reads them, and at most one timer is held.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "../board/ScopedOption.h"
#include "../book/RecordedGames.h"
#include "DiagramPageStandIn.h"
#include "book/FlowBook.h"
#include "book/FlowDiagram.h"
#include "foundation/OptionIds.h"

namespace {

const std::string kBooks = FOLIANS_SOURCE_DIR "/samples/books/";

// A sequence as the plain model reads it: points and comment numbers.
struct Entry {
    int point;
    int comment;  // 1-based number of its comment, 0 none
};
using Sequence = std::vector<Entry>;

std::vector<Sequence> Sequences(const List& flat) {
    std::vector<Sequence> out(1);
    for (ListIterator it(flat); it; ++it) {
        const int64_t v = *it;
        if (v == 0) {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        out.back().push_back(Entry{int(v & 0x3ff), int(v >> 10)});
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

std::vector<int> PointsOf(const List& moves) {
    std::vector<int> out;
    for (ListIterator it(moves); it; ++it) out.push_back(GoData::MovePoint(*it));
    return out;
}

// Whether sequence s begins with points.
bool Follows(const Sequence& s, const std::vector<int>& points) {
    if (s.size() < points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
        if (s[i].point != points[i]) return false;
    return true;
}

// What the status box and text must say, read from the sequences the obvious way.
struct ProblemModel {
    std::vector<Sequence> correct, wrong;
    std::string comments;  // TAB-separated
    std::string text;      // the problem text

    explicit ProblemModel(const GoDiagram& d)
        : correct(Sequences(d.CorrectSequences())), wrong(Sequences(d.WrongSequences())),
          comments(d.SequenceComments().Text()) {
        String8 t;
        (void)d.ProblemMainText(t);
        text = t.Text();
    }
    bool Continues(const std::vector<Sequence>& list, const std::vector<int>& points) const {
        for (const Sequence& s : list)
            if (s.size() > points.size() && Follows(s, points)) return true;
        return false;
    }
    int Status(const std::vector<int>& added, bool misses) const {
        if (misses) return 3;
        return Continues(correct, added) ? 1 : 2;
    }
    std::string Comment(int number) const {
        size_t start = 0;
        for (int i = 1; i < number; ++i) {
            start = comments.find('\t', start);
            if (start == std::string::npos) return "";
            ++start;
        }
        return comments.substr(start, comments.find('\t', start) - start);
    }
    std::string Text(int index, const std::vector<int>& added) const {
        std::string out;
        if (index >= 0 && !added.empty()) {
            for (const auto* list : {&correct, &wrong}) {
                for (const Sequence& s : *list) {
                    if (!Follows(s, added) || s[added.size() - 1].comment == 0) continue;
                    out = Comment(s[added.size() - 1].comment);
                    break;
                }
                if (!out.empty()) break;
            }
        }
        if (out.empty()) out = text;
        while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
        return out;
    }
};

// The stones after the diagram's setup, its first shown moves as a diagram replays them (moves
// on stones and suicides skipped) and the added moves, each of which must be legal there.
// False with why when the diagram cannot be replayed on the rules board (a ko retaken in its
// own moves) or an added move was illegal. The board is set up afresh on each call; reusing it
// spares a large allocation per step, which dominates the run under AddressSanitizer.
bool Oracle(GoBoard& board, const GoDiagram& d, int shown, const List& added, BWSet& stones,
            std::string& why, bool& unverifiable) {
    const int size = d.BoardSize();
    board.Init(JapaneseRules(size));
    for (int colour : {Black, White})
        d.Setup()[colour].ForEach([&](int p) { (void)board.AddStone(p, colour); });
    board.SetToPlay(d.SideToPlay());
    for (int index = 0; index < d.MoveCount() && index < shown; ++index) {
        const int move = d.Moves()[index];
        const int p = GoData::MovePoint(move), c = GoData::MoveColour(move);
        if ((c != Black && c != White) || !IsOnBoard(p, size) || (board.color[p] & 3) != 0) continue;
        if (board.ExecuteMove(p, c)) continue;
        if (!board.IsLegal(p, c) && board.koPoint == p) {
            unverifiable = true;  // the diagram retakes a ko by force
            return false;
        }
    }
    for (ListIterator it(added); it; ++it) {
        const int p = GoData::MovePoint(*it), c = GoData::MoveColour(*it);
        if (p == PassPoint) continue;
        if (!IsOnBoard(p, size) || !board.ExecuteMove(p, c)) {
            why = "illegal added move at " + std::to_string(p);
            return false;
        }
    }
    stones = board.position;
    return true;
}

class Runner {
  public:
    Runner(DiagramPageHarness& h, const GoDiagram& d, std::string name, uint32_t seed)
        : h(h), d(d), name(std::move(name)), random(seed), model(d) {
        h.NewPage();
        view = h.page->AddDiagram(&d, 20, 20, 360, d.IsProblem());
        h.controller().activateMoveInputs();
    }

    // Compares what is shown with the oracle and the model; false after the first difference.
    bool Check(const std::string& step) {
        CgDiagramReplayController& c = h.controller();
        const std::string where = name + " after " + step;
        EXPECT_LE(h.loop.TimerCount(), 1u) << where;
        if (c.activeDiagramView() == nullptr) return true;
        const int index = c.atIndexInDiagram();
        EXPECT_EQ(view->atIndex(), index) << where;
        if (index < 0) {
            EXPECT_TRUE(c.addedMoves().IsEmpty()) << where;
            return !::testing::Test::HasFailure();
        }
        BWSet stones;
        std::string why;
        bool unverifiable = false;
        const bool ok = Oracle(board, d, index, c.addedMoves(), stones, why, unverifiable);
        if (unverifiable) {
            ++skipped;
            return true;
        }
        EXPECT_TRUE(ok) << where << ": " << why;
        if (!ok) return false;
        const ViewData& shown = view->viewData();
        const int size = d.BoardSize();
        for (int p = 0; p < kNumPointSlots; ++p) {
            if (!IsOnBoard(p, size) || d.HiddenInReplay().Contains(p)) continue;
            const int colour = (shown.flags[p] & FlagBlack) ? Black : (shown.flags[p] & FlagWhite) ? White : Empty;
            const int want = stones[Black].Contains(p) ? Black : stones[White].Contains(p) ? White : Empty;
            if (colour != want) {
                ADD_FAILURE() << where << ": point " << p << " shows " << colour << ", board has " << want;
                return false;
            }
        }
        if (DAvProblemStatus* box = view->probStatusView()) {
            const std::vector<int> added = PointsOf(c.addedMoves());
            EXPECT_EQ(box->status(), model.Status(added, !c.wrongMoves().IsEmpty())) << where;
            EXPECT_EQ(view->probTextView()->voiceOverText(), model.Text(index, added)) << where;
        }
        ++checks;
        return !::testing::Test::HasFailure();
    }

    // Each correct line played out by clicks, the book's replies awaited.
    void PlayCorrectLines() {
        for (const Sequence& s : model.correct) {
            h.controller().lastMoveAction();
            for (size_t i = 0; i < s.size(); i += 2) {
                const int before = h.controller().addedMoves().Length();
                Play(s[i].point);
                if (!Check("right move " + std::to_string(i))) return;
                if (h.controller().addedMoves().Length() == before) break;  // damaged: not legal
                h.Advance(250);
                if (!Check("reply " + std::to_string(i + 1))) return;
            }
            if (h.controller().wrongMoves().IsEmpty() &&
                int(s.size()) == h.controller().addedMoves().Length()) {
                EXPECT_EQ(view->probStatusView()->status(), 2) << name << ": line played out";
            }
        }
    }

    void Play(int point) {
        if (point == PassPoint) {
            view->pass();
        } else if (IsOnBoard(point, d.BoardSize())) {
            h.Click(*view, point);
        } else {
            h.controller().playMoveInDiagram(*view, point);
        }
    }

    // Random clicks, passes, steps and auto-replay.
    void RandomSteps(int count) {
        const int size = d.BoardSize();
        for (int i = 0; i < count; ++i) {
            const int kind = int(random() % 12);
            std::string step;
            switch (kind) {
                case 0: case 1: case 2: {
                    const int p = MakePoint(1 + int(random() % size), 1 + int(random() % size));
                    Play(p);
                    step = "click " + std::to_string(p);
                    break;
                }
                case 3: {  // a point of some sequence, the likeliest to be answered
                    std::vector<int> points;
                    for (const auto* list : {&model.correct, &model.wrong})
                        for (const Sequence& s : *list)
                            for (const Entry& e : s) points.push_back(e.point);
                    const int p = points.empty() ? PassPoint : points[random() % points.size()];
                    Play(p);
                    step = "sequence point " + std::to_string(p);
                    break;
                }
                case 4: Play(PassPoint); step = "pass"; break;
                case 5: h.page->toolbar->nextMoveControl()->performClick(); step = "next"; break;
                case 6: h.page->toolbar->prevMoveControl()->performClick(); step = "previous"; break;
                case 7: h.page->toolbar->firstMoveControl()->performClick(); step = "first"; break;
                case 8: h.page->toolbar->autoReplayControl()->performClick(); step = "play/pause"; break;
                case 9: h.Advance(1200); step = "1.2 s"; break;
                case 10: h.Advance(250); step = "reply delay"; break;
                default: h.controller().lastMoveAction(); step = "last"; break;
            }
            if (!Check(step + " (" + std::to_string(i) + ")")) return;
        }
    }

    DiagramPageHarness& h;
    const GoDiagram& d;
    std::string name;
    std::mt19937 random;
    ProblemModel model;
    GoBoard board{JapaneseRules(19)};  // the oracle's
    TgDiagramView* view = nullptr;
    int checks = 0;   // steps compared
    int skipped = 0;  // steps the rules board could not replay
};

void Walk(const Flow& flow, std::vector<const GoDiagram*>& out) {
    if (const auto* diagram = dynamic_cast<const FlowDiagram*>(&flow)) out.push_back(&diagram->diagram);
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) Walk(**it, out);
}

class DiagramReplayAgreement : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { EnsureDiagramEnvironment(); }
    ScopedOption delay{kOptDelayNoComment, 250};
};

TEST_F(DiagramReplayAgreement, SampleBooks) {
    int diagrams = 0, problems = 0, checks = 0;
    uint32_t seed = 1;
    for (const char* file : {"shape-lessons.folian", "life-and-death.folian", "endgame-notes.folian",
                             "three-tongues.folian", "broken.folian"}) {
        std::unique_ptr<FlowBook> book(
            ReadFlowBookFromFile(String8((kBooks + file).c_str()), String8(kBooks.c_str())));
        ASSERT_NE(book, nullptr) << file;
        std::vector<const GoDiagram*> found;
        Walk(*book, found);
        for (size_t i = 0; i < found.size(); ++i) {
            DiagramPageHarness h;
            Runner run(h, *found[i], std::string(file) + " diagram " + std::to_string(i), seed++);
            if (found[i]->IsProblem()) {
                ++problems;
                run.PlayCorrectLines();
            } else {
                // Becoming active sets the index to 0; the page then shows the diagram there.
                h.controller().switchToDiagramView(run.view);
                h.controller().refreshDiagram();
            }
            run.RandomSteps(80);
            ++diagrams;
            checks += run.checks;
        }
    }
    EXPECT_GT(diagrams, 5);
    EXPECT_GT(problems, 0);
    std::printf("sample books: %d diagrams, %d problems, %d steps compared\n", diagrams, problems,
                checks);
}

TEST_F(DiagramReplayAgreement, GamesOfTheCollection) {
    if (!std::filesystem::exists(kGamesDir)) GTEST_SKIP() << "goban-original-games not installed";
    GameTrees trees;
    const std::vector<TreeGame> games = ReadCollection(trees);
    ASSERT_FALSE(games.empty());
    std::mt19937 random(52);
    int diagrams = 0, checks = 0, skipped = 0;
    // Every fifth game: a stretch of its moves as a diagram, then as a problem whose correct
    // line is the game's next moves and whose wrong lines are other points.
    for (size_t g = 0; g < games.size(); g += 5) {
        const GoData full = BuildGoData(games[g].game);
        const int n = full.MoveCount();
        if (n < 20) continue;
        const int start = 1 + int(random() % uint32_t(n - 15));
        const int last = start + 6 + int(random() % 6);
        GoData stretch;
        stretch.SubRange(full, start, PointSet(), PointSet(), last);
        for (int problem = 0; problem < 2; ++problem) {
            GoDiagram d = GoDiagram::FromGoData(stretch);
            if (problem == 1) {
                List correct, wrong;
                String8 comments;
                List line;
                full.MovesInRange(last + 1, last + 5, line);
                int k = 0;
                for (ListIterator it(line); it; ++it, ++k)
                    GoDiagram::AddMove(GoData::MovePoint(*it), String8(k == 0 ? "The game move." : ""),
                                       correct, comments);
                correct.Append(0);
                const int size = full.BoardSize();
                for (int w = 0; w < 2; ++w) {
                    GoDiagram::AddMove(MakePoint(1 + int(random() % size), 1 + int(random() % size)),
                                       String8(w == 0 ? "Too slow." : ""), wrong, comments);
                }
                wrong.Append(0);
                d.AddSequences(correct, comments, false);
                d.AddSequences(wrong, comments, true);
                d.SetProblemText(String8("Find the game move."));
            }
            DiagramPageHarness h;
            Runner run(h, d, games[g].game.name + (problem ? " problem" : " diagram"), random());
            if (problem == 1) {
                run.PlayCorrectLines();
            } else {
                // Becoming active sets the index to 0; the page then shows the diagram there.
                h.controller().switchToDiagramView(run.view);
                h.controller().refreshDiagram();
            }
            run.RandomSteps(60);
            ++diagrams;
            checks += run.checks;
            skipped += run.skipped;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(diagrams, 20);
    std::printf("collection: %d diagrams and problems, %d steps compared, %d not replayable\n",
                diagrams, checks, skipped);
}

}  // namespace
