#include "support/MemoryHooks.h"

void MemorySystemHooks::SetIntSetting(const char* key, int32_t value) {
    writes.push_back(key);
    FakeSystemHooks::SetIntSetting(key, value);
}

void MemorySystemHooks::SetTextSetting(const char* key, const String8& value) {
    writes.push_back(key);
    FakeSystemHooks::SetTextSetting(key, value);
}

void MemorySystemHooks::RemoveSetting(const char* key) {
    removals.push_back(key);
    FakeSystemHooks::RemoveSetting(key);
}
