// String8 growth on long texts: the small-text worked values stay, long texts grow by half
// their length (so building one byte by byte is linear), and no length near the int32 range
// wraps a capacity computation.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"

namespace {

// Appends count bytes one at a time and answers how often the storage moved.
int StorageMovesWhileAppending(String8& text, int count) {
    int moves = 0;
    const char* storage = text.Text();
    for (int i = 0; i < count; ++i) {
        text.AppendChar(char('a' + i % 26));
        if (text.Text() != storage) {
            ++moves;
            storage = text.Text();
        }
    }
    return moves;
}

TEST(String8Growth, SmallTextsKeepTheirWorkedValues) {
    struct Case {
        int length;    // length reached by one append to an empty string
        int capacity;  // capacity after it
    } cases[] = {{18, 40}, {100, 204}, {5000, 10004}, {20000, 25004}, {65536, 70540}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        String8 text;
        const std::string bytes(size_t(cases[i].length), 'x');
        text.Append(bytes.c_str());
        EXPECT_EQ(text.MaxLength(), cases[i].capacity) << "case " << i;
    }
}

TEST(String8Growth, LongTextsGrowByHalfTheirLength) {
    String8 text;
    const std::string bytes(100000, 'x');
    text.Append(bytes.c_str());
    EXPECT_EQ(text.MaxLength(), 150004);
    EXPECT_EQ(text.MaxLength() % 4, 0);
}

// A 40 MB comment read byte by byte used to move its storage 8,000 times (5,000 bytes each
// step), copying 160 GB; geometric growth moves it a few dozen times.
TEST(String8Growth, BuildingALongTextByteByByteIsLinear) {
    String8 text;
    const int moves = StorageMovesWhileAppending(text, 10 << 20);
    EXPECT_EQ(text.Length(), 10 << 20);
    EXPECT_LT(moves, 60);
    EXPECT_EQ(text[(10 << 20) - 1], char('a' + ((10 << 20) - 1) % 26));
}

TEST(String8Growth, AppendBytesIsExactForOneLongTextAndLinearWhenRepeated) {
    const std::string block(100000, 'y');
    String8 once;
    once.AppendBytes(block.data(), int(block.size()));
    EXPECT_EQ(once.MaxLength(), 100004);  // the exact fit of one append
    String8 repeated;
    int moves = 0;
    const char* storage = repeated.Text();
    for (int i = 0; i < 200; ++i) {
        repeated.AppendBytes(block.data(), int(block.size()));
        if (repeated.Text() != storage) ++moves;
        storage = repeated.Text();
    }
    EXPECT_EQ(repeated.Length(), 200 * 100000);
    EXPECT_LT(moves, 20);
}

// Sizes near the int32 range used to overflow in the capacity computation (a signed overflow
// under the sanitizers, a wrapped tiny block in a release build).
TEST(String8Growth, LengthsBeyondTheLimitAreRefusedUnchanged) {
    AlertQueue::Clear();
    String8 text("some text that is not inline");
    const int capacity = text.MaxLength();
    EXPECT_FALSE(text.TryReserve(int64_t{INT_MAX} + 1, 0));
    text.Reserve(INT_MAX, INT_MAX);
    text.Reserve(INT_MAX - 2, 100);
    EXPECT_EQ(text.MaxLength(), capacity);
    EXPECT_FALSE(text.TryAppendBytes(text.Text(), int64_t{String8::kMaxLength}));
    EXPECT_FALSE(text.TryAppendBytes(text.Text(), int64_t{1} << 40));
    text.AppendBytes(text.Text(), INT_MAX);
    EXPECT_STREQ(text.Text(), "some text that is not inline");
    EXPECT_EQ(text.MaxLength(), capacity);
    // The plain members report the refusal as a program error.
    EXPECT_GE(AlertQueue::Count(), 1);
    AlertQueue::Clear();
}

}  // namespace
