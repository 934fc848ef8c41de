// Diagram problems against a plain model: random sets of correct and wrong sequences (points,
// comments, sequence ends) answered for random reader moves give the same continuations,
// comments and status as a list of sequences searched the obvious way.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "DiagramTestUtil.h"
#include "book/GoDiagram.h"

namespace {

struct Entry {
    int point;
    int comment;  // index into the comments, -1 for none
};
using Sequence = std::vector<Entry>;

struct Model {
    std::vector<Sequence> correct;
    std::vector<Sequence> wrong;
    std::vector<std::string> comments;
    std::string problemText;
    bool choices = false;

    bool correctStored = false;  // the stored correct list holds any entry, ends included

    // A stored list of sequence ends alone still counts: the diagram asks whether its correct
    // list is empty, not whether a sequence in it has a point.
    bool IsProblem() const { return correctStored || choices; }
    // The next points of every sequence that begins with moves, and the comment at the last
    // move of the first such sequence that has one there.
    static std::vector<int> Next(const std::vector<Sequence>& sequences,
                                 const std::vector<int>& moves,
                                 const std::vector<std::string>& comments, std::string& comment) {
        std::vector<int> out;
        comment.clear();
        const size_t c = moves.size();
        for (const Sequence& s : sequences) {
            if (s.size() < c) continue;
            bool match = true;
            for (size_t i = 0; i < c && match; ++i) match = s[i].point == moves[i];
            if (!match) continue;
            if (s.size() > c) out.push_back(s[c].point);
            if (c > 0 && comment.empty() && s[c - 1].comment >= 0)
                comment = comments[size_t(s[c - 1].comment)];
        }
        return out;
    }
};

std::string Join(const std::vector<int>& points) {
    std::string out;
    for (int p : points) out += std::to_string(p) + " ";
    return out;
}

std::string Join(const List& points) {
    std::string out;
    for (ListIterator it(points); it; ++it) out += std::to_string(int(*it)) + " ";
    return out;
}

TEST(GoDiagramProblem, RandomSequencesAnswerLikeAPlainModel) {
    EnsureDiagramEnvironment();
    std::mt19937 random(20261227);
    auto draw = [&random](int n) { return int(random() % uint32_t(n)); };
    // Few distinct points, so that sequences share beginnings.
    const int pool[] = {Pt("D4"), Pt("C3"), Pt("Q16"), Pt("R4"), Pt("K10"), Pt("A1")};
    for (int round = 0; round < 400; ++round) {
        Model model;
        GoDiagram diagram;
        String8 comments;
        List lists[2];
        for (int which = 0; which < 2; ++which) {
            std::vector<Sequence>& sequences = which == 0 ? model.correct : model.wrong;
            const int count = draw(4);
            if (draw(5) == 0) lists[which].Append(0);  // a leading end
            for (int s = 0; s < count; ++s) {
                if (s > 0) lists[which].Append(0);
                Sequence sequence;
                const int length = draw(5);
                for (int i = 0; i < length; ++i) {
                    const int point = pool[draw(6)];
                    std::string comment;
                    if (draw(3) == 0) comment = "c" + std::to_string(round) + "." + std::to_string(i);
                    GoDiagram::AddMove(point, String8(comment.c_str()), lists[which], comments);
                    if (!comment.empty()) model.comments.push_back(comment);
                    sequence.push_back({point, comment.empty() ? -1 : int(model.comments.size()) - 1});
                }
                sequences.push_back(sequence);
            }
            if (draw(4) == 0) lists[which].Append(0);  // a trailing end
        }
        model.correctStored = !lists[0].IsEmpty();
        diagram.AddSequences(lists[0], comments, false);
        diagram.AddSequences(lists[1], comments, true);
        if (draw(3) == 0) {
            model.problemText = "problem " + std::to_string(round);
            diagram.SetProblemText(String8(model.problemText.c_str()));
        }
        if (draw(6) == 0) {
            model.choices = true;
            diagram.SetChoices(String8("A|B=1"), false);
        }
        ASSERT_EQ(diagram.IsProblem(), model.IsProblem()) << round;

        for (int ask = 0; ask < 12; ++ask) {
            // The reader's moves: a prefix of a sequence, sometimes with a stray point.
            std::vector<int> moves;
            const std::vector<Sequence>& from = draw(2) ? model.correct : model.wrong;
            if (!from.empty()) {
                const Sequence& s = from[size_t(draw(int(from.size())))];
                const int length = draw(int(s.size()) + 2);
                for (int i = 0; i < length && i < int(s.size()); ++i) moves.push_back(s[size_t(i)].point);
            }
            if (draw(4) == 0) moves.push_back(pool[draw(6)]);
            List reader;
            int colour = 1 + draw(2);
            for (int p : moves) {
                reader.Append(GoData::MakeMove(colour, p));
                colour = 3 - colour;
            }
            const std::string where = "round " + std::to_string(round) + " moves " + Join(moves);

            std::string correctComment;
            std::string wrongComment;
            const std::vector<int> correct = Model::Next(model.correct, moves, model.comments, correctComment);
            const std::vector<int> wrong = Model::Next(model.wrong, moves, model.comments, wrongComment);
            List out;
            String8 comment;
            EXPECT_EQ(diagram.ContinuationsWithComment(&reader, false, out, comment), !correct.empty()) << where;
            EXPECT_EQ(Join(out), Join(correct)) << where;
            EXPECT_EQ(std::string(comment.Text()), correctComment) << where;
            EXPECT_EQ(diagram.WrongContinuations(&reader, out), !wrong.empty()) << where;
            EXPECT_EQ(Join(out), Join(wrong)) << where;
            EXPECT_EQ(diagram.NoCorrectContinuation(&reader), model.IsProblem() && correct.empty()) << where;
            EXPECT_EQ(diagram.NoContinuation(&reader),
                      model.IsProblem() && correct.empty() && wrong.empty()) << where;

            String8 text;
            std::string expected;
            if (model.IsProblem()) {
                expected = !correctComment.empty() ? correctComment
                           : !wrongComment.empty() ? wrongComment
                                                   : model.problemText;
            }
            EXPECT_EQ(diagram.ProblemText(ask, &reader, text), !expected.empty()) << where;
            EXPECT_EQ(std::string(text.Text()), expected) << where;
            EXPECT_EQ(diagram.ProblemText(-1, &reader, text),
                      model.IsProblem() && !model.problemText.empty()) << where;
            EXPECT_EQ(std::string(text.Text()), model.IsProblem() ? model.problemText : "") << where;
            if (HasFailure()) return;
        }
    }
}

TEST(GoDiagramProblem, NullMovesAndTextsOfTheProblem) {
    EnsureDiagramEnvironment();
    GoDiagram d;
    List out;
    d.AddSequences(Points("D4 C3"), String8(), false);
    EXPECT_FALSE(d.CorrectContinuations(nullptr, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_TRUE(d.NoContinuation(nullptr));
    String8 all;
    d.AllProblemTexts(all);
    EXPECT_STREQ(all.Text(), "");
    List correct;
    String8 comments;
    GoDiagram::AddMove(Pt("D4"), String8("first"), correct, comments);
    GoDiagram::AddMove(Pt("C3"), String8("second"), correct, comments);
    d.AddSequences(correct, comments, false);
    d.SetProblemText(String8("Black to live"));
    d.AllProblemTexts(all);
    EXPECT_STREQ(all.Text(), "first\tsecond\tBlack to live");
    String8 text;
    List one = MoveWords("B D4");
    EXPECT_TRUE(d.ProblemText(0, &one, text));
    EXPECT_STREQ(text.Text(), "first");
    EXPECT_TRUE(d.ProblemText(-1, &one, text));
    EXPECT_STREQ(text.Text(), "Black to live");
    List other = MoveWords("B Q16");
    EXPECT_TRUE(d.ProblemText(0, &other, text));
    EXPECT_STREQ(text.Text(), "Black to live");
    GoDiagram none;
    EXPECT_FALSE(none.NoContinuation(&one)) << "no problem: every status question is false";
    EXPECT_FALSE(none.NoCorrectContinuation(&one));
    EXPECT_FALSE(none.ProblemText(0, &one, text));
}

TEST(GoDiagramProblem, ChoicesTable) {
    EnsureDiagramEnvironment();
    const struct {
        const char* choices;
        const char* correct;  // after SetChoices with makeCorrect; "-" when left alone
        const char* display;
    } cases[] = {
        {"A!|B=2|C=2", "Q16 C3", "AB = 2 points\nC = 2 points"},
        {"A!|B|C", "D4", "ABC"},
        {"A=3|B=-1|C=3!", "D4 C3 C3", "A = 3 points\nB = -1 points\nC = 3 points"},
        {" A = 1 | B=0", "D4", "A = 1 point\nB = 0 points"},
        {"Z=5|A=1|c=9", "D4", "Z = 5 points\nA = 1 point\nc = 9 points"},
        {"||", "-", ""},
        {"B=", "Q16", "B = 0 points"},
    };
    for (const auto& c : cases) {
        GoDiagram d;
        d.SetLabels(String8("A=D4\tB=Q16\tC=C3"));
        d.AddSequences(Points("K10"), String8(), false);
        d.SetChoices(String8(c.choices), true);
        const std::string correct = DescribePoints(d.CorrectSequences());
        EXPECT_EQ(correct, std::string(c.correct) == "-" ? "K10" : c.correct) << c.choices;
        String8 out;
        ChoicesText(String8(c.choices), out);
        EXPECT_STREQ(out.Text(), c.display) << c.choices;
        GoDiagram stored;
        stored.SetChoices(String8(c.choices), false);
        EXPECT_TRUE(stored.CorrectSequences().IsEmpty()) << "without makeCorrect only the text";
    }
}

}  // namespace
