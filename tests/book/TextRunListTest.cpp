// The run list against a plain model of adding a run as the paragraph defines it: append,
// bubble passes until the list is ordered, then merge overlapping runs of one style (or one
// font) into the first of them in list order, rescanning from the start after each merge.
// The list keeps every merged run in order at once, where the model leaves it for the next
// bubble passes; so the list must equal the model's list stably sorted, survivor for survivor.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ParagraphTestUtil.h"
#include "book/TextRunList.h"

namespace {

struct ModelRun {
    int kind;  // 0 style, 1 font, 2 point (never merged)
    int key;   // style number, font number or point
    int start;
    int end;
    int id;    // which added run this is (the survivor of a merge keeps its own)
};

bool Mergeable(const ModelRun& r) {
    return r.kind != 2;
}

void ModelAdd(std::vector<ModelRun>& runs, const ModelRun& run) {
    if (Mergeable(run) && run.start == run.end) return;
    runs.push_back(run);
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (size_t i = 0; i + 1 < runs.size(); ++i) {
            const ModelRun& a = runs[i];
            const ModelRun& b = runs[i + 1];
            if (b.start < a.start || (b.start == a.start && b.end > a.end)) {
                std::swap(runs[i], runs[i + 1]);
                exchanged = true;
            }
        }
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < runs.size() && !merged; ++a) {
            for (size_t b = 0; b < runs.size() && !merged; ++b) {
                if (a == b || !Mergeable(runs[a]) || runs[a].kind != runs[b].kind ||
                    runs[a].key != runs[b].key) {
                    continue;
                }
                if (std::max(runs[a].start, runs[b].start) < std::min(runs[a].end, runs[b].end)) {
                    runs[a].start = std::min(runs[a].start, runs[b].start);
                    runs[a].end = std::max(runs[a].end, runs[b].end);
                    runs.erase(runs.begin() + long(b));
                    merged = true;
                }
            }
        }
    }
}

// The order a merge leaves to the next bubble passes, restored at once as the list does.
void SortStably(std::vector<ModelRun>& runs) {
    std::stable_sort(runs.begin(), runs.end(), [](const ModelRun& x, const ModelRun& y) {
        return x.start < y.start || (x.start == y.start && x.end > y.end);
    });
}

std::unique_ptr<TextRun> MakeRun(const ModelRun& r) {
    switch (r.kind) {
        case 0:
            return std::make_unique<TextRunWithStyle>(r.start, r.end, r.key, double(r.id));
        case 1:
            return std::make_unique<TextRunWithFont>(r.start, r.end,
                                                     String8(std::to_string(r.key).c_str()));
        default:
            return std::make_unique<TextRunWithPoint>(r.start, r.end, r.key * 1000 + r.id);
    }
}

std::string Describe(const std::vector<ModelRun>& runs) {
    std::string out;
    for (const ModelRun& r : runs) {
        out += std::to_string(r.kind) + ":" + std::to_string(r.key) + "[" +
               std::to_string(r.start) + "," + std::to_string(r.end) + ")";
        if (r.kind != 1) out += "#" + std::to_string(r.id);
        out += " ";
    }
    return out;
}

std::string Describe(const TextRunList& list) {
    std::string out;
    for (const auto& run : list) {
        switch (run->Kind()) {
            case TextRunKind::Style: {
                const auto& s = static_cast<const TextRunWithStyle&>(*run);
                out += "0:" + std::to_string(s.style);
                break;
            }
            case TextRunKind::Font:
                out += "1:" + std::string(static_cast<const TextRunWithFont&>(*run).font.Text());
                break;
            default:
                out += "2:" + std::to_string(static_cast<const TextRunWithPoint&>(*run).point / 1000);
                break;
        }
        out += "[" + std::to_string(run->start) + "," + std::to_string(run->end) + ")";
        if (run->Kind() == TextRunKind::Style) {
            out += "#" + std::to_string(int(static_cast<const TextRunWithStyle&>(*run).value));
        } else if (run->Kind() == TextRunKind::Point) {
            out += "#" + std::to_string(static_cast<const TextRunWithPoint&>(*run).point % 1000);
        }
        out += " ";
    }
    return out;
}

TEST(TextRunList, AddsAndMergesAsThePlainModel) {
    std::mt19937 rng(29);
    for (int round = 0; round < 800; ++round) {
        const int span = 4 + round % 30;
        std::uniform_int_distribution<int> position(0, span);
        std::uniform_int_distribution<int> kind(0, 5);
        std::vector<ModelRun> model;
        TextRunList list;
        // Some rounds begin with many small bold runs, so that one run merges with many.
        for (int k = 0; round % 5 == 0 && k < 15; ++k) {
            const ModelRun run{0, 1, 2 * k, 2 * k + 1, 100 + k};
            ModelAdd(model, run);
            list.Add(MakeRun(run));
        }
        for (int id = 0; id < 24; ++id) {
            int a = position(rng);
            int b = position(rng);
            if (a > b) std::swap(a, b);
            const int k = kind(rng);
            // Mostly styles 1 and 2, some fonts and empty-able anchors.
            const ModelRun run{k < 4 ? 0 : k == 4 ? 1 : 2, k < 4 ? 1 + k % 2 : k, a, b, id};
            ModelAdd(model, run);
            list.Add(MakeRun(run));
            std::vector<ModelRun> sorted = model;
            std::stable_sort(sorted.begin(), sorted.end(), [](const ModelRun& x, const ModelRun& y) {
                return x.start < y.start || (x.start == y.start && x.end > y.end);
            });
            ASSERT_EQ(Describe(list), Describe(sorted)) << "round " << round << " add " << id;
        }
    }
}

