// Fake platform hooks for tests.
#include "support/FakeHooks.h"

#include <thread>

namespace {

const std::thread::id mainThread = std::this_thread::get_id();

}  // namespace

void FakeSystemHooks::GetAppVersion(String8& version, bool& beta) {
    version = "1.0.0";
    beta = false;
}

void FakeSystemHooks::GetAppName(String8& name) {
    name = "Folians";
}

void FakeSystemHooks::GetDeviceId(String8& id) {
    id = "test-device";
}

void FakeSystemHooks::GetOSVersion(String8& version) {
    version = "6.1.0";
}

uint64_t FakeSystemHooks::GetMilliseconds() {
    return milliseconds;
}

void FakeSystemHooks::Sleep(int32_t ms) {
    if (ms > 0) milliseconds += static_cast<uint64_t>(ms);
}

bool FakeSystemHooks::IsMainThread() {
    return std::this_thread::get_id() == mainThread;
}

int32_t FakeSystemHooks::GetIntSetting(const char* key, int32_t defaultValue) {
    auto it = intSettings.find(key);
    return it == intSettings.end() ? defaultValue : it->second;
}

void FakeSystemHooks::SetIntSetting(const char* key, int32_t value) {
    intSettings[key] = value;
}

void FakeSystemHooks::GetTextSetting(const char* key, String8& value, const String8& defaultValue) {
    auto it = textSettings.find(key);
    if (it == textSettings.end()) {
        value = defaultValue;
    } else {
        value.AssignBytes(it->second.data(), static_cast<int>(it->second.size()));
    }
}

void FakeSystemHooks::SetTextSetting(const char* key, const String8& value) {
    textSettings[key] = std::string(value.Text(), static_cast<size_t>(value.Length()));
}

void FakeSystemHooks::RemoveSetting(const char* key) {
    intSettings.erase(key);
    textSettings.erase(key);
}

bool FakeSystemHooks::GetUserName(String8& name) {
    name = "Test User";
    return true;
}

FakeFileHooks::FakeFileHooks()
    : documents("/tmp/folians-test/documents"),
      resources("/tmp/folians-test/resources"),
      temp("/tmp") {}

bool FakeUIHooks::GetClipboardText(String8& text) {
    text = clipboard;
    return !clipboard.IsEmpty();
}

ClipboardFound FakeUIHooks::ReadClipboardText(String8& text) {
    if (readFound != ClipboardFound::kText) {
        text.Clear();
        return readFound;
    }
    return UIHooks::ReadClipboardText(text);
}

bool FakeUIHooks::SetClipboardText(const String8& text) {
    clipboard = text;
    return true;
}

bool FakeUIHooks::ReservedQuery(int32_t, int32_t, int32_t, String8& text) {
    text.Clear();
    return false;
}

int32_t FakeTextHooks::EncodingFromCharset(const String8& charset) {
    if (charset.EqualsNoCase(String8("ISO-8859-1"))) return kEncodingLatin1;
    return kEncodingUTF8;
}

void FakeTextHooks::CharsetFromEncoding(int32_t encoding, String8& charset) {
    charset = encoding == kEncodingLatin1 ? "ISO-8859-1" : "UTF-8";
}

void FakeTextHooks::EncodingDisplayName(int32_t encoding, String8& name) {
    name.Clear();
}

void FakeTextHooks::ConvertToUTF8(const char* bytes, int32_t encoding, String8& utf8) {
    String8 out;
    if (encoding == kEncodingUTF8) {
        out = bytes;
    } else if (encoding == kEncodingLatin1) {
        for (const char* p = bytes; *p != '\0'; ++p) {
            const auto byte = static_cast<unsigned char>(*p);
            if (byte < 0x80) {
                out.AppendChar(*p);
            } else {
                out.AppendChar(static_cast<char>(0xC0 | (byte >> 6)));
                out.AppendChar(static_cast<char>(0x80 | (byte & 0x3F)));
            }
        }
    }
    utf8 = out;
}

void InstallFakeHooks() {
    new FakeSystemHooks;
    new FakeFileHooks;
    new FakeUIHooks;
    new FakeTextHooks;
}
