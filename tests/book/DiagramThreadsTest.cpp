// Eight threads ask captions, labels and renderings of the same diagrams at once, as the
// layout's workers and the paragraphs do, starting on diagrams whose cache is empty; every
// answer must be the one a single thread gets. Run under ThreadSanitizer too (a build with
// -fsanitize=thread of this test program).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DiagramSamples.h"
#include "DiagramTestUtil.h"
#include "board/ViewData.h"
#include "book/GoDiagram.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 6;

LanguageSet Set(uint32_t mask) {
    return LanguageSet(mask);
}

// What a single thread sees of a diagram: captions for two language sets, the label of every
// point and the printed and replay renderings' captions and labels.
struct Answers {
    std::string english;
    std::string both;
    std::vector<std::string> labels;
    std::string printed;
    std::string replay;
};

std::string RenderingText(const GoDiagram& d, LanguageSet languages, int upTo) {
    auto v = std::make_unique<ViewData>(d.BoardSize());
    d.FillViewData(*v, languages, upTo, nullptr);
    std::string out = v->caption.Text();
    String8 label;
    for (int p = 0; p < kNumPointSlots; ++p) {
        out += std::to_string(v->flags[p] & 0x80000000000007ull);
        if (v->LabelTextAt(p, label)) out += label.Text();
    }
    return out;
}

const uint32_t kEnglishBit = LanguageSet::Bit(9);
const uint32_t kBoth = LanguageSet::Bit(9) | LanguageSet::Bit(17);

Answers Ask(const GoDiagram& d, int thread) {
    Answers a;
    // Threads start with different questions, so fills race with reads.
    if (thread % 2 == 0) a.english = d.CaptionText(Set(kEnglishBit)).Text();
    String8 label;
    for (int p = 0; p < kNumPointSlots; ++p) {
        d.LabelAt(p, label);
        a.labels.emplace_back(label.Text());
    }
    a.both = d.CaptionText(Set(kBoth)).Text();
    if (thread % 2 != 0) a.english = d.CaptionText(Set(kEnglishBit)).Text();
    a.printed = RenderingText(d, Set(thread % 3 == 0 ? kBoth : kEnglishBit), -1);
    a.replay = RenderingText(d, Set(kEnglishBit), d.MoveCount() / 2);
    return a;
}

bool Same(const Answers& a, const Answers& b) {
    return a.english == b.english && a.both == b.both && a.labels == b.labels &&
           a.replay == b.replay;
}

TEST(DiagramThreads, EightThreadsAskTheSameDiagramsAtOnce) {
    EnsureDiagramEnvironment();
    const std::vector<DiagramSample>& samples = DiagramSamples();
    std::vector<Answers> expected;
    for (const DiagramSample& s : samples) {
        GoDiagram d = BuildSample(s);
        d.Caption().Set(9, String8("Diagram"));
        d.Caption().Set(17, String8("\xe5\x9b\xb3"));
        expected.push_back(Ask(d, 0));
    }
    std::atomic<int> mismatches{0};
    for (int round = 0; round < kRounds; ++round) {
        std::vector<GoDiagram> diagrams;
        for (const DiagramSample& s : samples) {
            diagrams.push_back(BuildSample(s));
            diagrams.back().Caption().Set(9, String8("Diagram"));
            diagrams.back().Caption().Set(17, String8("\xe5\x9b\xb3"));
        }
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                while (!go.load()) std::this_thread::yield();
                for (size_t i = 0; i < diagrams.size(); ++i) {
                    const size_t k = (i + size_t(t)) % diagrams.size();
                    const Answers a = Ask(diagrams[k], t);
                    if (!Same(a, expected[k])) ++mismatches;
                    // The printed caption of a rendering is the one the cache gives.
                    if (a.printed.rfind(t % 3 == 0 ? a.both : a.english, 0) != 0) ++mismatches;
                }
            });
        }
        go = true;
        for (std::thread& thread : threads) thread.join();
    }
    EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
