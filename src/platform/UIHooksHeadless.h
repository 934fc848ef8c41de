// UIHooksHeadless: the user-interface hooks until the windowed shell exists, and for programs
// and tests without a display: the desktop default window rectangle, an in-memory clipboard and
// sounds through a sink (none: silent).
#pragma once

#include "foundation/Hooks.h"
#include "platform/SoundTable.h"

class UIHooksHeadless : public UIHooks {
  public:
    // The default window rectangle of the desktop build.
    static constexpr WindowRect kDefaultWindow = {0, 0, 480, 320};
    // Number of sound kinds; a request for a larger kind plays kind 0.
    static constexpr uint32_t kSoundKinds = ::kSoundKinds;

    UIHooksHeadless();

    WindowRect GetDefaultWindowRect() override;
    void Notify(int32_t what) override;
    bool GetClipboardText(String8& out) override;
    bool SetClipboardText(const String8& text) override;
    bool ReservedQuery(int32_t a, int32_t b, int32_t c, String8& out) override;
    // Remembers the kind (after mapping) and plays its sound through the sink, if any.
    void PlaySound(uint32_t kind) override;
    // The sink sounds play through (null: silent); not owned.
    void SetSoundSink(SoundSink* sink) { m_sink = sink; }

    // The kind of the last PlaySound after mapping, -1 before any.
    int LastSoundKind() const { return m_lastSound; }

  private:
    String8 m_clipboard;  // the clipboard text
    int m_lastSound;      // last sound kind asked for (after mapping), -1 before any
    SoundSink* m_sink = nullptr;  // not owned
};
