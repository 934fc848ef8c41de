// Platform hook interfaces: the only way the portable core reaches the operating system.
//
// The host implements the four interfaces and creates one object of each at start-up, in the
// order SystemHooks, FileHooks, UIHooks, TextHooks; each constructor installs the object as the
// global instance of its interface and its destructor removes it again. Texts cross the
// boundary as UTF-8 String8s; settings keys as NUL-terminated UTF-8 strings. The slot order of
// the virtual operations below is part of each interface.
//
// Presence: SystemHooks and FileHooks are installed before any other core code runs and are
// used without a test. UIHooks may be absent except during option registration; TextHooks may
// be absent; callers of those two test for them and fall back.
#pragma once

#include <cstdint>
#include <functional>

#include "foundation/String8.h"

class SystemHooks;
class FileHooks;
class UIHooks;
class TextHooks;

// The installed instances; null while none is installed.
extern SystemHooks* gSystemHooks;
extern FileHooks* gFileHooks;
extern UIHooks* gUIHooks;
extern TextHooks* gTextHooks;

// Platform encoding numbers the core names itself; every other value goes to TextHooks.
constexpr int32_t kEncodingUTF8 = 0x08000100;
constexpr int32_t kEncodingLatin1 = 0x00000201;
constexpr int32_t kEncodingShiftJIS = 0x00000A01;
constexpr int32_t kEncodingMacJapanese = 0x00000001;
constexpr int32_t kEncodingGB18030 = 0x00000632;

// Identity, time, threads, the run loop and the settings store.
class SystemHooks {
  public:
    // Installs this object as gSystemHooks.
    SystemHooks();
    // Uninstalls it when it is still the installed one.
    virtual ~SystemHooks();
    SystemHooks(const SystemHooks&) = delete;
    SystemHooks& operator=(const SystemHooks&) = delete;

    // Version text of the application; beta when its fourth number is non-zero.
    virtual void GetAppVersion(String8& version, bool& beta) = 0;
    // Fixed application name.
    virtual void GetAppName(String8& name) = 0;
    // A stable identifier of the machine as text.
    virtual void GetDeviceId(String8& id) = 0;
    // Operating-system version as "major.minor.patch".
    virtual void GetOSVersion(String8& version) = 0;
    // Milliseconds since the first call in the process (which returns 0); never decreases.
    virtual uint64_t GetMilliseconds() = 0;
    // Blocks the calling thread for the given milliseconds.
    virtual void Sleep(int32_t milliseconds) = 0;
    // Told when a tab's automatic replay timer starts (true) and stops (false).
    virtual void SetTimerRunning(bool running) = 0;
    // The processors the program may use (at least 1).
    virtual int32_t GetProcessorCount() = 0;
    // Whether the calling thread is the main (user-interface) thread; correct on any thread.
    virtual bool IsMainThread() = 0;
    // Runs the main loop once: after one input source or at most a second; returns 0.
    virtual int32_t RunEventLoop() = 0;
    // Stored integer under key, or defaultValue when the key is absent.
    virtual int32_t GetIntSetting(const char* key, int32_t defaultValue) = 0;
    // Stores an integer under key.
    virtual void SetIntSetting(const char* key, int32_t value) = 0;
    // Stored text under key into value, or a copy of defaultValue when the key is absent.
    virtual void GetTextSetting(const char* key, String8& value, const String8& defaultValue) = 0;
    // Stores a text under key.
    virtual void SetTextSetting(const char* key, const String8& value) = 0;
    // Removes key from the settings store.
    virtual void RemoveSetting(const char* key) = 0;
    // Writes the settings store to permanent storage.
    virtual void SyncSettings() = 0;
    // The user's full name; true.
    virtual bool GetUserName(String8& name) = 0;
    // Host flags without a caller in the core: true, false.
    virtual bool HostFlag1() = 0;
    virtual bool HostFlag2() = 0;
    // Whether the tree view is hidden in portrait layout by default (false on the desktop).
    virtual bool HideTreeInPortraitByDefault() = 0;
    // Host flag without a caller in the core: false.
    virtual bool HostFlag3() = 0;
    // Whether the window counts as portrait layout (false on the desktop).
    virtual bool IsPortraitLayout() = 0;
    // Stores under key the text merge makes of the text stored for it (empty when absent); the
    // caller syncs as after any set. A store that other programs share reads the stored text
    // again first, under a lock they honour, and writes at once, so that merge sees their
    // latest text and none of theirs is lost. Base: the text held, then SetTextSetting.
    virtual void MergeTextSetting(const char* key,
                                  const std::function<void(const String8& stored, String8& merged)>& merge);
};

