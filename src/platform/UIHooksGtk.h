// The user-interface hooks of the desktop program: the clipboard of the display and sounds
// played with GTK's media files (resources/sounds/<name>.wav; a sound missing there is skipped
// and named once on standard error). GTK reads another program's clipboard, and text a text
// field of this one copied, asynchronously: the hook waits for it in nested passes of GLib's
// main context, at most kClipboardWait ms, and answers false when nothing came (which
// ReadClipboardText tells apart as too slow, as it does a text too large to take); a text put
// there through the hook answers at once. Main thread only; GTK must be initialised.
#pragma once

#include "platform/UIHooksHeadless.h"

class UIHooksGtk : public UIHooksHeadless {
  public:
    static constexpr int kClipboardWait = 1000;  // ms

    UIHooksGtk();
    ~UIHooksGtk() override;

    bool GetClipboardText(String8& out) override;
    bool SetClipboardText(const String8& text) override;
    ClipboardFound ReadClipboardText(String8& out) override;

  private:
    class MediaSink;
    MediaSink* m_sounds;  // owned
    void* m_ownContent = nullptr;  // the clipboard content SetClipboardText made (a reference
                                   // held); the clipboard holds our text while it is current
};

// Whether the display's clipboard offers text (read or not), without reading it: what a paste
// item's state follows. Main thread only.
bool DisplayClipboardOffersText();
