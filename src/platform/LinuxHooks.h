// Installing the hook objects of the Linux build: created on the heap in start-up order
// (system, file, user interface, text), each installing itself as its interface's global
// instance. The core's shut-down (ExitCoreModules) deletes them in the same order. The caller
// chooses the user-interface hooks: the toolkit's (the desktop program), the headless ones, or
// none.
#pragma once

#include "platform/XdgFolders.h"

enum class LinuxUI {
    Headless,  // UIHooksHeadless: in-memory clipboard, no sound, the desktop window defaults
    Gtk,       // UIHooksGtk: the display's clipboard and GTK's media files (GTK initialised)
    None,      // no UIHooks object
};

// Creates and installs the four hook objects for the given folders. A settings file that
// cannot be read is kept aside and reported through the alert queue.
void InstallLinuxHooks(const XdgFolders& folders, LinuxUI ui);
