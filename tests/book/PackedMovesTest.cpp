#include "book/PackedMoves.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

namespace {

std::vector<int> Words(const PackedMoves& moves) {
    return std::vector<int>(moves.begin(), moves.end());
}

// Words keep their 12 bits; a slice is clamped to the moves there are and reads the same
// buffer; an empty list reads as no words.
TEST(PackedMoves, SlicesReadTheWordsTheyCover) {
    const PackedMoves moves(std::vector<uint16_t>{0x1001, 0x0402, 0x0803, 0x0404});
    EXPECT_EQ(Words(moves), (std::vector<int>{0x001, 0x402, 0x803, 0x404}));
    const PackedMoves middle = moves.Slice(1, 2);
    EXPECT_EQ(Words(middle), (std::vector<int>{0x402, 0x803}));
    EXPECT_EQ(middle.begin(), moves.begin() + 1) << "the slice shares the buffer";
    EXPECT_EQ(Words(middle.Slice(1, 9)), (std::vector<int>{0x803}));
    EXPECT_EQ(Words(moves.Slice(-3, 2)), (std::vector<int>{0x001, 0x402}));
    EXPECT_TRUE(moves.Slice(4, 1).IsEmpty());

    const PackedMoves none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.begin(), none.end());
    EXPECT_TRUE(PackedMoves(std::vector<uint16_t>{}).IsEmpty());
}

// The buffer lives as long as any list reads it: slices and copies outlive the list they came
// from, an assignment lets go of the old buffer, a move leaves the source empty.
TEST(PackedMoves, BufferLivesWhileAnyListReadsIt) {
    PackedMoves slice;
    PackedMoves copy;
    {
        const PackedMoves moves(std::vector<uint16_t>{5, 6, 7});
        slice = moves.Slice(2, 1);
        copy = moves;
    }
    EXPECT_EQ(Words(slice), std::vector<int>{7});
    EXPECT_EQ(Words(copy), (std::vector<int>{5, 6, 7}));

    copy = PackedMoves(std::vector<uint16_t>{9});
    EXPECT_EQ(Words(copy), std::vector<int>{9});
    const PackedMoves& same = copy;
    copy = same;
    EXPECT_EQ(Words(copy), std::vector<int>{9});

    PackedMoves moved(std::move(slice));
    EXPECT_EQ(Words(moved), std::vector<int>{7});
    EXPECT_TRUE(slice.IsEmpty());  // NOLINT(bugprone-use-after-move): a move empties
    moved.Swap(copy);
    EXPECT_EQ(Words(moved), std::vector<int>{9});
    EXPECT_EQ(Words(copy), std::vector<int>{7});
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
}

// Lists sharing one buffer are copied and dropped on several threads at once; the last one
// gone frees it (the sanitizers see a leak, a double free or a race).
TEST(PackedMoves, SharedAcrossThreads) {
    std::vector<uint16_t> words(600);
    for (size_t i = 0; i < words.size(); ++i) words[i] = uint16_t(i);
    const PackedMoves moves(words);
    std::vector<std::thread> threads;
    std::vector<int> sums(4, 0);
    for (size_t t = 0; t < sums.size(); ++t) {
        threads.emplace_back([&moves, &sums, t] {
            for (int round = 0; round < 200; ++round) {
                const PackedMoves slice = moves.Slice(round, 3);
                PackedMoves copy = slice;
                sums[t] += copy[2] - slice[0];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const int sum : sums) EXPECT_EQ(sum, 400);
}

}  // namespace
