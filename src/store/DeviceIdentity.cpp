#include "store/DeviceIdentity.h"

#include "foundation/Hooks.h"
#include "platform/Sha1.h"

String8 HashToDeviceId(std::string_view bytes) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const Sha1Digest digest = Sha1::Of(bytes.data(), bytes.size());
    char text[21];
    for (size_t i = 0; i < digest.size(); ++i) text[i] = kAlphabet[digest[i] % 62];
    text[20] = '\0';
    return String8(text);
}

String8 ComputeDeviceId() {
    String8 device;
    if (gSystemHooks != nullptr) gSystemHooks->GetDeviceId(device);
    return HashToDeviceId(std::string_view(device.Text(), static_cast<size_t>(device.Length())));
}

String8 ServerGadgetName() { return String8("computer"); }

const String8& ServerAppCode() {
    // Made once under the language's thread-safe static initialisation; any thread.
    static const String8 code("vorn");
    return code;
}

const String8& ServerOsName() {
    static const String8 name("mac");
    return name;
}

String8 ServerOsVersion() {
    String8 version;
    if (gSystemHooks != nullptr) gSystemHooks->GetOSVersion(version);
    return version;
}
