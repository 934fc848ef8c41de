#include "foundation/Assertion.h"

#include <gtest/gtest.h>

#include <sstream>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"

namespace {

class AssertionTest : public ::testing::Test {
  protected:
    void SetUp() override { AlertQueue::Clear(); }
    void TearDown() override { AlertQueue::Clear(); }

    // Text of the single queued alert; fails when there is not exactly one.
    static String8 OnlyAlertText() {
        EXPECT_EQ(AlertQueue::Count(), 1);
        AlertRecord record;
        if (!AlertQueue::TakeNext(record)) return String8();
        EXPECT_EQ(record.kind, kAlertAssertion);
        EXPECT_EQ(record.stringId, 0);
        AlertQueue::RemoveFirst();
        return record.text;
    }
};

TEST_F(AssertionTest, TrueConditionPostsNothing) {
    CheckAssertion(1, "never", "a\\b.cpp", 3);
    CheckAssertion(-7, "never", "a\\b.cpp", 3);
    EXPECT_EQ(AlertQueue::Count(), 0);
}

TEST_F(AssertionTest, FailedAssertionPostsFileLineAndMessage) {
    struct Case {
        const char* path;
        int line;
        const char* message;
        const char* text;
    };
    const Case cases[] = {
        {"kvfile", 1288, "WriteNode", "kvfile(1288) WriteNode"},
        {"C:\\src\\kvcore\\kvfile.cpp", 12, "bad", "kvfile.cpp(12) bad"},
        {"C:\\src\\kvcore\\", 5, "m", "C:\\src\\kvcore\\(5) m"},  // ends in a backslash
        {"/home/src/kvfile.cpp", 9, "m", "kvfile.cpp(9) m"},  // the build machine's path
        {"/home/src/", 6, "m", "/home/src/(6) m"},           // ends in a slash
        {"C:\\src/kvcore\\kvfile.cpp", 7, "m", "kvfile.cpp(7) m"},  // mixed: the last one
        {"src\\kv/file.cpp", 8, "m", "file.cpp(8) m"},
        {"x\\y.cpp", -4, "neg", "y.cpp(-4) neg"},
        {nullptr, 1, "no path", "(1) no path"},
        {"p\\q.cpp", 2, nullptr, "q.cpp(2) "},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        CheckAssertion(0, cases[i].message, cases[i].path, cases[i].line);
        EXPECT_EQ(OnlyAlertText(), cases[i].text) << "case " << i;
    }
}

TEST_F(AssertionTest, SourceFileOfTheCallerIsShownByItsBaseName) {
    // __FILE__ is an absolute path on the build machine; the user sees the file name only.
    const int line = __LINE__;
    CheckAssertion(0, "here", __FILE__, line);
    EXPECT_EQ(std::string(OnlyAlertText().Text()),
              "AssertionTest.cpp(" + std::to_string(line) + ") here");
}

TEST_F(AssertionTest, CallerGoesOnAndRepeatsAreQueuedOnce) {
    int reached = 0;
    for (int i = 0; i < 3; ++i) {
        CheckAssertion(0, "same", "f.cpp", 1);
        ++reached;
    }
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(OnlyAlertText(), "f.cpp(1) same");
}

TEST(AssertionHelpersTest, LabelLetters) {
    const int next[][2] = {{'A', 'B'}, {'Y', 'Z'}, {'Z', 'a'}, {'a', 'b'}, {'z', 'z'}};
    for (size_t i = 0; i < std::size(next); ++i) {
        EXPECT_EQ(NextLabelLetter(next[i][0]), next[i][1]) << "case " << i;
    }
    const int lowerFirst[][2] = {{'a', 'b'}, {'z', 'A'}, {'A', 'B'}, {'Z', 'Z'}};
    for (size_t i = 0; i < std::size(lowerFirst); ++i) {
        EXPECT_EQ(NextLabelLetterLowerFirst(lowerFirst[i][0]), lowerFirst[i][1]) << "case " << i;
    }
    EXPECT_EQ(NextLabelLetter(127), -128);  // the next signed 8-bit character
}

TEST(AssertionHelpersTest, DigitsLengthAndStreaming) {
    const int digits[][2] = {{9, 1}, {10, 2}, {100, 3}, {-5, 1}, {0, 1}, {2147483647, 10}};
    for (size_t i = 0; i < std::size(digits); ++i) {
        EXPECT_EQ(CountDecimalDigits(digits[i][0]), digits[i][1]) << "case " << i;
    }
    EXPECT_EQ(SafeStrLen(nullptr), 0u);
    EXPECT_EQ(SafeStrLen("abc"), 3u);
    std::ostringstream out;
    out << String8("ab") << String8() << String8("c");
    EXPECT_EQ(out.str(), "abc");
}

}  // namespace
