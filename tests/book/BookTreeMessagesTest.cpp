// The messages the book tree adds, one case each, and the faults it mends: a second book
// element, include cycles and deep nesting, includes leading out of the resource folder, an
// include without url, notes of a book named after its first chapter, repeated note ids, and
// messages that were never shown.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "book/BookBlock.h"
#include "book/BookNotes.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/Random.h"
#include "support/ShortLanguages.h"
#include "support/StdText.h"

namespace {

// The texts of the error paragraphs laid out with errors shown, joined with " | ".
std::string ShownErrors(FlowBook& book) {
    BookBlockList blocks;
    book.MakeBlocks(blocks, false, true, true, English());
    std::string out;
    for (const auto& block : blocks) {
        if (block->flow == nullptr || !block->flow->IsErrorParagraph()) continue;
        if (!out.empty()) out += " | ";
        out += Str(block->GetParagraph()->Text());
    }
    return out;
}

struct File {
    const char* name;
    const char* text;
};

struct MessageCase {
    const char* name;
    std::vector<File> files;
    const char* source;
    std::string message;  // "{dir}" stands for the resource folder
};

TEST(BookTreeMessages, EachMessageIsShownWhereItsElementStands) {
    const MessageCase cases[] = {
        {"chapter id repeated", {}, "::book(#b)\n\n::chapter(#x)\n\nA\n\n::chapter(#x)\n\nB",
         "chapter ID needs to be unique: x"},
        {"chapter without id", {}, "::book(#b)\n\n::chapter\n\nA", "chapter without ID"},
        {"blank comment", {}, "::book(#b)\n\n::c   ", "comments can't be empty"},
        {"include missing", {}, "::book(#b)\n\n::include url=\"gone.txt\"",
         "could not open include file: {dir}/gone.txt"},
        {"include empty", {{"empty.txt", "\n\n"}}, "::book(#b)\n\n::include url=\"empty.txt\"",
         "include file holds no text: {dir}/empty.txt"},
        {"include cycle",
         {{"a.txt", "A\n\n::include url=\"b.txt\""}, {"b.txt", "B\n\n::include url=\"a.txt\""}},
         "::book(#b)\n\n::include url=\"a.txt\"",
         "include file already being read: {dir}/a.txt > {dir}/b.txt > {dir}/a.txt"},
        {"include outside by ..", {}, "::book(#b)\n\n::include url=\"../x/book.txt\"",
         "include file outside the book's folder: ../x/book.txt"},
        {"include outside by a link", {}, "::book(#b)\n\n::include url=\"out/passwd\"",
         "include file outside the book's folder: out/passwd"},
        {"second book element", {}, "::book(#b)\n\nA\n\n::book(#c) title=T\n\nB",
         "second book element ignored, only attributes the first lacks taken: line 5"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        BookTreeEnv env;
        for (const File& file : c.files) env.Put(file.name, file.text);
        std::error_code error;
        std::filesystem::create_directory_symlink("/etc", env.Path("out"), error);
        BookPtr book = ReadBook(c.source);
        ASSERT_NE(book, nullptr);
        std::string expected = c.message;
        const std::string dir = env.Path("").substr(0, env.Path("").size() - 1);
        for (size_t at; (at = expected.find("{dir}")) != std::string::npos;) {
            expected.replace(at, 5, dir);
        }
        const std::string shown = ShownErrors(*book);
        EXPECT_TRUE(Has(shown, expected)) << shown << "\nwanted: " << expected;
        // Messages stay out of the written book, and the book reads back the same.
        const std::string written = WriteText(*book);
        EXPECT_FALSE(Has(written, expected)) << written;
        BookPtr again = ReadBook(written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(WriteText(*again), written);
    }
}

TEST(BookTreeMessages, SecondBookElementKeepsOneBookAndFillsOnlyGaps) {
    BookPtr book = ReadBook(
        "::book(#b) title=First\n\n::chapter(#c1)\n\nKept.\n\n"
        "::book(#other) title=Second author=Someone\n\nAlso kept.");
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Str(book->element.id), "b");
    EXPECT_EQ(Str(book->title.First()), "First");
    EXPECT_EQ(Str(book->author.First()), "Someone");
    EXPECT_EQ(Outline(*book),
              "book book#b 0 [second book element ignored, only attributes the first lacks "
              "taken: line 7]\n  chapter chapter#c1 0\n    paragraph p# 0\n    paragraph p# 1\n");
    const std::string written = WriteText(*book);
    EXPECT_TRUE(Has(written, "Kept.") && Has(written, "Also kept.")) << written;
    EXPECT_FALSE(Has(written, "other")) << written;
}

TEST(BookTreeMessages, IncludesEndAtCyclesAndDepth) {
    BookTreeEnv env;
    env.Put("self.txt", "Self.\n\n::include url=\"self.txt\"");
    // A chain of 20 files, each including the next.
    for (int i = 0; i < 20; ++i) {
        env.Put("n" + std::to_string(i) + ".txt",
                "::p(#p" + std::to_string(i) + ") Level " + std::to_string(i) +
                    "\n\n::include url=\"n" + std::to_string(i + 1) + ".txt\"");
    }
    BookPtr self = ReadBook("::book(#b)\n\n::include url=\"self.txt\"\n\nAfter.");
    ASSERT_NE(self, nullptr);
    EXPECT_TRUE(Has(ShownErrors(*self), "include file already being read")) << ShownErrors(*self);
    EXPECT_EQ(WriteText(*self),
              "\n\n::book(#b)\n\n\n\n::chapter(#ch)\n\n\n::include url=\"self.txt\"\n\nAfter.");

    BookPtr deep = ReadBook("::book(#b)\n\n::include url=\"n0.txt\"\n\nAfter.");
    ASSERT_NE(deep, nullptr);
    EXPECT_NE(Find(*deep, "p15"), nullptr);  // 16 levels are read
    EXPECT_EQ(Find(*deep, "p16"), nullptr);
    EXPECT_TRUE(Has(ShownErrors(*deep), "includes nested too deeply: ")) << ShownErrors(*deep);
    const std::string written = WriteText(*deep);
    EXPECT_FALSE(Has(written, "Level")) << written;
    EXPECT_TRUE(Has(written, "After.")) << written;
}

TEST(BookTreeMessages, IncludeWithoutUrlReadsNothingAndHidesNothing) {
    BookTreeEnv env;
    const std::string source = "::book(#b)\n\n::chapter(#c)\n\n::include\n\nAfter one.\n\nAfter two.";
    BookPtr book = ReadBook(source);
    ASSERT_NE(book, nullptr);
    EXPECT_FALSE(Has(Outline(*book), "include end")) << Outline(*book);
    const std::string written = WriteText(*book);
    EXPECT_TRUE(Has(written, "After one.") && Has(written, "After two.")) << written;
    BookPtr again = ReadBook(written);
    EXPECT_EQ(Outline(*again), Outline(*book));
}

TEST(BookTreeMessages, NotesOfABookNamedAfterItsFirstChapterLandInTheChapter) {
    BookPtr book = ReadBook("::book\n\n::chapter(#intro)\n\n::p(#a) One.\n\n::p(#b) Two.");
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(Str(book->element.id), "intro");
    auto* note = new FlowPara();
    note->text = "On two.";
    note->element.id = "nt";
    note->SetNote(true);
    Find(*book, "b")->AddChild(note);
    BookPtr notes(book->ExtractNotes());
    BookPtr fresh = ReadBook("::book\n\n::chapter(#intro)\n\n::p(#a) One.\n\n::p(#b) Two.");
    bool notFound = true;
    EXPECT_EQ(fresh->MergeNotes(*notes, &notFound), 1);
    EXPECT_FALSE(notFound);
    EXPECT_EQ(Find(*fresh, "nt")->parent, Find(*fresh, "b"));
    // A place that names only the book is none: the note is reported, not hidden on the book.
    BookPtr bookOnly = ReadBook("::book(#b1) notes=1\n\n::p(#n9) loc=b9\nLost.");
    BookPtr other = ReadBook("::book(#b9)\n\n::chapter(#c)\n\nText.");
    EXPECT_EQ(other->MergeNotes(*bookOnly, &notFound), 0);
    EXPECT_TRUE(notFound);
    EXPECT_EQ(other->FindFlowByAnchor(String8("b9"), 0, English()), other.get());
}

TEST(BookTreeMessages, NoteIdsDifferBetweenRunsAndWithinABook) {
    // The core's generator starts from the same seed in every run; note ids do not follow it.
    String8 first, second;
    InitRandom(true);
    MakeRandomNoteId(first);
    InitRandom(true);
    MakeRandomNoteId(second);
    EXPECT_NE(Str(first), Str(second));
    EXPECT_EQ(first.Length(), 6);

    BookPtr book = ReadBook("::book(#b)\n\n::chapter(#c)\n\nText.");
    Flow* text = book->Chapters()[0]->Children().First();
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
        String8 id;
        MakeRandomNoteId(id, book.get());
        for (int k = 0; k < id.Length(); ++k) {
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(id[k]))) << Str(id);
        }
        EXPECT_TRUE(seen.insert(Str(id)).second) << Str(id);
        auto* note = new FlowPara();
        note->element.id = id;
        text->AddChild(note);
    }
}

TEST(BookTreeMessages, EveryElementsMessagesAreShown) {
    // The first chapter has no children; a later chapter repeats an id and lacks one; the first
    // content flow has messages of its own beside the book's.
    BookPtr empty = ReadBook("::book(#b) volume=x zzz=1\n\n::chapter(#c1)");
    ASSERT_NE(empty, nullptr);
    ASSERT_FALSE(empty->element.Errors().IsEmpty());
    EXPECT_FALSE(ShownErrors(*empty).empty());

    BookPtr book = ReadBook(
        "::book(#b) zzz=1\n\n::chapter(#c1)\n\n::p align=sideways\nText.\n\n::chapter(#c1)\n\n"
        "More.\n\n::chapter\n\nLast.");
    ASSERT_NE(book, nullptr);
    const std::string shown = ShownErrors(*book);
    for (const char* message : {"align must be", "chapter ID needs to be unique: c1",
                                "chapter without ID"}) {
        EXPECT_TRUE(Has(shown, message)) << message << "\n" << shown;
    }
    EXPECT_TRUE(Has(shown, Str(book->element.Errors()))) << shown;
    // Shown twice, the same: error paragraphs are made once.
    EXPECT_EQ(ShownErrors(*book), shown);
}

}  // namespace
