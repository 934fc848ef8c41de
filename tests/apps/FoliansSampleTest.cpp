// The program run on the samples that ship with it, as scripts/run-sample.sh runs it: it finds
// its translation resource beside itself in the build tree and shows its own words, never a
// "TODO: <id>" marker of a text missing from language.tmx.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "ProgramRun.h"

namespace {

// Runs the built program on a sample file.
ProgramRun RunProgram(const std::string& sample) {
    return RunProgramWith(std::string("'") + FOLIANS_SOURCE_DIR + "/samples/" + sample + "'");
}

TEST(FoliansSample, GamesShowTranslatedTextsWithoutMarkers) {
    const ProgramRun run = RunProgram("games.sgf");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("TODO: "), std::string::npos) << run.output;
    // Texts taken from language.tmx by string id: results and a rules name.
    EXPECT_NE(run.output.find("White Player wins by 2½ points"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("黒番 wins by resignation"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("rules Japanese"), std::string::npos) << run.output;
}

TEST(FoliansSample, MoveListShowsNoMarkers) {
    const ProgramRun run = RunProgram("moves.txt");
    // The sample ends in Z9, no point of a 19 board, on purpose: not every move read cleanly.
    ASSERT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("line "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("TODO: "), std::string::npos) << run.output;
}

// The sample move list saved with a byte-order mark, as editors save one: the mark is no part
// of the first word, in UTF-8 and in UTF-16 of either order (as a game file's is not); the
// lines read are those of the sample as it is.
TEST(FoliansSample, MoveListWithAByteOrderMarkReadsAsWithout) {
    std::ifstream sample(std::string(FOLIANS_SOURCE_DIR) + "/samples/moves.txt", std::ios::binary);
    const std::string moves((std::istreambuf_iterator<char>(sample)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(moves.empty());
    const ProgramRun plain = RunProgram("moves.txt");
    const auto utf16 = [&moves](bool little) {
        std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
        for (const char c : moves) bytes += little ? std::string{c, '\0'} : std::string{'\0', c};
        return bytes;
    };
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF" + moves},
        {"UTF-16 LE mark", utf16(true)},
        {"UTF-16 BE mark", utf16(false)},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        const std::string path = folder.Path("moves.txt");
        ASSERT_TRUE(WriteWholeFile(path, c.bytes)) << c.name;
        const ProgramRun run = RunProgramWith("'" + path + "'");
        EXPECT_EQ(run.status, plain.status) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output, plain.output) << c.name;
    }
}

TEST(FoliansSample, BooksListChaptersFlowsAndMessages) {
    // The lesson book reads cleanly but for its picture, which only a package of it would hold:
    // read as source, that picture is named as not found (status 1).
    const ProgramRun lessons = RunProgram("books/shape-lessons.folian");
    ASSERT_EQ(lessons.status, 1) << lessons.output;
    // Its includes, two deep, are read from the book's own folder.
    for (const char* part : {"book #shape-lessons \"Lessons in Shape\"",
                             "chapter #shape1 (line 9): paragraph", "chapter #end (line 497)",
                             "11 chapters; flows by kind: chapter 11, include 3",
                             "line 58: picture not found: shape1.jpg\n1 message"}) {
        EXPECT_NE(lessons.output.find(part), std::string::npos) << part << "\n" << lessons.output;
    }
    const ProgramRun broken = RunProgram("books/broken.folian");
    ASSERT_EQ(broken.status, 1) << broken.output;
    for (const char* part : {"line 56: chapter ID needs to be unique: br1",
                             "line 67: comments can't be empty", "9 messages"}) {
        EXPECT_NE(broken.output.find(part), std::string::npos) << part << "\n" << broken.output;
    }
    EXPECT_EQ(broken.output.find("TODO: "), std::string::npos) << broken.output;
}

}  // namespace