TEST(TextRunList, TakeAndMoveKeepTheIndex) {
    TextRunList list;
    list.Add(std::make_unique<TextRunWithStyle>(0, 4, 1, 1.0));
    list.Add(std::make_unique<TextRunWithStyle>(6, 9, 1, 1.0));
    list.Add(std::make_unique<TextRunWithPoint>(5, 5, 7));
    // Removing the space between moves the two bold runs together: they touch, and stay two.
    list.MapPositions([](int x) { return x <= 4 ? x : x >= 6 ? x - 2 : 4; });
    ASSERT_EQ(list.Size(), 3);
    EXPECT_EQ(list[0].start, 0);
    EXPECT_EQ(list[1].start, 4);  // the second bold run, [4, 7), before the anchor [4, 4)
    EXPECT_EQ(list[1].end, 7);
    // A run added over the seam merges with both.
    list.Add(std::make_unique<TextRunWithStyle>(3, 5, 1, 1.0));
    Paragraph paragraph = Paragraph::FromText("abcdefg");
    paragraph.AddRuns(list.TakeAll());
    EXPECT_EQ(DescribeRuns(paragraph), "s1[0,7) p7[4,4)");
    EXPECT_EQ(list.Size(), 0);
}

}  // namespace

namespace {

// Styling a range as the paragraph defines it, on the model: bold and italic runs the range
// touches are cut to it in place (taking the value, and style 3 where they carry the other
// style); the pieces outside and the rest of the range are then added one by one. The walk
// goes over the list in order (a merge's survivor already moved to its place).
void ModelApplyStyle(std::vector<ModelRun>& runs, int from, int to, int s, int value) {
    SortStably(runs);
    int pos = from;
    std::vector<ModelRun> added;
    for (ModelRun& r : runs) {
        if (r.kind != 0 || (r.key != 1 && r.key != 2)) continue;
        const int lo = std::max(pos, r.start);
        const int hi = std::min(r.end, to);
        if (lo >= hi) continue;
        const ModelRun old = r;
        r.start = lo;
        r.end = hi;
        r.id = value;
        if (r.key != s) r.key = 3;
        if (old.start < lo) {
            added.push_back({0, old.key, old.start, lo, value});
            pos = hi;
        }
        if (old.end > hi) {
            added.push_back({0, old.key, hi, old.end, value});
            break;
        }
    }
    if (pos < to) added.push_back({0, s, pos, to, value});
    for (const ModelRun& r : added) ModelAdd(runs, r);
}

// The runs of a description in order of range, then of their text: the order of runs with
// equal ranges no longer counts.
std::string TiesSorted(const std::string& described) {
    std::vector<std::pair<std::pair<int, int>, std::string>> runs;
    std::istringstream in(described);
    std::string word;
    while (in >> word) {
        const size_t open = word.find('[');
        const int start = std::stoi(word.substr(open + 1));
        const int end = std::stoi(word.substr(word.find(',', open) + 1));
        runs.push_back({{start, -end}, word});
    }
    std::sort(runs.begin(), runs.end());
    std::string out;
    for (const auto& run : runs) out += run.second + " ";
    return out;
}

TEST(TextRunList, StylingARangeAsThePlainModel) {
    std::mt19937 rng(31);
    for (int round = 0; round < 3000; ++round) {
        const int span = 3 + round % 20;
        std::uniform_int_distribution<int> position(0, span);
        std::vector<ModelRun> model;
        Paragraph paragraph = Paragraph::FromText(String8(std::string(size_t(span), 'x').c_str()));
        for (int k = 0; k < 6; ++k) {
            int a = position(rng);
            int b = position(rng);
            if (a > b) std::swap(a, b);
            const ModelRun run{0, 1 + int(rng() % 3), a, b, 0};
            ModelAdd(model, run);
            paragraph.AddRun(MakeRun(run));
        }
        for (int op = 1; op <= 2; ++op) {
            int a = position(rng);
            int b = position(rng);
            if (a > b) std::swap(a, b);
            const int s = 1 + int(rng() % 2);
            ModelApplyStyle(model, a, b, s, op);
            paragraph.ApplyStyle(a, b, s, double(op));
        }
        // The list merges the runs cut in place before it adds the pieces, where the model adds
        // first and merges after: runs of one range but different styles may then stand in
        // the other order. Ranges, styles, values and every other position agree.
        ASSERT_EQ(TiesSorted(Describe(TextRunList(paragraph.RunList()))), TiesSorted(Describe(model)))
            << "round " << round;
    }
}

}  // namespace
