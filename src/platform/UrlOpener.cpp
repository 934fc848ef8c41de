#include "platform/UrlOpener.h"

#include "book/TextRun.h"
#include "foundation/String8.h"

namespace {

std::function<void(const std::string&)>& Opener() {
    static std::function<void(const std::string&)> opener;
    return opener;
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    // A control character (a NUL above all, which would cut the text short) opens nothing.
    for (const char c : url) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    }
    // The same rule as a book page's links, so a label cannot open what a page may not.
    return TextRunWithLink::IsUrlTarget(String8(url.c_str()));
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url) || !Opener()) return false;
    Opener()(url);
    return true;
}

void SetUrlOpener(std::function<void(const std::string&)> opener) {
    Opener() = std::move(opener);
}
