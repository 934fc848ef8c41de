// The messages the command line lists for a book are those its window shows with format errors
// shown: the markup errors found while the paragraphs' runs are built included, in number and
// in text.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "BookTreeTestUtil.h"
#include "book/BookBlock.h"
#include "book/FlowPara.h"
#include "support/StdText.h"

namespace {

LanguageSet English() {
    LanguageSet languages;
    languages.Add(kLanguageEnglish);
    return languages;
}

// Appends the non-empty lines of text.
void AppendLines(const std::string& text, std::vector<std::string>& lines) {
    size_t from = 0;
    while (from <= text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        if (end > from) lines.push_back(text.substr(from, end - from));
        from = end + 1;
    }
}

// The lines of the error paragraphs a window shows, in page order.
std::vector<std::string> WindowMessages(const std::string& source) {
    BookPtr book = ReadBook(source);
    EXPECT_NE(book, nullptr);
    std::vector<std::string> lines;
    if (book == nullptr) return lines;
    BookBlockList blocks;
    book->MakeBlocks(blocks, false, true, true, English());
    for (const auto& block : blocks) {
        const FlowPara* para = block->GetFlowPara();
        if (para == nullptr || !para->IsErrorParagraph()) continue;
        AppendLines(Str(para->paragraph.Text()), lines);
    }
    return lines;
}

// The lines of the messages the command line lists.
std::vector<std::string> ListedMessages(const std::string& source) {
    BookPtr book = ReadBook(source);
    EXPECT_NE(book, nullptr);
    std::vector<std::string> lines;
    if (book == nullptr) return lines;
    for (const FlowMessage& message : CollectShownMessages(*book, English())) {
        AppendLines(Str(message.text), lines);
    }
    return lines;
}

std::string ManyChapters() {
    std::string text = "::book(#b)\n\n";
    for (int i = 0; i < 600; ++i) text += "::chapter(#c" + std::to_string(i) + ")\n\nText.\n\n";
    return text + "::p\n\nThe **last one.\n";
}

struct ShownCase {
    const char* name;
    std::string source;
    size_t atLeast;        // messages the book has at least
    std::string expected;  // a line the messages hold; empty: none asked for
};

// The messages of source, listed and shown, equal; expected among them when given.
void ExpectListingEqualsTheWindow(const ShownCase& c) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> window = WindowMessages(c.source);
    const std::vector<std::string> listed = ListedMessages(c.source);
    EXPECT_EQ(listed, window);
    EXPECT_GE(listed.size(), c.atLeast);
    if (c.atLeast == 0) {
        EXPECT_TRUE(listed.empty());
    }
    if (!c.expected.empty()) {
        EXPECT_TRUE(std::find(listed.begin(), listed.end(), c.expected) != listed.end())
            << "no message \"" << c.expected << "\"";
    }
}

// A book of one chapter showing the picture of name.
std::string PictureBook(const std::string& name) {
    return "::book(#b)\n\n::chapter(#c)\n\nText.\n\n::img url=\"" + name + "\" ca=\"Caption\"\n";
}

// Binds a Unix socket at path; the descriptor, -1 when it could not.
int BindSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

TEST(BookShownMessages, ListingEqualsTheWindowWithErrorsShown) {
    BookTreeEnv env;
    const std::vector<ShownCase> cases = {
        {"unclosed bold and a crossed tag",
         "::book(#b)\n\n::chapter(#c)\n\nSome **bold text.\n\nA <b>tag</i> crossed.\n", 2, ""},
        {"header errors beside markup errors",
         "::book(#b) nonsense=1\n\n::chapter(#c) what\n\n::p(#p) bad=\"x\"\n\nA <i>open one.\n", 3,
         ""},
        {"a paragraph in a language not shown",
         "::book(#b) languages=\"en ja\"\n\n::chapter(#c)\n\n::p(ja)\n\n<b>Nihongo\n\n"
         "::p(en)\n\n<i>English\n",
         1, ""},
        {"an error in the last of many chapters", ManyChapters(), 1, ""},
        {"a clean book", "::book(#b)\n\n::chapter(#c)\n\nPlain **bold** text.\n", 0, ""},
    };
    for (const ShownCase& c : cases) ExpectListingEqualsTheWindow(c);
}

