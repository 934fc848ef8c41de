// The program given book packages (".folianz", zips of a book source and its pictures) made here
// from the shipped samples: it reads each as the book window does and summarises its book as
// it summarises a book source, never as a move list or a game file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "shell/PngBytes.h"
#include "shell/ZipEntry.h"
#include "support/ScratchFolder.h"

namespace {

std::string Sample(const std::string& name) {
    return ReadWholeFile(std::string(FOLIANS_SOURCE_DIR) + "/samples/" + name);
}

// A picture that decodes (the bytes of a PNG kept in the repository; the name's extension
// only tells the package which entries are pictures).
std::string Picture() {
    return ReadWholeFile(std::string(FOLIANS_SOURCE_DIR) +
                         "/tests/shell/goldens/boardimage/black-and-white.png");
}

class FoliansPackageTest : public ::testing::Test {
  protected:
    // Writes entries as the package name in the scratch folder; its path, quoted for the shell.
    std::string Package(const std::string& name, const std::vector<ZipEntry>& entries) {
        const std::string path = m_folder.Path(name);
        EXPECT_TRUE(WriteZip(path, entries)) << name;
        return "'" + path + "'";
    }

    ScratchFolder m_folder;
};

// Nothing of the package's bytes is taken for moves or games.
void ExpectNotReadAsOtherFiles(const ProgramRun& run) {
    EXPECT_EQ(run.output.find("is not a move"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("game 1"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("TODO: "), std::string::npos) << run.output;
}

TEST_F(FoliansPackageTest, SummarisesItsBookAsTheSourceIsSummarised) {
    const std::string sample = Sample("sample.folian");
    ASSERT_FALSE(sample.empty());
    const ProgramRun source =
        RunProgramWith(std::string("'") + FOLIANS_SOURCE_DIR + "/samples/sample.folian'");
    ASSERT_EQ(source.status, 0) << source.output;
    // Stored or deflated, in a folder or not, with any letter case of the extension.
    const std::vector<std::pair<std::string, ZipEntry>> cases = {
        {"s.folianz", {"sample.folian", sample}},
        {"stored.folianz", {"sample.folian", sample, 0}},
        {"folder.FOLIANZ", {"book/sample.folian", sample}},
    };
    for (const auto& [name, entry] : cases) {
        const ProgramRun run = RunProgramWith(Package(name, {entry}));
        EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_EQ(run.output, source.output) << name;
        ExpectNotReadAsOtherFiles(run);
    }
}

TEST_F(FoliansPackageTest, PicturesTheBookNamesAreLookedForInThePackage) {
    const std::string book = Sample("books/endgame-notes.folian");
    ASSERT_FALSE(book.empty());
    std::vector<ZipEntry> all = {{"endgame-notes.folian", book}};
    ASSERT_FALSE(Picture().empty());
    for (int i = 1; i <= 10; ++i)
        all.push_back({"pictures/eg" + std::to_string(i) + ".jpg", Picture()});
    // Every picture there: read cleanly.
    const ProgramRun whole = RunProgramWith(Package("whole.folianz", all));
    EXPECT_EQ(whole.status, 0) << whole.output;
    EXPECT_NE(whole.output.find("10 chapters; flows by kind: chapter 10, paragraph 170, go 10, "
                                "diagram 40, image 10, comment 10\n0 messages\n"),
              std::string::npos)
        << whole.output;
    ExpectNotReadAsOtherFiles(whole);
    // One picture that does not decode, one missing: both named as not found, the damaged
    // entry also noted; the others are found.
    all[9].data = "not a picture";
    all.pop_back();
    const ProgramRun partly = RunProgramWith(Package("partly.folianz", all));
    EXPECT_EQ(partly.status, 1) << partly.output;
    for (const char* part :
         {"line 450: picture not found: eg9.jpg\nline 501: picture not found: eg10.jpg\n"
          "2 messages\n",
          "note: pictures/eg9.jpg: the picture does not decode"}) {
        EXPECT_NE(partly.output.find(part), std::string::npos) << part << "\n" << partly.output;
    }
    ExpectNotReadAsOtherFiles(partly);
}

TEST_F(FoliansPackageTest, PictureOfItsWindowIsWritten) {
    const std::string package = Package("s.folianz", {{"sample.folian", Sample("sample.folian")}});
    const std::string picture = m_folder.Path("book.png");
    const ProgramRun run = RunProgramWith("--picture '" + picture + "' " + package);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("book window written to " + picture), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("book #sample-book"), std::string::npos) << run.output;
    EXPECT_EQ(ReadWholeFile(picture).substr(0, 4), "\x89PNG");
}

TEST_F(FoliansPackageTest, SeveralBookSourcesSayWhichWasRead) {
    const std::string sample = Sample("sample.folian");
    const std::string lessons = "::book(#other-book)\n\n::chapter(#c)\n\nA paragraph.\n";
    struct Case {
        const char* name;
        std::vector<ZipEntry> entries;
        const char* book;  // the book listed
        const char* note;  // the note on the sources
    };
    const Case cases[] = {
        {"last.folianz",
         {{"first.folian", lessons}, {"pic.png", Picture()}, {"books/second.folian", sample}},
         "book #sample-book",
         "note: the package holds 2 book sources; the book was read from books/second.folian, "
         "the last of them that reads\n"},
        // The last holds no element: the one before it is the book.
        {"blank-last.folianz",
         {{"one.folian", sample}, {"two.folian", lessons}, {"three.folian", "\n  \n"}},
         "book #other-book",
         "note: the package holds 3 book sources; the book was read from two.folian, the last "
         "of them that reads\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgramWith(Package(c.name, c.entries));
        EXPECT_EQ(run.status, 1) << c.name << "\n" << run.output;
        EXPECT_EQ(run.output.rfind(c.book, 0), 0u) << c.name << "\n" << run.output;
        EXPECT_NE(run.output.find(c.note), std::string::npos) << c.name << "\n" << run.output;
        ExpectNotReadAsOtherFiles(run);
    }
}

TEST_F(FoliansPackageTest, PackageWithoutBookIsRefusedWithTheReason) {
    const std::string sample = Sample("sample.folian");
    ASSERT_TRUE(WriteWholeFile(m_folder.Path("text.folianz"), sample));
    struct Case {
        std::string path;  // quoted
        const char* message;
    };
    const Case cases[] = {
        {"'" + m_folder.Path("text.folianz") + "'",
         "text.folianz: cannot be read (not a zip archive"},
        {Package("pictures.folianz", {{"a.png", Picture()}}),
         "pictures.folianz: cannot be read (the package holds no book)"},
        {Package("blank.folianz", {{"a.folian", "\n\n"}}),
         "blank.folianz: cannot be read (no book element could be read from its book)"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = RunProgramWith(c.path);
        EXPECT_EQ(run.status, 3) << c.path << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.path << "\n" << run.output;
        ExpectNotReadAsOtherFiles(run);
    }
}

// A package holds one book source and its pictures: its book's includes are read from the
// program's own folder (share/folians), which the message names, never from the package's
// entries (each a book source of its own) nor from the files beside the package.
TEST_F(FoliansPackageTest, IncludesOfItsBookAreReadFromTheProgramsFolder) {
    const std::string book =
        "::book(#packed)\n\n::chapter(#c)\n\n::include url=\"inc/part.folian\"\n\nAfter.\n";
    std::filesystem::create_directories(m_folder.Path("inc"));
    ASSERT_TRUE(WriteWholeFile(m_folder.Path("inc/part.folian"), "PART BESIDE THE PACKAGE\n"));
    const ProgramRun run = RunProgramWith(Package(
        "inc.folianz", {{"inc/part.folian", "PART IN THE PACKAGE\n"}, {"book.folian", book}}));
    EXPECT_EQ(run.status, 1) << run.output;
    for (const char* part :
         {"book #packed\n", "flows by kind: chapter 1, include 1, paragraph 2, include end 1\n",
          "line 5: could not open include file: ", "/share/folians/inc/part.folian\n1 message\n",
          "note: the package holds 2 book sources; the book was read from book.folian"}) {
        EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
    }
    EXPECT_EQ(run.output.find("PART"), std::string::npos) << run.output;
}

// A picture of 7000 x 7000 pixels, one bit each, in about 6 KB; a comment naming copy makes
// each copy's bytes differ.
std::string LargePicture(int copy) {
    std::string png = Png(7000, 7000, 0, 0, 1);
    const size_t afterHeader = 8 + 25;
    png.insert(afterHeader,
               pngbytes::Chunk("tEXt", std::string("Comment\0copy ", 13) + std::to_string(copy)));
    return png;
}

// The pictures of a package are judged as its window judges those it draws: each decoded once,
// one at a time. Twenty large pictures of one name that fail cost the time of one (the last,
// which the book shows, is judged); pictures that decode have no budget together: eight photos
// of 3000 x 3000 pass (from the eighth on they were refused, "the package's pictures together
// have more than 67108864 pixels").
TEST_F(FoliansPackageTest, EveryPictureIsJudgedOnceWithoutABudgetTogether) {
    std::vector<ZipEntry> broken = {{"sample.folian", Sample("sample.folian")}};
    for (int i = 0; i < 20; ++i) {
        // The checksum of its data broken: found once the data is decoded.
        std::string png = LargePicture(i);
        png[png.size() - 13] ^= 1;
        broken.push_back({"pic.png", png});
    }
    const ProgramRun run = RunProgramWith(Package("broken.folianz", broken));
    EXPECT_EQ(run.status, 1) << run.output;
    const std::string note = "note: pic.png: the picture does not decode: the image does not "
                             "decode\n";
    EXPECT_NE(run.output.find(note), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("note: pic.png:"), run.output.rfind("note: pic.png:")) << run.output;
    // Twenty copies of one picture that decodes, and eight photos: no note.
    std::vector<ZipEntry> same = {{"sample.folian", Sample("sample.folian")}};
    for (int i = 0; i < 20; ++i) same.push_back({"pic.png", LargePicture(0)});
    const std::string photo = Png(3000, 3000);
    for (int i = 1; i <= 8; ++i) same.push_back({"photo" + std::to_string(i) + ".png", photo});
    const ProgramRun copies = RunProgramWith(Package("same.folianz", same));
    EXPECT_EQ(copies.status, 0) << copies.output;
    EXPECT_EQ(copies.output.find("note:"), std::string::npos) << copies.output;
}

}  // namespace
