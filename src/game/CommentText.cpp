// Comment words, coordinate words and the translation of comment placeholders.
#include "game/CommentText.h"

#include <string>

#include "board/PointCode.h"
#include "board/PointText.h"
#include "foundation/String8.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "foundation/Typography.h"

namespace {

constexpr int kFirstPhrase = 3600;
constexpr int kLastPhrase = 3799;
constexpr int kEnglish = 9;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The colour word that replaces a caret followed by c; 0 for other characters.
int ColourWordId(char c) {
    switch (c) {
        case 'B': return kStrColourBlack;
        case 'W': return kStrColourWhite;
        case 'b': return kStrColourBlackLower;
        case 'w': return kStrColourWhiteLower;
        default: return 0;
    }
}

}  // namespace

bool IsCommentSeparator(unsigned char c) {
    return (c >= 9 && c <= 13) || c == ' ' || c == '-' || c >= 0x80 || IsPunctuation(char(c));
}

int CommentWordPoint(const char* word, int length, int size, bool bRow) {
    if (!(length == 2 || length == 3 || (length == 4 && word[0] == '^'))) return 0;
    bool caretMarked = false;
    if (word[0] == '^' && length >= 3 && word[1] == 'B' &&
        ((length == 3 && IsDigit(word[2])) || (length == 4 && word[2] == '1' && IsDigit(word[3])))) {
        ++word;
        --length;
        caretMarked = true;
    }
    const String8 text(std::string(word, size_t(length)).c_str());
    int position = 0;
    const int point = ParsePointText(text, size, &position, true, true);
    if (point >= NullPoint || position != length || !IsOnBoard(point, size)) return 0;
    if (point % 20 == 2 && !caretMarked && !bRow) return 0;
    return point;
}

void TranslateComment(String8& text) {
    String8 noted;
    for (int i = 0; i + 1 < text.Length(); ++i) {
        if (text[i] != '^') continue;
        const char c = text[i + 1];
        noted.AppendChar(c);
        if (ColourWordId(c) != 0) (void)text.Delete(i + 1, 1);
    }
    TranslationTable* table = GetTranslationTable();
    if (table != nullptr && table->Language() != kEnglish) {
        for (int id = kFirstPhrase; id <= kLastPhrase; ++id) {
            if (!table->HasText(id, kEnglish)) break;
            if (table->Get(id, kEnglish) == text) {
                text = table->Get(id, 0);
                break;
            }
        }
    }
    int next = 0;
    for (int i = 0; i < text.Length() && next < noted.Length(); ++i) {
        if (text[i] != '^') continue;
        const int id = ColourWordId(noted[next++]);
        if (id == 0) continue;
        const String8& word = Translate(id);
        (void)text.Delete(i, 1);
        text.InsertText(i, word.Text());
        i += word.Length() - 1;
    }
}
