// Opening web, mail and own-scheme addresses. One rule decides what may be opened (the texts
// book links may open: beginning with "http", "mailto" or the program's own scheme, case
// sensitive); anything else is refused without a sound. The window host installs the opener
// that hands the address to the desktop; without one, addresses are only checked.
#pragma once

#include <functional>
#include <string>

// Whether the rule lets url be opened.
bool IsOpenableUrl(const std::string& url);
// Opens url through the installed opener; false, nothing opened, when the rule refuses it or no
// opener is installed.
bool OpenURL(const std::string& url);
// Installs the opener (empty: none). Main thread.
void SetUrlOpener(std::function<void(const std::string& url)> opener);
