#include "shell/CgPopovers.h"

#include "platform/ViewWindow.h"

namespace {

CgPopovers* gShared = nullptr;

}  // namespace

CgPopovers::CgPopovers(PopoverHost* host)
    : m_host(host), m_alive(std::make_shared<CgPopovers*>(this)) {
    gShared = this;
}

CgPopovers::~CgPopovers() {
    Release(false);
    *m_alive = nullptr;
    if (gShared == this) gShared = nullptr;
}

CgPopovers* CgPopovers::popovers() {
    return gShared;
}

void CgPopovers::clear() {
    m_prevSenderView = ViewRef();
    m_delegate.reset();
    m_popoverID.clear();
}

void CgPopovers::Release(bool animated) {
    // Released in this order so a host that reports the close synchronously finds nothing.
    std::unique_ptr<PopoverSurface> popover = std::move(m_popover);
    if (popover) popover->Close(animated);
    popover.reset();
    m_content.reset();
}

void CgPopovers::presentPopoverWith(std::unique_ptr<View> content, NSUIView* view,
                                    const ViewRect& rect, bool horiArrows, bool vertArrows,
                                    bool animated, std::shared_ptr<CgPopoversDelegate> delegate,
                                    const std::string& id) {
    // One popover at a time: the one shown goes first, so it is never left open unowned.
    Release(false);
    m_delegate = std::move(delegate);
    m_popoverID = id;
    m_prevSenderView = ViewRef(view);
    if (!content || view == nullptr || m_host == nullptr) return;
    const PopoverEdge edge = horiArrows || !vertArrows ? PopoverEdge::kMinX : PopoverEdge::kMaxY;
    // The callbacks check by serial number that the popover is still the current one: a late
    // report of an older popover must not clear or close a newer one.
    const uint64_t serial = ++m_serial;
    std::weak_ptr<CgPopovers*> alive = m_alive;
    auto current = [alive, serial]() -> CgPopovers* {
        auto self = alive.lock();
        return self && *self && (*self)->m_popover && (*self)->m_serial == serial ? *self : nullptr;
    };
    m_content = std::move(content);
    m_popover = m_host->Show(*m_content, *view, rect, edge, animated, [current] {
        if (current() != nullptr) popoverDidClose();
    });
    if (ViewWindow* window = view->window()) {
        window->addClosingObserver([current] {
            if (CgPopovers* self = current()) self->dismissPopoverAnimated(false);
        });
    }
}

bool CgPopovers::dismissPopoverAnimated(bool animated) {
    const bool had = m_popover != nullptr;
    Release(animated);
    clear();
    return had;
}

void CgPopovers::dismissPopoverWithCompletion(const std::function<void()>&) {
    Release(true);
    clear();
}

void CgPopovers::popoverDidClose() {
    if (gShared != nullptr) gShared->clear();
}

NSUIView* CgPopovers::prevSenderView() const {
    return dynamic_cast<NSUIView*>(m_prevSenderView.Get());
}
