// Book source files from outside: an include that names a FIFO is refused at once with its
// message (the reader never waits on it), and a file from which no element line ("::") is read
// is no book, while the first element of any other text becomes the book's, whatever its type.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "BookTreeTestUtil.h"
#include "support/StdText.h"

namespace {

std::string Messages(const FlowBook& book) {
    std::string out;
    for (const FlowMessage& message : CollectMessages(book)) out += Str(message.text) + "\n";
    return out;
}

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
        // No element line at all: a system file put in a book's place, an empty file.
        {"root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/usr/sbin/nologin\n", nullptr},
        {"", nullptr},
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

}  // namespace
