// Generated Go problems for the duplicate-check tests and benchmark: random start positions on
// the 19-line board, their presentations under the eight board symmetries with colours
// exchanged or not, set up at the root or below an empty root, and collections with copies
// planted at random places. Header-only, so that the benchmarks can use it without the test
// support library.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct GeneratedProblem {
    std::vector<std::pair<int, int>> black, white;  // (column, row), 1-based
    bool whiteToPlay = false;
    bool belowRoot = false;  // set up in the first child of an empty root
};

inline std::string SgfPoints(const std::vector<std::pair<int, int>>& points) {
    std::string out;
    for (const auto& [c, r] : points)
        out += std::string("[") + char('a' + c - 1) + char('a' + r - 1) + "]";
    return out;
}

// The problem as one SGF game with a one-move answer.
inline std::string ProblemSgf(const GeneratedProblem& p) {
    std::string setup;
    if (!p.black.empty()) setup += "AB" + SgfPoints(p.black);
    if (!p.white.empty()) setup += "AW" + SgfPoints(p.white);
    setup += p.whiteToPlay ? "PL[W]" : "PL[B]";
    const std::string answer = p.whiteToPlay ? ";W[ss]C[right]" : ";B[ss]C[right]";
    return p.belowRoot ? "(;SZ[19];" + setup + answer + ")" : "(;SZ[19]" + setup + answer + ")";
}

// Symmetry k of the board written out by hand, apart from the program's own table: bit 0
// exchanges columns and rows, bit 1 mirrors the columns, bit 2 the rows.
inline std::pair<int, int> TurnPoint(std::pair<int, int> p, int k) {
    auto [c, r] = p;
    if (k & 1) std::swap(c, r);
    if (k & 2) c = 20 - c;
    if (k & 4) r = 20 - r;
    return {c, r};
}

// p under symmetry k, colours exchanged with swap (the other side then plays first).
inline GeneratedProblem PresentProblem(const GeneratedProblem& p, int k, bool swap, bool belowRoot) {
    GeneratedProblem out;
    for (const auto& s : p.black) (swap ? out.white : out.black).push_back(TurnPoint(s, k));
    for (const auto& s : p.white) (swap ? out.black : out.white).push_back(TurnPoint(s, k));
    out.whiteToPlay = p.whiteToPlay != swap;
    out.belowRoot = belowRoot;
    return out;
}

// 4 to 13 stones of either colour on distinct points of columns and rows 1..18 (so the answer
// at the last point stays free), either side to play, a third set up below an empty root.
inline GeneratedProblem RandomProblem(std::mt19937& random) {
    GeneratedProblem p;
    std::set<std::pair<int, int>> used;
    const int stones = 4 + int(random() % 10);
    while (int(used.size()) < stones) {
        const std::pair<int, int> s{1 + int(random() % 18), 1 + int(random() % 18)};
        if (!used.insert(s).second) continue;
        (random() % 2 ? p.black : p.white).push_back(s);
    }
    p.whiteToPlay = random() % 2 != 0;
    p.belowRoot = random() % 3 == 0;
    return p;
}

// A collection of total problems in which planted are copies of distinct others under a random
// symmetry, colours exchanged half of the time, all in shuffled order.
struct PlantedCollection {
    std::vector<GeneratedProblem> problems;       // in list order
    std::set<std::pair<int, int>> duplicatePairs;  // (later game, earlier game), from 1
    // The whole collection as one SGF text.
    std::string Sgf() const {
        std::string all;
        for (const GeneratedProblem& p : problems) all += ProblemSgf(p) + "\n";
        return all;
    }
};

inline PlantedCollection PlantDuplicates(int total, int planted, uint32_t seed) {
    std::mt19937 random(seed);
    const int originals = total - planted;
    std::vector<GeneratedProblem> all;
    std::vector<int> source;
    for (int i = 0; i < originals; ++i) {
        all.push_back(RandomProblem(random));
        source.push_back(i);
    }
    std::vector<int> sources(static_cast<size_t>(originals));
    for (int i = 0; i < originals; ++i) sources[size_t(i)] = i;
    std::shuffle(sources.begin(), sources.end(), random);
    for (int n = 0; n < planted; ++n) {
        const int from = sources[size_t(n)];
        all.push_back(PresentProblem(all[size_t(from)], int(random() % 8), random() % 2 != 0,
                                     random() % 3 == 0));
        source.push_back(from);
    }
    std::vector<int> order(all.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = int(i);
    std::shuffle(order.begin(), order.end(), random);
    PlantedCollection out;
    std::vector<int> placeOf(all.size());
    for (size_t place = 0; place < order.size(); ++place) {
        out.problems.push_back(all[size_t(order[place])]);
        placeOf[size_t(order[place])] = int(place);
    }
    for (int n = 0; n < planted; ++n) {
        const int a = placeOf[size_t(originals + n)] + 1;
        const int b = placeOf[size_t(source[size_t(originals + n)])] + 1;
        out.duplicatePairs.insert({std::max(a, b), std::min(a, b)});
    }
    return out;
}
