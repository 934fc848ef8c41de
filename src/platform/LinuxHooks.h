// LinuxHooks: the four hook objects of the Linux build, created in start-up order (system, file,
// user interface, text; each installs itself as its interface's global instance) and deleted in
// that same order. The user-interface hooks are the headless ones until the windowed shell
// brings its own; a program may also start without any.
#pragma once

#include "platform/FileHooksLinux.h"
#include "platform/SystemHooksLinux.h"
#include "platform/TextHooksLinux.h"
#include "platform/UIHooksHeadless.h"
#include "platform/XdgFolders.h"

#include <memory>

class LinuxHooks {
  public:
    enum class UI { Headless, None };

    explicit LinuxHooks(const XdgFolders& folders, UI ui = UI::Headless);
    ~LinuxHooks();
    LinuxHooks(const LinuxHooks&) = delete;
    LinuxHooks& operator=(const LinuxHooks&) = delete;

    SystemHooksLinux& System() { return *m_system; }
    FileHooksLinux& Files() { return *m_files; }
    // Null when started without user-interface hooks.
    UIHooksHeadless* UserInterface() { return m_ui.get(); }
    TextHooksLinux& Text() { return *m_text; }

  private:
    std::unique_ptr<SystemHooksLinux> m_system;  // settings, time, identity
    std::unique_ptr<FileHooksLinux> m_files;     // folders
    std::unique_ptr<UIHooksHeadless> m_ui;       // clipboard and window defaults; may be null
    std::unique_ptr<TextHooksLinux> m_text;      // encodings
};
