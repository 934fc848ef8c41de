// The messages the command line lists for a book are those its window shows with format errors
// shown: the markup errors found while the paragraphs' runs are built included, in number and
// in text.
#include <gtest/gtest.h>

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
    size_t atLeast;  // messages the book has at least
};

TEST(BookShownMessages, ListingEqualsTheWindowWithErrorsShown) {
    BookTreeEnv env;
    const std::vector<ShownCase> cases = {
        {"unclosed bold and a crossed tag",
         "::book(#b)\n\n::chapter(#c)\n\nSome **bold text.\n\nA <b>tag</i> crossed.\n", 2},
        {"header errors beside markup errors",
         "::book(#b) nonsense=1\n\n::chapter(#c) what\n\n::p(#p) bad=\"x\"\n\nA <i>open one.\n", 3},
        {"a paragraph in a language not shown",
         "::book(#b) languages=\"en ja\"\n\n::chapter(#c)\n\n::p(ja)\n\n<b>Nihongo\n\n"
         "::p(en)\n\n<i>English\n",
         1},
        {"an error in the last of many chapters", ManyChapters(), 1},
        {"a clean book", "::book(#b)\n\n::chapter(#c)\n\nPlain **bold** text.\n", 0},
    };
    for (const ShownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> window = WindowMessages(c.source);
        const std::vector<std::string> listed = ListedMessages(c.source);
        EXPECT_EQ(listed, window);
        EXPECT_GE(listed.size(), c.atLeast);
        if (c.atLeast == 0) {
            EXPECT_TRUE(listed.empty());
        }
    }
}

}  // namespace
