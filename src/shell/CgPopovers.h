// CgPopovers: at most one popover at a time for the book reader (game information, inline
// diagrams), remembering who asked for it: its purpose (an ID), the view it points at (weakly)
// and the asker's delegate. A popover points at a rectangle of a view: beside its left edge
// when horizontal arrows are asked (or no arrows), below it when only vertical ones are; it
// closes on clicks outside it, after which the ID is empty and the sender view none.
//
// A second present closes the popover already shown before showing the new one, and a popover
// closes before the window of its view goes, so none is ever left open without an owner.
// What shows the popover is a PopoverHost (platform/PopoverHost.h): the GTK one in the window
// host, a recording one in tests. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/PopoverHost.h"
#include "shell/NSUIView.h"

// What the presenter of a popover gets back; empty so far.
class CgPopoversDelegate {
  public:
    virtual ~CgPopoversDelegate() = default;
};

class CgPopovers {
  public:
    // The new object becomes the shared instance; host shows the popovers (kept by the caller).
    explicit CgPopovers(PopoverHost* host);
    ~CgPopovers();
    CgPopovers(const CgPopovers&) = delete;
    CgPopovers& operator=(const CgPopovers&) = delete;

    // The instance made last and still alive, or null.
    static CgPopovers* popovers();

    // Forgets the sender view, delegate and ID; the popover itself stays.
    void clear();
    // Shows content (kept until the next present or dismiss) pointing at rect of view.
    void presentPopoverWith(std::unique_ptr<View> content, NSUIView* view, const ViewRect& rect,
                            bool horiArrows, bool vertArrows, bool animated,
                            std::shared_ptr<CgPopoversDelegate> delegate, const std::string& id);
    bool hasPopover() const { return false; }
    // The content view shown, null without a popover.
    View* currentViewInPopoverOrDetachedWindow() const { return m_content.get(); }
    bool switchToDetachedWindow() { return false; }
    // Closes and releases the popover, then clears; false when there was none.
    bool dismissPopoverAnimated(bool animated);
    // Closes with animation, releases and clears; completion is not called.
    void dismissPopoverWithCompletion(const std::function<void()>& completion);
    // The user closed the popover: the shared instance clears.
    static void popoverDidClose();

    NSUIView* prevSenderView() const;
    const std::string& popoverID() const { return m_popoverID; }
    CgPopoversDelegate* delegate() const { return m_delegate.get(); }
    // Whether a popover object is held (open, or closed by the user and not yet released).
    bool holdsPopover() const { return m_popover != nullptr; }

  private:
    // Closes and releases what is shown.
    void Release(bool animated);

    PopoverHost* m_host;                             // not owned
    std::unique_ptr<PopoverSurface> m_popover;       // the current one, null when none
    std::unique_ptr<View> m_content;                 // its content
    ViewRef m_prevSenderView;                        // weak
    std::shared_ptr<CgPopoversDelegate> m_delegate;  // strong
    std::string m_popoverID;                         // "" when none
    uint64_t m_serial = 0;                           // counts presents; names m_popover
    std::shared_ptr<CgPopovers*> m_alive;            // seen by the callbacks given out
};
