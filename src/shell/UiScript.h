// UiScript: a small script runner over the headless user interface, for tests and for
// `folians --script`. One command a line; '#' starts a comment line. Commands:
//
//   open PATH [TYPE]    a new tab of TYPE (0 when left out) showing the file's first game,
//                       then a "note:" line for each thing its reader left out (NULs); a file
//                       the windows refuse (binary data) is refused, every failure with why
//   tab N               makes tab N (from 0, in opening order) the current tab
//   cmd ID              performs a command id on the current tab, as a menu does
//   cmd NAME [ARG]      performs a command on the current tab: GoInDirectionCmd DIR,
//                       GoToMoveNumberCmd N, GoToGameCmd ROW, FindCmd TEXT, FindAgainCmd,
//                       PlayComputerMoveCmd, OptionsCmd, AutoReplay (starts the replay),
//                       SolutionReplay
//   point C R           the board point of column C and row R (from 1) for the mouse
//   press [MODS] / drag C R [MODS] / drag off [MODS] / release [MODS]
//                       the mouse on the board through the tab's mouse tracker; MODS are any
//                       of shift, ctrl, alt, caps
//   context ID          performs a command id from the board's context menu at the point
//   mode N              sets the tab's mouse mode (0 stones, 5 triangles, ...)
//   sort P              sorts the games list by property number P (negative: descending)
//   save                saves the files of the current tab
//   tick MS             the clock moves on MS milliseconds, then every tab ticks
//   answer N            the next question is answered N (1 OK, 2 Cancel, 3 OK of kind 3, 4)
//   select ROW          selects a row of the current tab's games list and shows that game
//   paste FILE          the text of FILE is put on the clipboard and pasted as games into the
//                       current tab (they join the file of its game, the first is shown)
//   info P TEXT         sets the text property P (a number, 122 PB ...) of the shown game's
//                       root, as the game information dialog does
//   settings write|read [PATH]
//                       writes the frames, their tabs, panes, files and shown nodes to the
//                       window settings file (PATH, else windows.xml in the settings folder),
//                       or reads it: the frames and tabs read replace an empty first frame,
//                       and their files are loaded
//   dump                prints the current tab's state and the user-interface calls since the
//                       last dump
//   post ID KIND [VALUE [TEXT]]
//                       queues a message of string id ID (0: only TEXT) and kind KIND; a
//                       question (kind 2 or 3) carries VALUE, as a command's question does
//
// After every command the queued messages are shown through the frame (in the desktop
// program the application shows them instead, and the script runs on the real clock). A line that
// cannot be run prints "line N: <reason>" and the script goes on. What the runner prints from
// outside (a file's name, a comment, a word of the script, a logged call's texts) has its
// controls made visible (QuotedText), so that each stays on its line; counts are counted
// ("1 game", "2 games"). The runner keeps its own clock: while it runs, it stands in for the
// system clock (every other system service is passed through).
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/Hooks.h"
#include "shell/HeadlessGamesList.h"
#include "shell/HeadlessUserInterface.h"
#include "tabs/KvGlobalData.h"

class MouseTracker;
class ScriptClock;

class UiScript {
  public:
    // Output goes to out. Needs the core started (hooks, options, properties, texts).
    explicit UiScript(std::ostream& out);
    // Runs on the given global data and user interface, which outlive the runner. With
    // desktop, the messages are left for the application and the system clock stays.
    UiScript(std::ostream& out, KvGlobalData& data, HeadlessUserInterface& ui,
             bool desktop = false);
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    // Runs every line of text; the number of lines that failed.
    int Run(const std::string& text);
    // Runs one line (number for messages); whether it ran.
    bool RunLine(const std::string& line, int number);

    HeadlessUserInterface& Ui() { return *m_ui; }
    KvGlobalData& Data() { return *m_data; }
    GamesTab* CurrentTab() const;
    // The games list of the current tab; null without a tab.
    HeadlessGamesList* CurrentList() const;
    int TabCount() const { return int(m_tabs.size()); }
    uint64_t Now() const;

  private:
    void Begin(KvGlobalData& data, HeadlessUserInterface& ui);
    bool Open(const std::string& path, int type, std::string& error);
    // Keeps tab with its games list and mouse tracker and makes it the current tab.
    void AddTab(std::unique_ptr<GamesTab> tab);
    // "settings write [PATH]" / "settings read [PATH]": the window settings file (by default in
    // the settings folder).
    bool Settings(const std::string& what, const std::string& path, std::string& error);
    // "paste FILE": the file's text goes to the clipboard and is pasted into the current tab.
    bool Paste(const std::string& path, std::string& error);
    bool Perform(const std::string& name, const std::string& arg, std::string& error);
    // press, drag and release through the tab's mouse tracker, with modifier words.
    bool Mouse(const std::string& verb, const std::string& rest, std::string& error);
    void Dump();
    void ShowMessages();
    bool Post(const std::string& rest, std::string& error);

    std::ostream& m_out;
    std::unique_ptr<ScriptClock> m_clock;
    std::unique_ptr<KvGlobalData> m_ownData;           // when the runner made its own
    std::unique_ptr<HeadlessUserInterface> m_ownUi;   // when the runner made its own
    KvGlobalData* m_data = nullptr;
    HeadlessUserInterface* m_ui = nullptr;
    Frame* m_frame = nullptr;
    std::vector<std::unique_ptr<GamesTab>> m_tabs;
    std::vector<std::unique_ptr<HeadlessGamesList>> m_lists;  // one per tab, same order
    std::vector<std::unique_ptr<MouseTracker>> m_trackers;    // one per tab, same order
    int m_current = -1;
    int m_point = 0;      // the mouse point
    int m_pressed = 0;    // the pressed point; 0 when the button is up
    size_t m_logShown = 0;  // log lines printed by earlier dumps
    bool m_desktop = false;  // messages left for the application; no clock of its own
};
