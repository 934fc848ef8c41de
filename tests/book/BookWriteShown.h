// A small model of what the paragraph markup shows of a body, limited to what the writer relies
// on: line breaks (LF, CR, <br> and <br />, a LF right after a <br> showing nothing) become one
// line separator each, and the empty bold and underline span "**==**==" at the start shows
// nothing.
#pragma once

#include <string>

inline std::string ShownText(const std::string& body) {
    const std::string text = body.rfind("**==**==", 0) == 0 ? body.substr(8) : body;
    const std::string separator = "\u2028";
    std::string shown;
    size_t i = 0;
    while (i < text.size()) {
        size_t tag = 0;
        if (text.compare(i, 4, "<br>") == 0) tag = 4;
        if (text.compare(i, 6, "<br />") == 0) tag = 6;
        if (tag != 0) {
            shown += separator;
            i += tag;
            if (i < text.size() && text[i] == '\n') ++i;
        } else {
            shown += text[i] == '\n' || text[i] == '\r' ? separator : std::string(1, text[i]);
            ++i;
        }
    }
    return shown;
}
