// The set-up shared by the game-library database fuzz targets: the property registry, the text
// module with its string store (which holds every game-information text), UTF-8 by default.
#pragma once

#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "platform/TextHooksLinux.h"
#include "tree/Property.h"

inline bool SetUpGameDbFuzzing() {
    static TextHooksLinux textHooks;
    Property::RegisterAll();
    InitTextModule(9, String8(), String8(), String8());
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    return true;
}
