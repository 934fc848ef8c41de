// UserInterface: the host user interface as the core sees it. Every command runs through one
// Perform (validate, stop a replay it does not keep, refuse an illegal position, perform,
// refresh, keep the current game valid, after-perform steps); menu validation asks IsEnabled
// and IsChecked. Tabs, frames and commands call its virtual slots whenever something on screen
// must change, a question must be asked, a file saved or a resource file found.
//
// A front end derives one subclass and creates one instance at start-up; the first instance
// created is the global one, used by commands without a tab. Almost every slot has a harmless
// default, so a front end overrides only what it shows. The slots are declared in their fixed
// order (0 and 1 are the destructors). Main thread only; Perform is re-entrant.
//
// Failures thrown by a command never leave Perform, IsEnabled or IsChecked: they are reported
// as "UserInterface::<operation>.<command name>" through the assertion entry and answered false.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class Command;
class Frame;
class FrameList;
class GameContest;
class GamesArray;
class GamesTab;
class GoBoard;
class GoBoardView;
class KvGlobalData;
class Node;
class Player;
class PlayerFactory;
struct AlertRecord;

// An object the user interface owns once adopted: destroyed with it, asked through ItemQuery.
class AdoptedItem {
  public:
    virtual ~AdoptedItem() = default;
    // The item's answer to ItemQuery; null when it has none.
    virtual void* Query() { return nullptr; }

    int index = -1;  // set by AdoptItem to the item's place
};

// Answers of AskUser, as the message handlers read them.
enum AskAnswer : int {
    kAnswerOk = 1,         // OK of a kind-2 question
    kAnswerCancel = 2,     // Cancel, or the message was closed or not shown
    kAnswerOk3 = 3,        // OK of a kind-3 question
    kAnswerDontWarn = 4,   // "do not warn again"
};

class UserInterface {
  public:
    // Adopted items at most; AdoptItem refuses the next.
    static constexpr int kMaxItems = 32;
    // Resource kinds of ResourcePath (also the tab types whose default files they are).
    enum ResourceKind : int { kResProblems = 1, kResDatabase = 2, kResTutorial = 6,
                              kResOpenings = 7, kResCommented = 8, kResHelpPlus = 9,
                              kResHelp = 10 };

    // globalData is not owned. The first user interface becomes the global one.
    explicit UserInterface(KvGlobalData* globalData);
    // Slots 0, 1: deletes the adopted items, empties the pending lists, deletes the factories.
    virtual ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // The first user interface created; it stays global until destroyed.
    static UserInterface* Global();

    // --- Slots in order ---------------------------------------------------------------------

    virtual FrameList* Frames() = 0;                                            // 2
    virtual FrameList* GetFrameList() = 0;                                      // 3
    // Walks the special tabs of the global data; previousLanguage is the language before a
    // switch (0 when none).
    virtual void RefreshTabs(int previousLanguage);                             // 4
    virtual GoBoardView* DiagnosticBoardView() { return nullptr; }              // 5
    virtual bool WriteStatistics(GamesTab* tab, const List& roots, const String8& path) {  // 6
        return false;
    }
    virtual void Reserved7() {}                                                 // 7
    // The single execution path of commands; flags is the command's flag word (unused).
    virtual bool Perform(Command* command, uint32_t flags);                     // 8
    virtual void FileOpened(const String8& path) {}                             // 9
    // Opens the resource document of kind; completion runs once it is open.
    virtual bool OpenDocument(int kind, std::function<void()> completion) {     // 10
        return false;
    }
    virtual bool ShowMatchingGames(const List& games) { return false; }         // 11
    virtual bool LoadPlayerGames(int boardSize) { return false; }               // 12
    virtual bool Reserved13() { return false; }                                 // 13
    // out = resource folder + '/' + the file of kind; false (out = the bare folder) for any
    // other kind.
    virtual bool ResourcePath(int kind, String8& out);                          // 14
    // Opens and loads the library tab's default files; false without a library tab.
    virtual bool PrepareLibraryTab();                                           // 15
    virtual void SetFullScreen(GamesTab* tab, bool on) {}                       // 16
    virtual bool IsFullScreen(GamesTab* tab) { return false; }                  // 17
    virtual void SetToolbarShown(GamesTab* tab, bool shown) {}                  // 18
    virtual bool IsToolbarShown(GamesTab* tab) { return false; }                // 19
    virtual bool Reserved20() { return true; }                                  // 20
    virtual void SetStarted() { m_started = true; }                             // 21
    virtual void ShowHint(GamesTab* tab, int value) {}                          // 22
    // Shows a queued message (frame may be null); answers an AskAnswer. The base answers
    // Cancel, as for a message nobody saw.
    virtual int AskUser(Frame* frame, const AlertRecord& message) { return kAnswerCancel; }  // 23
    // Plays a sound of kind through the UI hooks when the sound options allow it.
    virtual void PlaySound(int kind, int context);                              // 24
    virtual void RefreshTab(GamesTab* tab, int what) {}                         // 25
    virtual bool Reserved26() { return false; }                                 // 26
    virtual void MouseModeChanged(GamesTab* tab, int point, const String8& text, int value) {}  // 27
    virtual bool OpenBoardWindow(GamesTab* tab, Node* node) { return false; }  // 28
    virtual void MouseFeedbackChanged(GamesTab* tab, int value) {}              // 29
    virtual void ValidateToolbar(GamesTab* tab) {}                              // 30
    virtual void PaneSettingsChanged(GamesTab* tab, int pane) {}                // 31
    virtual void PanesChanged(GamesTab* tab, uint64_t changed) {}               // 32
    virtual void RefreshPane(GamesTab* tab, int pane) {}                        // 33
    virtual bool IsPaneShown(GamesTab* tab, int pane) { return false; }         // 34
    virtual bool PaneState(GamesTab* tab, int pane, int other) { return false; }  // 35
    virtual void ModifiedChanged(GamesTab* tab, bool modified) {}               // 36
    // Saves file index of the tab (-1 all of them).
    virtual bool SaveFile(GamesTab* tab, int fileIndex) { return false; }       // 37
    virtual void QueryText(String8& out) { out.Clear(); }                       // 38
    virtual bool Reserved39() { return false; }                                 // 39
    // Step 7 of Perform.
    virtual void AfterPerform() {}                                              // 40
    virtual void OpenURL(const String8& url) = 0;                               // 41
    virtual FrameList* AllFrames() = 0;                                         // 42
    virtual void ShowHelp() = 0;                                                // 43
    virtual void SetClipboardText(const String8& text);                         // 44
    // False without UI hooks.
    virtual bool GetClipboardText(String8& out);                                // 45
    // The same, saying what the read found (no text without UI hooks).
    ClipboardFound ReadClipboardText(String8& out);
    virtual void Reserved46() {}                                                // 46
    // The observers of node's file hear that its tree changed; every tab's game record forgets
    // what it held of the changed tree; both pending lists are emptied.
    virtual void TreeChanged(Node* node);                                       // 47
    // Takes item (the holder is emptied) into the next place; false (item left with the
    // caller) when kMaxItems are adopted already.
    virtual bool AdoptItem(std::unique_ptr<AdoptedItem>& item);                 // 48

