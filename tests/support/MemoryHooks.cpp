#include "support/MemoryHooks.h"

#include <algorithm>

void MemorySystemHooks::GetAppVersion(String8& version, bool& beta) {
    version = "1.2.3.0";
    beta = false;
}

void MemorySystemHooks::GetAppName(String8& name) {
    name = "Folians";
}

void MemorySystemHooks::GetDeviceId(String8& id) {
    id = "test-device";
}

void MemorySystemHooks::GetOSVersion(String8& version) {
    version = "1.0.0";
}

int32_t MemorySystemHooks::GetIntSetting(const char* key, int32_t def) {
    auto it = settings.find(key);
    if (it == settings.end()) return def;
    if (const int32_t* value = std::get_if<int32_t>(&it->second)) return *value;
    return std::atoi(std::get<std::string>(it->second).c_str());
}

void MemorySystemHooks::SetIntSetting(const char* key, int32_t value) {
    settings[key] = value;
    writes.push_back(key);
}

void MemorySystemHooks::GetTextSetting(const char* key, String8& out, const String8& def) {
    auto it = settings.find(key);
    if (it == settings.end()) {
        out = def;
    } else if (const std::string* text = std::get_if<std::string>(&it->second)) {
        out.AssignBytes(text->data(), static_cast<int>(text->size()));
    } else {
        out = std::to_string(std::get<int32_t>(it->second)).c_str();
    }
}

void MemorySystemHooks::SetTextSetting(const char* key, const String8& value) {
    settings[key] = std::string(value.Text(), static_cast<size_t>(value.Length()));
    writes.push_back(key);
}

void MemorySystemHooks::RemoveSetting(const char* key) {
    settings.erase(key);
    removals.push_back(key);
}

bool MemorySystemHooks::GetUserName(String8& name) {
    name = "Test User";
    return true;
}

MemoryFileHooks::MemoryFileHooks()
    : documents("/home/test/Documents"),
      data("/home/test/.config/folians"),
      resources("/opt/folians/share"),
      temp("/tmp") {}
