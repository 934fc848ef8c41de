// Hooks: the four abstract interfaces through which the portable core reaches the host system.
// The host creates one object of each kind at start-up (system, file, user interface, text);
// each constructor installs the object as the global instance of its interface. SystemHooks and
// FileHooks must exist whenever core code runs; UIHooks and TextHooks may be absent, and every
// caller tests for them. The order of the virtual operations is part of each interface.
#pragma once

#include "foundation/String8.h"

#include <cstdint>

// A rectangle in integer coordinates.
struct KvRect {
    int32_t x;       // left
    int32_t y;       // top
    int32_t width;   // extent along x
    int32_t height;  // extent along y
};

// Identity, time, threads, the run loop and the persistent settings store.
class SystemHooks {
  public:
    // The installed instance; null before the host created one.
    static SystemHooks* Get() { return s_instance; }

    SystemHooks() { s_instance = this; }
    // Clears the global when it still names this object, so that no dangling pointer stays.
    virtual ~SystemHooks() {
        if (s_instance == this) s_instance = nullptr;
    }
    // Version text of the application; beta when its fourth number is non-zero.
    virtual void GetAppVersion(String8& version, bool& beta) = 0;
    virtual void GetAppName(String8& name) = 0;
    // A stable identifier of the machine; empty when none can be read.
    virtual void GetDeviceId(String8& id) = 0;
    // "major.minor.patch" of the operating system.
    virtual void GetOSVersion(String8& version) = 0;
    // Milliseconds since the first call in the process (which returns 0); never decreasing.
    virtual uint64_t GetMilliseconds() = 0;
    virtual void Sleep(int32_t milliseconds) = 0;
    // Told when a tab's automatic replay timer starts (true) or stops (false).
    virtual void SetTimerRunning(bool running) = 0;
    virtual int32_t GetProcessorCount() = 0;
    // True on the main (user-interface) thread; answers correctly on any thread.
    virtual bool IsMainThread() = 0;
    // Handles at most one pending event of the main loop, waiting at most one second; 0.
    virtual int32_t RunEventLoop() = 0;
    // The integer stored under key, or def when the key is absent.
    virtual int32_t GetIntSetting(const char* key, int32_t def) = 0;
    virtual void SetIntSetting(const char* key, int32_t value) = 0;
    // out = the text stored under key, or a copy of def when the key is absent.
    virtual void GetTextSetting(const char* key, String8& out, const String8& def) = 0;
    virtual void SetTextSetting(const char* key, const String8& value) = 0;
    virtual void RemoveSetting(const char* key) = 0;
    // Writes the settings store to permanent storage.
    virtual void SyncSettings() = 0;
    // The user's full name; true.
    virtual bool GetUserName(String8& name) = 0;
    virtual bool HostFlag1() = 0;
    virtual bool HostFlag2() = 0;
    // The tree view is hidden in portrait layout unless the user shows it.
    virtual bool HideTreeInPortraitByDefault() = 0;
    virtual bool HostFlag3() = 0;
    virtual bool IsPortraitLayout() = 0;

  private:
    static inline SystemHooks* s_instance = nullptr;
};

// Well-known folders and recursive folder scans. Folder paths are absolute, without a trailing
// '/', computed once at construction and valid for the object's lifetime.
class FileHooks {
  public:
    static FileHooks* Get() { return s_instance; }

    FileHooks() { s_instance = this; }
    // Clears the global when it still names this object, so that no dangling pointer stays.
    virtual ~FileHooks() {
        if (s_instance == this) s_instance = nullptr;
    }
    virtual const String8& GetDocumentsFolder() = 0;
    // The folder that holds the settings file.
    virtual const String8& GetDataFolder() = 0;
    virtual const String8& GetResourceFolder() = 0;
    virtual const String8& GetTempFolder() = 0;
    // Creates the folder and missing parents when nothing exists at path; errors are ignored.
    virtual void MakeFolder(const String8& path) = 0;
    // Starts a recursive scan under root; ignored while a scan is open.
    virtual void BeginFolderScan(const String8& root) = 0;
    // out = root + "/" + the relative path of the next entry, true; at the end the scan closes
    // and false is returned (also without an open scan).
    virtual bool NextFolderEntry(String8& out) = 0;

  private:
    static inline FileHooks* s_instance = nullptr;
};

// Clipboard, sounds and window defaults.
class UIHooks {
  public:
    static UIHooks* Get() { return s_instance; }

    UIHooks() { s_instance = this; }
    // Clears the global when it still names this object, so that no dangling pointer stays.
    virtual ~UIHooks() {
        if (s_instance == this) s_instance = nullptr;
    }
    virtual KvRect GetDefaultWindowRect() = 0;
    // Called with 1 before and after a long operation.
    virtual void Notify(int32_t what) = 0;
    // The plain text on the clipboard as UTF-8; true when it is not empty.
    virtual bool GetClipboardText(String8& out) = 0;
    // Replaces the clipboard contents by text; true.
    virtual bool SetClipboardText(const String8& text) = 0;
    // Empties out; false.
    virtual bool ReservedQuery(int32_t a, int32_t b, int32_t c, String8& out) = 0;
    // Plays the sound of a kind without waiting; a kind of 9 or more plays kind 0.
    virtual void PlaySound(uint32_t kind) = 0;

  private:
    static inline UIHooks* s_instance = nullptr;
};

// Text encodings other than UTF-8, in the host encoding numbering (0x08000100 UTF-8).
class TextHooks {
  public:
    static TextHooks* Get() { return s_instance; }

    TextHooks() { s_instance = this; }
    // Clears the global when it still names this object, so that no dangling pointer stays.
    virtual ~TextHooks() {
        if (s_instance == this) s_instance = nullptr;
    }
    // The encoding of an IANA charset name; UTF-8 when the name is not recognised.
    virtual int32_t EncodingFromCharset(const String8& charset) = 0;
    // out = the IANA charset name of the encoding (left as it was when there is none).
    virtual void CharsetFromEncoding(int32_t encoding, String8& out) = 0;
    // out = the translated display name of the encoding; empty for unlisted encodings.
    virtual void EncodingDisplayName(int32_t encoding, String8& out) = 0;
    // Decodes the NUL-terminated bytes in the encoding into out as UTF-8; out is emptied when
    // the bytes are not valid in the encoding. bytes and out may belong to the same String8.
    virtual void ConvertToUTF8(const char* bytes, int32_t encoding, String8& out) = 0;

  private:
    static inline TextHooks* s_instance = nullptr;
};
