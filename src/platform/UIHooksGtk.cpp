#include "platform/UIHooksGtk.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"

// Plays each sound through a GtkMediaFile of its own, made at its first use.
class UIHooksGtk::MediaSink : public SoundSink {
  public:
    ~MediaSink() override {
        for (auto& [name, media] : m_media) g_object_unref(media);
    }
    void Play(const SoundSpec& sound) override {
        auto it = m_media.find(sound.name);
        if (it == m_media.end()) {
            const std::string path = ResourceFolder() + "/sounds/" + sound.name + ".wav";
            if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) {
                if (m_missing.insert(sound.name).second) {
                    std::fprintf(stderr, "folians: no sound %s\n", path.c_str());
                }
                return;
            }
            it = m_media.emplace(sound.name, gtk_media_file_new_for_filename(path.c_str())).first;
        }
        GtkMediaStream* stream = it->second;
        gtk_media_stream_set_volume(stream, sound.volume);
        gtk_media_stream_seek(stream, 0);
        gtk_media_stream_play(stream);
    }

  private:
    static std::string ResourceFolder() {
        if (gFileHooks == nullptr) return ".";
        const String8& folder = gFileHooks->GetResourceFolder();
        return std::string(folder.Text(), size_t(folder.Length()));
    }
    std::map<std::string, GtkMediaStream*> m_media;  // by sound name
    std::set<std::string> m_missing;                 // named once
};

UIHooksGtk::UIHooksGtk() : m_sounds(new MediaSink) {
    SetSoundSink(m_sounds);
}

UIHooksGtk::~UIHooksGtk() {
    SetSoundSink(nullptr);
    delete m_sounds;
    if (m_ownContent != nullptr) g_object_unref(m_ownContent);
}

namespace {

GdkClipboard* DisplayClipboard() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr ? gdk_display_get_clipboard(display) : nullptr;
}

// One asynchronous read: filled by the callback, which may come after the wait gave up (the
// read then owns itself and is freed there).
struct ClipboardRead {
    bool done = false;
    bool abandoned = false;
    std::string text;
    bool ok = false;
};

}  // namespace

bool UIHooksGtk::SetClipboardText(const String8& text) {
    UIHooksHeadless::SetClipboardText(text);  // our own text, answered at once
    GdkClipboard* clipboard = DisplayClipboard();
    if (clipboard == nullptr) return true;
    const std::string bytes(text.Text(), size_t(text.Length()));
    gdk_clipboard_set_text(clipboard, bytes.c_str());
    if (m_ownContent != nullptr) g_object_unref(m_ownContent);
    m_ownContent = gdk_clipboard_get_content(clipboard);
    if (m_ownContent != nullptr) g_object_ref(m_ownContent);
    return true;
}

bool DisplayClipboardOffersText() {
    GdkClipboard* clipboard = DisplayClipboard();
    if (clipboard == nullptr) return false;
    GdkContentFormats* formats = gdk_clipboard_get_formats(clipboard);
    if (formats == nullptr) return false;
    // Another program offers mime types; the types they can be read as include a string when
    // one of them is text.
    GdkContentFormats* readable =
        gdk_content_formats_union_deserialize_gtypes(gdk_content_formats_ref(formats));
    const bool text = gdk_content_formats_contain_gtype(readable, G_TYPE_STRING);
    gdk_content_formats_unref(readable);
    return text;
}

bool UIHooksGtk::GetClipboardText(String8& out) {
    return ReadClipboardText(out) == ClipboardFound::kText;
}

ClipboardFound UIHooksGtk::ReadClipboardText(String8& out) {
    GdkClipboard* clipboard = DisplayClipboard();
    // Our own text answers at once; what a text field copied is read as another program's.
    if (clipboard == nullptr || (gdk_clipboard_is_local(clipboard) && m_ownContent != nullptr &&
                                 gdk_clipboard_get_content(clipboard) == m_ownContent)) {
        return UIHooksHeadless::GetClipboardText(out) ? ClipboardFound::kText
                                                       : ClipboardFound::kNoText;
    }
    auto* read = new ClipboardRead;
    gdk_clipboard_read_text_async(
        clipboard, nullptr,
        +[](GObject* source, GAsyncResult* result, gpointer data) {
            auto* r = static_cast<ClipboardRead*>(data);
            char* text = gdk_clipboard_read_text_finish(GDK_CLIPBOARD(source), result, nullptr);
            if (text != nullptr) {
                r->text = text;
                r->ok = true;
                g_free(text);
            }
            r->done = true;
            if (r->abandoned) delete r;
        },
        read);
    // Nested passes of the main context until the text came or the time is up.
    const gint64 deadline = g_get_monotonic_time() + gint64(kClipboardWait) * 1000;
    bool timedOut = false;
    guint timer = g_timeout_add(kClipboardWait, +[](gpointer flag) -> gboolean {
        *static_cast<bool*>(flag) = true;
        return G_SOURCE_REMOVE;
    }, &timedOut);
    while (!read->done && !timedOut && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!timedOut) g_source_remove(timer);
    if (!read->done) {
        read->abandoned = true;  // freed by its callback
        out.Clear();
        return ClipboardFound::kTooSlow;
    }
    // A text larger than any file read is not taken either (nor copied once more).
    if (int64_t(read->text.size()) > inputlimits::kMaxFileBytes) {
        delete read;
        out.Clear();
        return ClipboardFound::kTooLarge;
    }
    const bool ok = read->ok;
    out.AssignBytes(read->text.data(), int(read->text.size()));
    delete read;
    return ok && !out.IsEmpty() ? ClipboardFound::kText : ClipboardFound::kNoText;
}
