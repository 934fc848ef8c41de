#include "platform/UIHooksHeadless.h"

UIHooksHeadless::UIHooksHeadless() : m_lastSound(-1) {}

WindowRect UIHooksHeadless::GetDefaultWindowRect() {
    return kDefaultWindow;
}

void UIHooksHeadless::Notify(int32_t) {}

bool UIHooksHeadless::GetClipboardText(String8& out) {
    out = m_clipboard;
    return !out.IsEmpty();
}

bool UIHooksHeadless::SetClipboardText(const String8& text) {
    m_clipboard = text;
    return true;
}

bool UIHooksHeadless::ReservedQuery(int32_t, int32_t, int32_t, String8& out) {
    out.Clear();
    return false;
}

void UIHooksHeadless::PlaySound(uint32_t kind) {
    m_lastSound = static_cast<int>(kind < kSoundKinds ? kind : 0);
    if (m_sink != nullptr) m_sink->Play(SoundForKind(kind));
}
