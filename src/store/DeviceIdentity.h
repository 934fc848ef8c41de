// The device identity and the client identification values the book server's requests carry.
#pragma once

#include <string_view>

#include "foundation/String8.h"

// 20 characters over A-Z, a-z, 0-9: for each byte of the SHA-1 of bytes, the letter at
// (byte mod 62).
String8 HashToDeviceId(std::string_view bytes);
// HashToDeviceId of the system hooks' device text (the empty text without system hooks).
String8 ComputeDeviceId();
// "computer".
String8 ServerGadgetName();
// "vorn".
const String8& ServerAppCode();
// "mac": the client family the server knows the desktop program by.
const String8& ServerOsName();
// The system hooks' operating-system version text; empty without system hooks.
String8 ServerOsVersion();
