// Book source files from outside: an include that names a FIFO is refused at once with its
// message (the reader never waits on it), and a file from which no element is read (only blank
// lines) is no book, while the first element of any other text becomes the book's, whatever its
// type, a block of plain text (a paragraph) among them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "book/FlowChapter.h"
#include "support/StdText.h"

namespace {

TEST(BookOutsideFiles, AnIncludeThatIsAFifoIsRefusedAndTheBookGoesOn) {
    BookTreeEnv env;
    alarm(120);  // a read that waits on the FIFO again kills the test program: a failure
    ASSERT_EQ(mkfifo(env.Path("p.folian").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", env.Path("zero.folian").c_str()), 0);
    env.Put("book.folian",
            "::book(#b)\n\n::chapter(#c)\n\nBefore.\n\n::include url=\"p.folian\"\n\n"
            "::include url=\"zero.folian\"\n\n::p(#after) After.\n");
    BookPtr book = ReadBookFile(env.Path("book.folian"));
    alarm(0);
    ASSERT_NE(book, nullptr);
    const std::string messages = Messages(*book);
    EXPECT_TRUE(Has(messages, "could not open include file: " + env.Path("p.folian"))) << messages;
    // A link to a device leads out of the book's folder: refused before it is opened.
    EXPECT_TRUE(Has(messages, "include file outside the book's folder: zero.folian")) << messages;
    EXPECT_NE(Find(*book, "after"), nullptr);
}

TEST(BookOutsideFiles, TheFirstElementOfATextMakesTheBook) {
    BookTreeEnv env;
    struct Case {
        const char* text;
        const char* bookId;  // the id of the book's element ("*": not checked); null: no book
    };
    const Case cases[] = {
        // No element at all: an empty file, blank lines.
        {"", nullptr},
        {"\n \n\t\n", nullptr},
        // Blocks of plain text are paragraphs: the first is the book's element.
        {"Hello\n\nMore\n", ""},
        {"root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n", ""},
        // Any first element, of whatever type, is the book's element.
        {"::p Hello\n", ""},
        {"::chapter(#c1)\n\nText.\n", "c1"},
        {"::p A paragraph.\n\n::chapter(#c)\n\nText.\n", "*"},
        {"::book(#b)\n\nText.\n", "b"},
        // A chapter kept in a file of its own, opened alone.
        {"::chapter(#two) title=\"Two\"\n\n::p(#first) First.\n", "two"},
        // A book element after other text: the first element is still the book's.
        {"::p Before.\n\n::book(#b) title=T\n\nText.\n", "b"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string path = env.Path("case" + std::to_string(i) + ".folian");
        env.Put("case" + std::to_string(i) + ".folian", cases[i].text);
        errno = EIO;
        BookPtr book = ReadBookFile(path);
        EXPECT_EQ(book != nullptr, cases[i].bookId != nullptr) << "case " << i;
        if (book == nullptr) {
            // It opened: no system error to show for it.
            EXPECT_EQ(errno, 0) << "case " << i;
        } else if (std::string(cases[i].bookId) != "*") {
            EXPECT_EQ(Str(book->element.id), cases[i].bookId) << "case " << i;
        }
    }
}

// A text of plain blocks is read as elements are: the first block is the book's element (its
// body the book's), the others paragraphs of the first chapter, made for them.
TEST(BookOutsideFiles, PlainTextBlocksMakeABook) {
    BookTreeEnv env;
    env.Put("plain.folian", "Hello\n\nMore\n\nAnd more\n");
    BookPtr book = ReadBookFile(env.Path("plain.folian"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Str(book->element.body), "Hello");
    ASSERT_EQ(book->Chapters().size(), 1u);
    const FlowChapter* chapter = book->Chapters()[0];
    EXPECT_EQ(Str(chapter->element.id), "ch");
    std::vector<std::string> bodies;
    for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it)
        bodies.push_back(Str((*it)->element.body));
    EXPECT_EQ(bodies, (std::vector<std::string>{"More", "And more"}));
}

}  // namespace
