// Outside text made visible: every character that could drive a terminal, break a message into
// two or show it in another order becomes a visible escape; every other character, and the
// escapes' own backslashes, stay as they are, so making a text visible twice changes nothing.
#include <gtest/gtest.h>

#include <string>

#include "foundation/String8.h"
#include "foundation/VisibleText.h"

namespace {

std::string Visible(const std::string& text, int64_t maxBytes = 1000) {
    String8 out;
    AppendVisibleText(text.data(), int64_t(text.size()), maxBytes, out);
    return out.Text();
}

TEST(VisibleTextTest, ControlsBreaksAndDirectionMarksAreEscaped) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"plain name.png", "plain name.png"},
        {"caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC"},
        {"a\x1B[2Jb\x07", "a\\x1B[2Jb\\x07"},
        {"a\x7F", "a\\x7F"},
        {"bad \xFF byte", "bad \\xFF byte"},
        // Line breaks of every kind: a message quoting the text stays one line.
        {"a.png\nline 99: FORGED.png", "a.png\\x0Aline 99: FORGED.png"},
        {"a\r\nb", "a\\x0D\\x0Ab"},
        {"a\xC2\x85" "b", "a\\u0085b"},      // NEL, a C1 control
        {"a\xE2\x80\xA8" "b", "a\\u2028b"},  // LINE SEPARATOR
        {"a\xE2\x80\xA9" "b", "a\\u2029b"},  // PARAGRAPH SEPARATOR
        // Bidirectional controls: a name shows in the order it has.
        {"evil\xE2\x80\xAEgnp.exe", "evil\\u202Egnp.exe"},  // RIGHT-TO-LEFT OVERRIDE
        {"\xE2\x80\x8E\xE2\x80\x8F", "\\u200E\\u200F"},
        {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD", "\\u202A\\u202B\\u202C\\u202D"},
        {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "\\u2066\\u2067\\u2068\\u2069"},
        {"a\xD8\x9C" "b", "a\\u061Cb"},  // ARABIC LETTER MARK
        // Their neighbours are ordinary characters.
        {"\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
         "\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA"},
        {"\xD8\x9B\xD8\x9D\xD8\xA7", "\xD8\x9B\xD8\x9D\xD8\xA7"},  // U+061B, U+061D, alef
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string shown = Visible(cases[i].text);
        EXPECT_EQ(shown, cases[i].shown) << "case " << i;
        EXPECT_EQ(Visible(shown), shown) << "case " << i << " made visible twice";
    }
}

TEST(VisibleTextTest, LongTextIsCutAtACharacter) {
    EXPECT_EQ(Visible("abcdef", 4), "abcd... (6 bytes)");
    // The override's three bytes are not cut in two: the cut comes before it.
    EXPECT_EQ(Visible("ab\xE2\x80\xAE" "cd", 4), "ab... (7 bytes)");
    EXPECT_EQ(Visible("a\nb", -1), "... (3 bytes)");
}

TEST(VisibleTextTest, QuotedTextIsWholeAndOneLine) {
    String8 message("picture not found: ");
    const std::string name = std::string(300, 'x') + "\nline 99: FORGED.png\xE2\x80\xAE";
    AppendQuotedText(String8(name.c_str()), message);
    const std::string text = message.Text();
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(text, "picture not found: " + std::string(300, 'x') +
                        "\\x0Aline 99: FORGED.png\\u202E");
}

TEST(VisibleTextTest, QuotedTextOfAStdString) {
    // Whole, however long; a NUL inside the text is shown too.
    const std::string name = std::string(500, 'y') + "\x1B]0;t\x07\n\xE2\x80\xAE\xD8\x9C" + '\0';
    EXPECT_EQ(QuotedText(name), std::string(500, 'y') + "\\x1B]0;t\\x07\\x0A\\u202E\\u061C\\x00");
    EXPECT_EQ(QuotedText(""), "");
}

}  // namespace
