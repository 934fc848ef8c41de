#include "platform/LinuxHooks.h"

#include "platform/FileHooksLinux.h"
#include "platform/SystemHooksLinux.h"
#include "platform/TextHooksLinux.h"
#include "platform/UIHooksGtk.h"
#include "platform/UIHooksHeadless.h"

void InstallLinuxHooks(const XdgFolders& folders, LinuxUI ui) {
    // Each constructor installs its object; the globals own them until the core's shut-down.
    new SystemHooksLinux(folders.settings);
    new FileHooksLinux(folders);
    if (ui == LinuxUI::Headless) new UIHooksHeadless();
    if (ui == LinuxUI::Gtk) new UIHooksGtk();
    new TextHooksLinux();
}
