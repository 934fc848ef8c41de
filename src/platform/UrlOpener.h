// Opening web, mail and own-scheme addresses from anywhere in the program (labels, the user
// interface's OpenURL, help). One rule decides (PrepareUrl: http, https and mailto go to the
// desktop's default handler, the program's own scheme to its handler inside the program,
// anything else nowhere); the handlers are the installed DesktopServices.
#pragma once

#include <string>

#include "foundation/String8.h"

// Opens text through the rule and the installed handler of its target; false, nothing opened,
// when the rule refuses it or no handler is installed for it.
bool OpenURL(const String8& text);
bool OpenURL(const std::string& text);