    // --- Validation and names -----------------------------------------------------------------

    bool IsEnabled(Command* command);
    bool IsChecked(Command* command);
    void CommandName(Command* command, String8& out);
    void CommandText(Command* command, int kind, String8& out);
    // The text through the global user interface, or the command's own without one.
    static void GlobalCommandText(Command* command, int kind, String8& out);

    // --- Messages -----------------------------------------------------------------------------

    // Acts on the answer to a shown message, by its string id (as Frame::AnswerMessage, except
    // that 545 resigns on answer 1 as well as 3).
    void AnswerMessage(const AlertRecord& message, int answer);

    // --- Pending lists, items, special tabs, language ---------------------------------------------

    void ClearPendingLists();
    void SetPendingList(int value, bool flag, const List& list);
    const List& PendingList() const { return m_pending1; }
    const List& PendingList2() const { return m_pending2; }
    int PendingValue() const { return m_pendingValue; }
    bool PendingFlag() const { return m_pendingFlag; }
    // The query answer of item index; null outside the adopted items.
    void* ItemQuery(int index);
    int ItemCount() const { return m_itemCount; }
    // Hands the "games" (library) or "problems" tab to completion, opening its document first
    // when the tab does not exist yet; other names do nothing.
    void OpenSpecialTab(const String8& name, std::function<void(GamesTab*)> completion);
    // Switches the user-interface language (0 = automatic, then fallback).
    void SetLanguage(int language, int fallback);
    int PreviousLanguage() const { return m_languageMemory; }

    // --- Player factories ---------------------------------------------------------------------

    // Appends an owned factory; asked after those appended before.
    void AddPlayerFactory(std::unique_ptr<PlayerFactory> factory);
    int PlayerFactoryCount() const { return int(m_factories.size()); }
    // The first non-null player of the factories in order; null when none makes it.
    Player* CreatePlayer(GoBoard& board, GameContest* contest, int colour, int type,
                         const String8& name, int extra);
    // The first factory's name of type (with onlyAvailable, factories that do not offer the
    // type now are skipped); false when none names it.
    bool PlayerName(int type, String8& out, bool onlyAvailable);
    // The first type a factory finds in name; 0 when none.
    int PlayerTypeOfName(const String8& name);

    KvGlobalData* GlobalData() const { return m_globalData; }
    bool IsStarted() const { return m_started; }
    // The games a computer player draws on at boardSize, null unless option PlayerUsesLibrary
    // is on: for 9 the global data's games (asking the front end to fill them when load is set
    // and there are none), from 13 on the library tab's games (loading them when asked and
    // there are none; null without a library tab); null for other sizes.
    GamesArray* PlayerGames(int boardSize, bool load);

  private:
    // The body of Perform, which may throw; resultSet tells whether the command's own Perform
    // returned (its result then stands).
    bool PerformSteps(Command* command, bool& result, bool& resultSet);

    KvGlobalData* m_globalData;       // not owned
    bool m_flag1 = false;             // reserved; cleared at construction
    bool m_flag2 = false;             // reserved; cleared at construction
    int m_languageMemory = 0;         // language active before the last SetLanguage switch
    bool m_started = false;           // set by SetStarted once the front end has started
    std::vector<std::unique_ptr<PlayerFactory>> m_factories;  // asked in order
    int m_pendingValue = 0;           // set with the first pending list
    bool m_pendingFlag = false;       // set with the first pending list
    List m_pending1;                  // emptied by TreeChanged and ClearPendingLists
    List m_pending2;                  // emptied by TreeChanged and ClearPendingLists
    int m_itemCount = 0;              // adopted items in m_items
    AdoptedItem* m_items[kMaxItems] = {};  // owned; valid below m_itemCount
};
