#include "platform/DesktopServices.h"

#include <gio/gio.h>

DesktopServices& DesktopServices::Installed() {
    static DesktopServices services;
    return services;
}

bool GioUrlOpener::OpenUrl(const std::string& url) {
    GError* error = nullptr;
    const bool ok = g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error) != FALSE;
    if (error != nullptr) g_error_free(error);
    return ok;
}
