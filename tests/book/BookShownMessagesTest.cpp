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

// The lines of the error paragraphs a window shows in languages, chosen as the window
// chooses them (those of the book's languages asked, else English).
std::vector<std::string> WindowMessagesIn(const std::string& source, LanguageSet languages) {
    BookPtr book = ReadBook(source);
    EXPECT_NE(book, nullptr);
    std::vector<std::string> lines;
    if (book == nullptr) return lines;
    BookBlockList blocks;
    book->MakeBlocks(blocks, false, true, true, book->ShownLanguages(languages));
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
        // An inline element's attributes are read as an element's: a misspelt one is named.
        {"a misspelt link target",
         "::book(#b)\n\n::chapter(#c1)\n\nSee <a hfer=\"c1\">here</a>.\n", 1,
         "unknown attribute type: hfer"},
        {"an unknown attribute of an inline diagram",
         "::book(#b)\n\n::chapter(#c)\n\n::go sz=9 mv=C3\n\n::dia\n\n"
         "See <dia at=0 colour=red>x</dia>.\n", 1, "unknown attribute type: colour"},
        {"an unknown attribute of an inline picture",
         "::book(#b)\n\n::chapter(#c)\n\nSee <img url=\"tabmenu-hint.png\" sise=2></img>.\n",
         1, "unknown attribute type: sise"},
        {"a link that is spelt right",
         "::book(#b)\n\n::chapter(#c1)\n\nSee <a href=\"c1\">here</a>.\n", 0, ""},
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

LanguageSet OneLanguage(int language) {
    LanguageSet languages;
    languages.Add(language);
    return languages;
}

// The command line checks a book in every language a window can show it in: its list is what
// the windows show together, whichever language the settings name.
TEST(BookShownMessages, EveryLanguageTheBookIsShownInIsChecked) {
    BookTreeEnv env;
    struct Case {
        const char* name;
        std::string source;
        std::vector<int> windows;                // languages a window may be shown in
        std::vector<std::string> onlyInAnother;  // lines no English window shows
    };
    const std::vector<Case> cases = {
        {"markup of the second language",
         "::book_en_ja(#t5) format=1\n\n::chapter(#c)\n\n::en English **text** fine.\n\n"
         "::ja \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE**bold\n\n"
         "::ja A <b>tag</i> crossed.\n\n::en An <i>open one.\n",
         {kLanguageEnglish, kLanguageJapanese},
         {"bold not terminated properly", "open/close tags don't match: b/i"}},
        {"English shown in a book of Japanese alone",
         "::book_ja(#t6)\n\n::chapter(#c)\n\n::ja __open\n\n::en Some **bold.\n",
         {kLanguageEnglish, kLanguageJapanese}, {"italic not terminated properly"}},
        {"three languages, a link in each",
         "::book_en_de_ja(#t7)\n\n::chapter(#c)\n\n::de A ==wide one.\n\n"
         "::ja <a href=c>x</b>\n\n::en Fine.\n",
         {kLanguageEnglish, kLanguageGerman, kLanguageJapanese},
         {"underline not terminated properly", "open/close tags don't match: a/b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> listed;
        BookPtr book = ReadBook(c.source);
        ASSERT_NE(book, nullptr);
        for (const FlowMessage& message : CollectMessagesInEveryLanguage(*book)) {
            AppendLines(Str(message.text), listed);
        }
        // Every window's lines are listed, and nothing else; each message once.
        std::vector<std::string> shown;
        for (int language : c.windows) {
            for (const std::string& line : WindowMessagesIn(c.source, OneLanguage(language))) {
                if (std::find(shown.begin(), shown.end(), line) == shown.end()) {
                    shown.push_back(line);
                }
            }
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> sorted = listed;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, shown);
        // A window showing all of the book's languages at once shows nothing else.
        for (const std::string& line : WindowMessagesIn(c.source, LanguageSet(~0u))) {
            EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), line)) << line;
        }
        const std::vector<std::string> english = WindowMessagesIn(c.source, English());
        for (const std::string& line : c.onlyInAnother) {
            EXPECT_TRUE(std::find(listed.begin(), listed.end(), line) != listed.end())
                << "not listed: " << line;
            EXPECT_TRUE(std::find(english.begin(), english.end(), line) == english.end())
                << "shown in English: " << line;
        }
    }
}

// A message of an element read from an include names that file and counts its line there;
// the book's own elements name none. A heading standing for an include not read counts in
// the file that holds the include line.
TEST(BookShownMessages, IncludedMessagesNameTheirFileAndLine) {
    BookTreeEnv env;
    env.Put("inc.folian",
            "First.\n\nBroken **bold.\n\n::include url=\"inner.folian\"\n\n"
            "::include url=\"gone.folian\"\n");
    env.Put("inner.folian", "Open __italic.\n");
    env.Put("chapters.folian", "::chapter(#second)\n\nA <b>tag</i>.\n");
    const std::string main =
        "::book(#b)\n\n::chapter(#c)\n\n::include url=\"inc.folian\"\n\n"
        "After ==this.\n\n::include url=\"inc.folian\"\n\n::include url=\"chapters.folian\"\n"
        "\nLast **one.\n";
    env.Put("main.folian", main);
    BookPtr book = ReadBookFile(env.Path("main.folian"));
    ASSERT_NE(book, nullptr);
    struct Where {
        std::string file;  // empty: the book's own
        int line;
        std::string text;
    };
    std::vector<Where> listed;
    for (const FlowMessage& message : CollectMessagesInEveryLanguage(*book)) {
        listed.push_back({Str(book->IncludedFileName(message.source)), message.line,
                          Str(message.text)});
    }
    const std::string inc = env.Path("inc.folian");
    const std::string inner = env.Path("inner.folian");
    const std::vector<Where> expected = {
        {inc, 3, "bold not terminated properly"},
        {inner, 1, "italic not terminated properly"},
        {inc, 7, "could not open include file: " + env.Path("gone.folian")},
        {"", 7, "underline not terminated properly"},
        // The same file read again keeps its name.
        {inc, 3, "bold not terminated properly"},
        {inner, 1, "italic not terminated properly"},
        {inc, 7, "could not open include file: " + env.Path("gone.folian")},
        // A chapter of an include, and the book's own paragraph read into it after the include.
        {env.Path("chapters.folian"), 3, "open/close tags don't match: b/i"},
        {"", 13, "bold not terminated properly"},
    };
    ASSERT_EQ(listed.size(), expected.size()) << Messages(*book);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(listed[i].file, expected[i].file);
        EXPECT_EQ(listed[i].line, expected[i].line);
        EXPECT_EQ(listed[i].text, expected[i].text);
    }
    // Three files besides the book's, each named once; a copy of the book names them too.
    EXPECT_EQ(book->includedFiles.size(), 3u);
    std::unique_ptr<Flow> copy(book->Clone());
    const auto* copied = dynamic_cast<const FlowBook*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(Str(copied->IncludedFileName(2)), inner);
    EXPECT_TRUE(copied->IncludedFileName(0).IsEmpty());
    EXPECT_TRUE(copied->IncludedFileName(4).IsEmpty());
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
