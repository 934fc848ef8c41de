#include "support/StoreHooks.h"

void VersionedSystemHooks::GetAppVersion(String8& version, bool& beta) {
    version = appVersion.c_str();
    beta = false;
}

StoreHooks::StoreHooks() {
    Options::UnregisterAll();
    options.RegisterOptions();
}

StoreHooks::~StoreHooks() { Options::UnregisterAll(); }

std::string StoreHooks::TextOption(int index) const { return Options::GetText(index).Text(); }

std::string StoreHooks::Setting(const std::string& key) const {
    const auto it = system.textSettings.find(key);
    return it == system.textSettings.end() ? std::string() : it->second;
}
