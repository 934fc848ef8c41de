#include "platform/UrlOpener.h"

#include "platform/DesktopServices.h"
#include "platform/UrlText.h"

bool OpenURL(const String8& text) {
    std::string url;
    const UrlTarget target = PrepareUrl(text, url);
    const DesktopServices& services = DesktopServices::Installed();
    UrlOpener* opener = target == UrlTarget::kDesktop     ? services.desktopUrls
                        : target == UrlTarget::kOwnScheme ? services.ownScheme
                                                          : nullptr;
    return opener != nullptr && opener->OpenUrl(url);
}

bool OpenURL(const std::string& text) {
    String8 bytes;
    bytes.AssignBytes(text.data(), int(text.size()));
    return OpenURL(bytes);
}
