// The set-up of the fuzz programs that read game files: text hooks, the property registry and
// UTF-8 as the default encoding.
#pragma once

#include "foundation/Options.h"
#include "platform/TextHooksLinux.h"
#include "tree/Property.h"

// Call once per process (from a static); always true.
inline bool SetUpGameFileReading() {
    static TextHooksLinux textHooks;
    Property::RegisterAll();
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    return true;
}
