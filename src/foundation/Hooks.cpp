// Platform hook interfaces: installing and removing the global instances.
#include "foundation/Hooks.h"

#include "foundation/StringIds.h"

SystemHooks* gSystemHooks = nullptr;
FileHooks* gFileHooks = nullptr;
UIHooks* gUIHooks = nullptr;
TextHooks* gTextHooks = nullptr;

namespace {

// Removes the installed instance when it is the object being destroyed.
template <typename T>
void Uninstall(T*& installed, T* self) {
    if (installed == self) installed = nullptr;
}

}  // namespace

SystemHooks::SystemHooks() {
    gSystemHooks = this;
}
SystemHooks::~SystemHooks() {
    Uninstall(gSystemHooks, this);
}

void SystemHooks::MergeTextSetting(
    const char* key, const std::function<void(const String8& stored, String8& merged)>& merge) {
    String8 stored;
    GetTextSetting(key, stored, String8());
    String8 merged;
    merge(stored, merged);
    SetTextSetting(key, merged);
}

FileHooks::FileHooks() {
    gFileHooks = this;
}
FileHooks::~FileHooks() {
    Uninstall(gFileHooks, this);
}

int32_t ClipboardFailureMessage(ClipboardFound found) {
    switch (found) {
        case ClipboardFound::kTooSlow: return kStrClipboardTooSlow;
        case ClipboardFound::kTooLarge: return kStrClipboardTooLarge;
        default: return 0;
    }
}

UIHooks::UIHooks() {
    gUIHooks = this;
}
UIHooks::~UIHooks() {
    Uninstall(gUIHooks, this);
}

TextHooks::TextHooks() {
    gTextHooks = this;
}
TextHooks::~TextHooks() {
    Uninstall(gTextHooks, this);
}
