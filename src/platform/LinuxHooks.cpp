#include "platform/LinuxHooks.h"

LinuxHooks::LinuxHooks(const XdgFolders& folders, UI ui)
    : m_system(std::make_unique<SystemHooksLinux>(folders.settings)),
      m_files(std::make_unique<FileHooksLinux>(folders)),
      m_ui(ui == UI::Headless ? std::make_unique<UIHooksHeadless>() : nullptr),
      m_text(std::make_unique<TextHooksLinux>()) {}

LinuxHooks::~LinuxHooks() {
    m_system.reset();
    m_files.reset();
    m_ui.reset();
    m_text.reset();
}
