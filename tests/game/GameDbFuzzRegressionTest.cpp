// Inputs the index fuzz target once failed on, replayed: what a damaged index reads as is
// written, read back and written again, and both writings are the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameDbTestSupport.h"
#include "GameTestEnv.h"
#include "foundation/FileStream.h"
#include "support/ScratchFolder.h"
#include "support/StdText.h"

namespace {

namespace fs = std::filesystem;

// The index written for roots; false when the writer refuses a game.
bool WriteIndex(std::vector<Node*>& roots, std::string& out) {
    GameDb db;
    db.BuildStrings(roots);
    FileStream stream(String8("STRING"), FileStream::kWrite);
    if (!db.WriteIndex(stream, roots)) return false;
    stream.Flush(true);
    const String8& text = stream.OutputText();
    out.assign(text.Text(), size_t(text.Length()));
    return true;
}

TEST(GameDbFuzzRegression, DamagedIndexesReadAsGamesThatWriteAndReadUnchanged) {
    EnsureGameEnvironment();
    const fs::path folder = fs::path(FOLIANS_SOURCE_DIR) / "tests/game/data/gamedb-index-crashes";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string bytes = ReadWholeFile(entry.path().string());
        std::vector<Node*> first;
        GameDb db;
        db.ReadIndexBytes(bytes.data(), bytes.size(), first);
        std::string written;
        if (WriteIndex(first, written)) {
            std::vector<Node*> second;
            GameDb again;
            EXPECT_TRUE(again.ReadIndexBytes(written.data(), written.size(), second)) << name;
            EXPECT_TRUE(again.Problems().empty()) << name;
            std::string rewritten;
            EXPECT_TRUE(WriteIndex(second, rewritten)) << name;
            EXPECT_EQ(rewritten, written) << name;
            DeleteRoots(second);
        }
        DeleteRoots(first);
        ++files;
    }
    EXPECT_GT(files, 0);
}

TEST(GameDbFuzzRegression, AKomiOfSixteenthsReadsBackWhole) {
    // 6.0625 parses a hair below 6.0625; truncated, 97 sixteenths read back as 96.
    for (int sixteenths : {97, -97, 1, -1, 104, 0, 1601}) {
        String8 text;
        GameDb::KomiText(sixteenths, text);
        EXPECT_EQ(GameDb::KomiFromText(text), sixteenths) << Str(text);
    }
    EXPECT_EQ(GameDb::KomiFromText(String8("6.06")), 96) << "two places of 97 truncate";
}

}  // namespace