// Pictures the book names that no place holds, or that are no files: each is named, in the
// listing as in the window, and none is waited on (the FIFO has no writer).
TEST(BookShownMessages, PicturesThatCannotBeShownAreNamed) {
    BookTreeEnv env;
    env.Put("here.png", "not decoded: only its being a file counts");
    ASSERT_EQ(::mkfifo(env.Path("fifo.png").c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(env.Path("folder.png").c_str(), 0700), 0);
    ASSERT_EQ(::symlink("/dev/null", env.Path("device-link.png").c_str()), 0);
    ASSERT_EQ(::symlink(env.Path("here.png").c_str(), env.Path("file-link.png").c_str()), 0);
    ASSERT_EQ(::symlink(env.Path("gone.png").c_str(), env.Path("dangling.png").c_str()), 0);
    const int socket = BindSocket(env.Path("socket.png"));
    ASSERT_GE(socket, 0) << std::strerror(errno);
    const std::vector<ShownCase> cases = {
        {"a picture in no place", PictureBook("missing.png"), 1, "picture not found: missing.png"},
        {"a FIFO", PictureBook("fifo.png"), 1, "picture is a FIFO, not a file: fifo.png"},
        {"a folder", PictureBook("folder.png"), 1, "picture is a folder, not a file: folder.png"},
        {"a socket", PictureBook("socket.png"), 1, "picture is a socket, not a file: socket.png"},
        {"a link to a device", PictureBook("device-link.png"), 1,
         "picture is a device, not a file: device-link.png"},
        {"a link to nothing", PictureBook("dangling.png"), 1, "picture not found: dangling.png"},
        {"a name outside the folder", PictureBook("../here.png"), 1,
         "picture not found: ../here.png"},
        {"a cover that is not there",
         "::book(#b)\n\n::chapter(#c)\n\n::img ca=\"Cover\"\n", 1,
         "picture not found: b_cover.jpg"},
        {"beside a message of its own",
         "::book(#b)\n\n::chapter(#c)\n\n::img url=\"fifo.png\" align=\"up\"\n", 2,
         "picture is a FIFO, not a file: fifo.png"},
        {"inline pictures of a paragraph",
         "::book(#b)\n\n::chapter(#c)\n\nSee <img url=\"folder.png\"></img> and "
         "<img url=\"here.png\"></img> and <img url=\"gone.png\"></img>.\n",
         2, "picture not found: gone.png"},
        {"a file", PictureBook("here.png"), 0, ""},
        {"a link to a file", PictureBook("file-link.png"), 0, ""},
        {"a name with an extension that is found without it", PictureBook("here.png.jpg"), 0, ""},
        {"the drawn hint icon", PictureBook("tabmenu-hint.png"), 0, ""},
        {"a web address", PictureBook("https://example.org/a.png"), 0, ""},
    };
    for (const ShownCase& c : cases) ExpectListingEqualsTheWindow(c);
    ::close(socket);
}

// A device node made in the test's folder (root only).
TEST(BookShownMessages, ADevicePictureIsNamed) {
    BookTreeEnv env;
    if (::mknod(env.Path("device.png").c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "mknod needs root: " << std::strerror(errno);
    }
    ExpectListingEqualsTheWindow({"a device", PictureBook("device.png"), 1,
                                  "picture is a device, not a file: device.png"});
}

// A picture the book's package holds is shown, whatever the folders hold.
TEST(BookShownMessages, APictureOfThePackageIsNotNamed) {
    BookTreeEnv env;
    BookPtr book = ReadBook(PictureBook("inside.png"));
    ASSERT_NE(book, nullptr);
    book->packagePictures = {"a.png", "inside.png"};
    EXPECT_TRUE(CollectShownMessages(*book, English()).empty());
    book = ReadBook(PictureBook("outside.png"));
    ASSERT_NE(book, nullptr);
    book->packagePictures = {"a.png", "inside.png"};
    const std::vector<FlowMessage> messages = CollectShownMessages(*book, English());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Str(messages[0].text), "picture not found: outside.png");
}

}  // namespace
