// Which link texts the program opens, and the URL a text becomes.
#pragma once

#include <string>

#include "foundation/String8.h"

// Where a link text goes.
enum class UrlTarget {
    kNone,       // not opened: another scheme, no scheme, empty, not UTF-8
    kDesktop,    // http, https, mailto: the desktop's default handler
    kOwnScheme,  // the program's own scheme: handled inside the program
};

// The program's own URL scheme.
constexpr const char* kOwnUrlScheme = "kirvano";

// Judges text and sets url to the URL to open. Only the schemes http, https, mailto and the
// own scheme are accepted, written in lower case and followed by ':'. Blanks, controls, the
// characters that may not stand in a URL and every non-ASCII character (as its UTF-8 bytes)
// are percent-encoded; a '%' that begins a valid escape is kept, any other '%' is encoded. The
// rest ('=', '&', '#', '?', '/' ...) is kept, so queries and fragments stay what they were.
UrlTarget PrepareUrl(const String8& text, std::string& url);
