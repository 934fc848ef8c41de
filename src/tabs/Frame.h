// Frame: the core's view of one window. It observes the tab set, shows the queued core messages
// one at a time through the user interface and acts on their answers, and keeps the keys of the
// tabs it shows. FrameList: the frames of the user interface (the front end owns the frames).
//
// A shown message is removed from the alert queue as soon as it was answered, so the next one
// can be shown and the queue never fills with old messages.
#pragma once

#include <memory>
#include <vector>

#include "foundation/String8.h"
#include "tabs/GameTabs.h"

class FrameList;
class GamesTab;
class UserInterface;
class XMLFileWriter;
class XMLReader;
struct AlertRecord;

class Frame : public GameTabsObserver {
  public:
    // Registers with the tab set of ui's global data; owner is the list it belongs to.
    Frame(UserInterface* ui, FrameList* owner);
    // Leaves its owner's list and the tab set.
    ~Frame() override;
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // Records key when this frame is meant (once).
    void AssignKey(int key, Frame* frame) override;
    // Forgets the tab (the tab set deletes it).
    void TabClosing(GamesTab* tab) override { ForgetTab(tab); }
    virtual void FrameNotice6() {}
    virtual void FrameNotice7() = 0;
    // Shows at most one queued message: a status text (kind 5) or a message through AskUser,
    // whose answer to a question (kinds 2 and 3) goes to AnswerMessage. Does nothing while a
    // call is in progress (an answer handler may post further messages).
    virtual void ShowNextMessage();
    // Acts on the answer to a shown message, by its string id.
    virtual void AnswerMessage(const AlertRecord& message, int answer);
    virtual void ShowStatusText(const String8& text) {}
    virtual void FrameNotice11() {}
    virtual void FrameNotice12() = 0;
    virtual void FrameNotice13() = 0;
    virtual void GetRect(int& x, int& y, int& width, int& height) = 0;
    virtual bool IsMaximized() = 0;
    virtual void SetRect(int x, int y, int width, int height) = 0;
    virtual void SetMaximized(bool maximized) = 0;

    // --- The plain tabs the frame shows, and settings (FrameSettings.cpp) ---------------------

    // The special tabs (problems, library, matching) belong to the tab set; every other tab the
    // window shows is registered here, so the settings keep it. ShowTab does not take the tab;
    // AdoptTab does (the tabs made while reading the settings). A closing tab is forgotten.
    void ShowTab(GamesTab* tab);
    void AdoptTab(std::unique_ptr<GamesTab> tab);
    void ForgetTab(GamesTab* tab);
    const std::vector<GamesTab*>& ShownTabs() const { return m_shown; }
    // Hands the owned tabs to the caller (which then shows them); they stay listed as shown.
    std::vector<std::unique_ptr<GamesTab>> TakeOwnedTabs();
    // The "frame" element: the rectangle, the special tabs of the tab set, then the plain tabs
    // shown here.
    void WriteSettings(XMLFileWriter& writer);
    // Reads the "frame" element the reader stands on: every "tab" with a known type name makes
    // a tab that reads itself; the special ones go to the tab set, the others to this frame.
    void ReadSettings(XMLReader& reader);

    UserInterface* Ui() const { return m_ui; }
    const std::vector<int>& Keys() const { return m_keys; }
    bool HasKey(int key) const;
    // Forgets the owner list (the list is going away first).
    void DetachFromOwner() { m_owner = nullptr; }

  private:
    GameTabs* m_tabs;       // the global tab set; null without global data
    UserInterface* m_ui;    // not owned
    FrameList* m_owner;     // the list that holds this frame; may be null
    std::vector<int> m_keys;  // keys of the tabs this frame shows
    std::vector<GamesTab*> m_shown;                   // plain tabs shown, in order
    std::vector<std::unique_ptr<GamesTab>> m_owned;   // those of them the frame owns
};

class FrameList {
  public:
    explicit FrameList(UserInterface* ui);
    // Empties the list; the frames are not deleted by it.
    virtual ~FrameList();
    FrameList(const FrameList&) = delete;
    FrameList& operator=(const FrameList&) = delete;

    virtual void SetContext(void* context) { m_context = context; }
    // A new frame of the front end's class.
    virtual Frame* NewFrame() = 0;

    // NewFrame, then appended once.
    Frame* CreateFrame();
    void RemoveFrame(Frame* frame);
    void AddFrame(Frame* frame);
    // The first frame holding key; null when none.
    Frame* FindFrame(int key) const;
    // "frames" with one "frame" per frame in list order.
    void WriteSettings(XMLFileWriter& writer);
    // A new frame (NewFrame) for every "frame" inside the "frames" the reader stands on, reading
    // itself; nothing for an element when no frame can be made.
    void ReadSettings(XMLReader& reader);
    Frame* LookUpFrame() const { return nullptr; }
    Frame* LookUpFrame2() const { return nullptr; }
    // The tab set of the user interface's global data; null without one.
    GameTabs* Tabs() const;
    const std::vector<Frame*>& Frames() const { return m_frames; }
    UserInterface* Ui() const { return m_ui; }
    void* Context() const { return m_context; }

  private:
    UserInterface* m_ui;            // not owned
    std::vector<Frame*> m_frames;   // owned by the front end
    void* m_context = nullptr;      // opaque front-end context
    int m_value = 0;                // reserved
};
