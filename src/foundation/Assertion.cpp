// Assertion entry of the core: failed conditions become alerts.
#include "foundation/Assertion.h"

#include <cstring>

#include "foundation/AlertQueue.h"
#include "foundation/String8.h"

void CheckAssertion(int condition, const char* message, const char* sourcePath, int line) {
    if (condition != 0) return;
    // Only the file's base name is shown: __FILE__ is the build machine's absolute path, which
    // means nothing to the user. Both '/' and '\\' separate, the last one found wins.
    const String8 path(sourcePath);
    const char* lastSlash = FindLastCharIn(path.Text(), '/');
    const char* lastBackslash = FindLastCharIn(path.Text(), '\\');
    const char* separator = lastSlash;
    if (lastBackslash != nullptr && (separator == nullptr || lastBackslash > separator)) {
        separator = lastBackslash;
    }
    String8 text;
    if (separator == nullptr || separator[1] == '\0') {
        text = path;
    } else {
        text = separator + 1;
    }
    text.AppendChar('(');
    text.AppendInt(line);
    text.Append(") ");
    text.Append(message);
    PostAlertText(0, text, kAlertAssertion, true);
}

int NextLabelLetter(int letter) {
    if (letter == 'Z') return 'a';
    if (letter == 'z') return 'z';
    return static_cast<signed char>(letter + 1);
}

int NextLabelLetterLowerFirst(int letter) {
    if (letter == 'z') return 'A';
    if (letter == 'Z') return 'Z';
    return letter + 1;
}

int CountDecimalDigits(int value) {
    int digits = 1;
    for (int rest = value; rest >= 10; rest /= 10) ++digits;
    return digits;
}

size_t SafeStrLen(const char* text) {
    return text == nullptr ? 0 : std::strlen(text);
}

std::ostream& operator<<(std::ostream& stream, const String8& text) {
    if (text.Length() != 0) stream << text.Text();
    return stream;
}
