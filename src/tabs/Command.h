// Command: one user action on a games tab, built for one use, validated, performed and titled
// through the user interface (UserInterface::Perform, IsEnabled, IsChecked), then thrown away.
// The base lives beside the user interface because the single execution path needs it; the
// concrete commands live in the commands library.
//
// A command never owns its tab or its user interface and must work the same on the heap or on
// the stack: it never deletes itself. Command2 runs two owned commands in a row.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/String8.h"

class GamesTab;
class UserInterface;

class Node;

class Command {
  public:
    // Flag word bits; set once by the constructor call.
    enum Flags : uint32_t {
        kNeedsLegalPosition = 0x01,  // refused while the tab's board holds a block without liberties
        kRefreshLists = 0x04,        // the tab's lists are refreshed after Perform
        kNoTabNeeded = 0x08,         // may run without a tab or without a current game
        kAskEnabled = 0x20,          // the command's own IsEnabled is asked
        kCheckable = 0x40,           // the command's own IsChecked is asked
        kLiveText = 0x80,            // GetText gives a live readout
    };

    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // The step after every command: sends the file store's pending change notices, refreshes the
    // tab's display content and asks the user interface to redraw the tab (null without one).
    virtual void AfterPerform();
    // Does the action; true on success.
    virtual bool Perform() = 0;
    virtual bool IsEnabled() { return true; }
    virtual bool IsChecked() { return false; }
    // Whether a running automatic replay of the tab may go on while this command runs.
    virtual bool KeepsAutoReplay() { return false; }
    // Asked only while the tab solves problems: whether this navigation counts as a wrong answer.
    virtual void MarksNavigation(bool* mark) { *mark = false; }
    // Replaces name with the class name (used in failure reports); the base leaves it.
    virtual void GetName(String8& name) {}
    // Replaces text with the menu or readout text; kind 0 pop-up menus, 1 the id table.
    virtual void GetText(int kind, String8& text) {}

    UserInterface* Ui() const { return m_ui; }
    GamesTab* Tab() const { return m_tab; }
    uint32_t Flags() const { return m_flags; }
    bool HasFlag(uint32_t flag) const { return (m_flags & flag) != 0; }
    // The class name as GetName gives it, in a fresh string.
    String8 Name();

  protected:
    // tab may be null: the command then performs through the global user interface.
    Command(GamesTab* tab, uint32_t flags);
    // Shows found on the tab, the board following; a beep and false when nothing was found.
    bool GoToFoundNode(Node* found);

  private:
    UserInterface* m_ui;  // the tab's user interface, else the global one (may be null)
    GamesTab* m_tab;      // the tab acted on; null for commands that need none
    uint32_t m_flags;     // the Flags word
};

// A command that adds nothing: the base of the front-end and clipboard commands.
class KvCommand : public Command {
  protected:
    using Command::Command;
};

// Two commands in a row: the second runs only when the first succeeded.
class Command2 : public Command {
  public:
    // Takes both commands (the holders are emptied); uses the first command's tab, and the OR of
    // both flag words. Both must be non-null.
    Command2(std::unique_ptr<Command>& first, std::unique_ptr<Command>& second);
    // Deletes the second command, then the first.
    ~Command2() override;

    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    // "<first> & <second>".
    void GetName(String8& name) override;

    Command* First() const { return m_first; }
    Command* Second() const { return m_second; }

  private:
    Command* m_first;   // owned
    Command* m_second;  // owned
};
