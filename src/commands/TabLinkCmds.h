// Per-tab display switches (colour, portrait layout, centred navigation), opening outside web
// pages, and the commands whose ids the front end acts on itself (their Perform does nothing
// and answers false), with the tutorial book opened as a document.
#pragma once

#include <memory>

#include "foundation/InterfaceColor.h"
#include "foundation/String8.h"
#include "tabs/Command.h"

class TabColorCmd : public Command {
  public:
    TabColorCmd(GamesTab* tab, uint32_t flags, KvColor color) : Command(tab, flags), m_color(color) {}
    bool Perform() override;
    // All four bytes equal the tab's colour.
    bool IsChecked() override;
    void GetName(String8& name) override { name = "TabColorCmd"; }

  private:
    KvColor m_color;
};

class PortraitLayoutCmd : public Command {
  public:
    PortraitLayoutCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "PortraitLayoutCmd"; }

  private:
    bool m_on;
};

class CenterNavigationCmd : public Command {
  public:
    CenterNavigationCmd(GamesTab* tab, uint32_t flags, bool on) : Command(tab, flags), m_on(on) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "CenterNavigationCmd"; }

  private:
    bool m_on;
};

// Opens a web page through the user interface; an address that is not https opens nothing.
class LaunchUrlCmd : public Command {
  public:
    LaunchUrlCmd(GamesTab* tab, uint32_t flags, const String8& address)
        : Command(tab, flags), m_address(address) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "LaunchUrlCmd"; }
    // The https address of a link id (4204 home page, 4325 Go links, 4601 Go wiki, 4606 Go
    // forum, 4821 support); null for any other id.
    static const char* AddressOf(int id);

  private:
    String8 m_address;
};

// A command the front end acts on by its id before the core sees it; performing it does
// nothing and answers false. The name is the class name of its id.
class FrontEndCmd : public Command {
  public:
    FrontEndCmd(GamesTab* tab, uint32_t flags, const char* name) : Command(tab, flags), m_name(name) {}
    bool Perform() override { return false; }
    void GetName(String8& name) override { name = m_name; }

  private:
    const char* m_name;  // a literal
};

// Opens the tutorial book as a document; answers whether it opened.
class TutorialCmd : public Command {
  public:
    TutorialCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "TutorialCmd"; }
};

// The command of a link or front-end id (4204, 4325, 4601, 4606, 4821; 17, 18, 98, 99, 304,
// 356, 368, 369, 370, 3208); null for any other id.
std::unique_ptr<Command> CreateTabLinkCommand(int id, GamesTab* tab);