// Well-known folders and folder scans. Folder paths are absolute, without a trailing '/', fixed
// when the object is constructed.
class FileHooks {
  public:
    // Installs this object as gFileHooks.
    FileHooks();
    virtual ~FileHooks();
    FileHooks(const FileHooks&) = delete;
    FileHooks& operator=(const FileHooks&) = delete;

    // The user's documents folder.
    virtual const String8& GetDocumentsFolder() = 0;
    // The folder of the settings file.
    virtual const String8& GetDataFolder() = 0;
    // The folder of the application's read-only resources.
    virtual const String8& GetResourceFolder() = 0;
    // The temporary folder.
    virtual const String8& GetTempFolder() = 0;
    // Creates the folder and any missing parents.
    virtual void MakeFolder(const String8& path) = 0;
    // Starts a recursive scan under root; ignored while a scan is open.
    virtual void BeginFolderScan(const String8& root) = 0;
    // Next entry of the open scan as root + "/" + relative path, true; at the end the scan is
    // closed and false returned.
    virtual bool NextFolderEntry(String8& path) = 0;
};

// A window rectangle in screen units.
struct WindowRect {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// What a read of the clipboard found.
enum class ClipboardFound {
    kText,      // a text, not empty
    kNoText,    // no text, or an empty one
    kTooSlow,   // the text did not come in the time a read waits (large, or its owner slow)
    kTooLarge,  // a text larger than inputlimits::kMaxFileBytes, more than a paste takes
};

// The string id of the message that says why nothing could be pasted when a clipboard read
// found what it found; 0 when there is nothing to say beyond what the paste itself says.
int32_t ClipboardFailureMessage(ClipboardFound found);

// Clipboard, sounds and window defaults.
class UIHooks {
  public:
    // Installs this object as gUIHooks.
    UIHooks();
    virtual ~UIHooks();
    UIHooks(const UIHooks&) = delete;
    UIHooks& operator=(const UIHooks&) = delete;

    // Default window rectangle ({0, 0, 480, 320} on the desktop).
    virtual WindowRect GetDefaultWindowRect() = 0;
    // Called with 1 before and after a long operation.
    virtual void Notify(int32_t what) = 0;
    // Plain clipboard text in UTF-8; true when it is not empty.
    virtual bool GetClipboardText(String8& text) = 0;
    // Replaces the clipboard contents with text; true.
    virtual bool SetClipboardText(const String8& text) = 0;
    // Without a caller: empties text and answers false.
    virtual bool ReservedQuery(int32_t a, int32_t b, int32_t c, String8& text) = 0;
    // Plays the sound of a kind without waiting (a kind of 9 or more plays kind 0).
    virtual void PlaySound(uint32_t kind) = 0;
    // Reads the clipboard's plain text as GetClipboardText does and says what it found; text
    // is empty unless a text was found.
    virtual ClipboardFound ReadClipboardText(String8& text) {
        return GetClipboardText(text) ? ClipboardFound::kText : ClipboardFound::kNoText;
    }
};

// Text encodings other than UTF-8.
class TextHooks {
  public:
    // Installs this object as gTextHooks.
    TextHooks();
    virtual ~TextHooks();
    TextHooks(const TextHooks&) = delete;
    TextHooks& operator=(const TextHooks&) = delete;

    // Encoding of an IANA charset name; kEncodingUTF8 when the name is not recognised.
    virtual int32_t EncodingFromCharset(const String8& charset) = 0;
    // IANA charset name of an encoding.
    virtual void CharsetFromEncoding(int32_t encoding, String8& charset) = 0;
    // Translated display name of an encoding; empty for one without a name.
    virtual void EncodingDisplayName(int32_t encoding, String8& name) = 0;
    // Decodes bytes (up to the NUL) in the encoding into UTF-8; empties utf8 when the bytes are
    // not valid in it. bytes may be utf8's own text: all of it is read before utf8 is written.
    virtual void ConvertToUTF8(const char* bytes, int32_t encoding, String8& utf8) = 0;
};
