// Reading a board point from text.
#include "board/PointText.h"

#include <string>

#include "foundation/String8.h"
#include "foundation/TextBytes.h"

namespace {

constexpr int kNoPoint = 381;
constexpr int kPass = 382;
constexpr int kTenuki = 383;
constexpr int kResign = 385;
constexpr int kLargestSize = 19;

// Byte at index i, or NUL past the end of the text.
char ByteAt(const String8& text, int i) {
    return i < text.Length() ? text[i] : '\0';
}

bool IsSgfLetter(char c) {
    return c >= 'a' && c <= 's';
}

// Column of an A1-form letter (A..T, I and J both 9), or 0.
int A1Column(char c, bool allowLowercase) {
    if (allowLowercase) c = textbytes::ToUpper(c);
    if (c < 'A' || c > 'T') return 0;
    return c <= 'I' ? c - 'A' + 1 : c - 'A';
}

// Reads the point at start; length receives how many bytes it took.
int ReadPointAt(const String8& text, int start, int size, bool noSgfLetters, bool allowLowercaseA1,
                int& length) {
    const char c = ByteAt(text, start);
    const char c2 = ByteAt(text, start + 1);
    if (c == '\0') return kNoPoint;
    if (!noSgfLetters && IsSgfLetter(c) && IsSgfLetter(c2)) {
        const int col = c - 'a' + 1;
        const int row = c2 - 'a' + 1;
        if (col > size || row > size) return kNoPoint;
        length = 2;
        return col + 20 * (row - 1);
    }
    if (!noSgfLetters && c == 't' && c2 == 't') {
        length = 2;
        return kPass;
    }
    static constexpr struct {
        const char* word;
        int point;
    } kWords[] = {{"tenuki", kTenuki}, {"resign", kResign}, {"pass", kPass}};
    // A digit second begins none of the words: only the A1 form ("D4") is left.
    const bool digitSecond = textbytes::IsDigit(c2);
    for (const auto& w : kWords) {
        if (digitSecond) break;
        // The words are lower case, so the loose case rule ignores ASCII case here.
        if (textbytes::MatchesAt(text.Text(), text.Length(), start, w.word, false)) {
            length = static_cast<int>(std::char_traits<char>::length(w.word));
            return w.point;
        }
    }
    const int col = A1Column(c, allowLowercaseA1);
    if (col == 0 || !textbytes::IsDigit(c2)) return kNoPoint;
    const char c3 = ByteAt(text, start + 2);
    int number = c2 - '0';
    length = 2;
    if (textbytes::IsDigit(c3)) {
        number = 10 * number + (c3 - '0');
        length = 3;
    }
    const int row = size + 1 - number;  // counted from the top
    if (row > size || row < 1 || col > size) return kNoPoint;
    return col + 20 * (row - 1);
}

}  // namespace

int ParsePointText(const String8& text, int size, int* position, bool noSgfLetters,
                   bool allowLowercaseA1) {
    if (size < 2 || size > kLargestSize) size = kLargestSize;
    const int start = position != nullptr ? *position : 0;
    if (start < 0 || start >= text.Length()) return kNoPoint;
    int length = 0;
    const int point = ReadPointAt(text, start, size, noSgfLetters, allowLowercaseA1, length);
    if (point != kNoPoint && position != nullptr) *position = start + length;
    return point;
}
