// CgBookView: the game-information popover of the book (command 4072) and of a diagram's page.
#include "reader/CgBookView.h"
#include "reader/GameInfoViews.h"
#include "reader/PageRunningViews.h"
#include "reader/TgBookPageView.h"
#include "shell/CgPopovers.h"
#include "tree/Node.h"

namespace {

// The popover's content: the panel and the root node it reads. The node lives exactly as long
// as the panel, so nothing reads it after it is gone, however long the popover stays open.
class GameInfoPopoverContent : public NSUIView {
  public:
    GameInfoPopoverContent(const PropertyList* props, int moveNumber)
        : NSUIView(ViewRect{0, 0, GameInfoView::kWidth, 0}) {
        if (props) Node::SetTextProps(m_holder.root(), *props);
        GameInfoViewController controller;
        controller.setRootNode(m_holder.root(), nullptr);
        controller.setMoveNumber(moveNumber);
        std::unique_ptr<GameInfoView> panel = controller.loadView();
        const ViewSize size = GameInfoViewController::computeContentSize(panel.get());
        (void)setFrame(ViewRect{0, 0, size.width, size.height});
        m_panel = static_cast<GameInfoView*>(addSubview(std::move(panel)));
    }
    GameInfoView* panel() const { return m_panel; }

  private:
    RootHolder m_holder;             // declared first: destroyed after the panel (a subview)
    GameInfoView* m_panel = nullptr;  // subview
};

}  // namespace

GameInfoView* CgBookView::gameInfoPanelShown() {
    CgPopovers* popovers = CgPopovers::popovers();
    if (!popovers || popovers->popoverID() != kGameInfoPopoverId) return nullptr;
    auto* content = dynamic_cast<GameInfoPopoverContent*>(popovers->currentViewInPopoverOrDetachedWindow());
    return content ? content->panel() : nullptr;
}

void CgBookView::showGameInfo(View* anchor, bool animated, const PropertyList* props, int moveNumber) {
    CgPopovers* popovers = CgPopovers::popovers();
    if (!popovers) return;
    // Pressed again while the panel is open: the press closes it.
    const bool wasGameInfo = gameInfoPanelShown() != nullptr;
    (void)popovers->dismissPopoverAnimated(animated);
    if (wasGameInfo) return;
    if (!anchor) {
        TgBookPageView* page = currentPage();
        anchor = page ? page->headerView() : nullptr;
    }
    if (!anchor || !anchor->superview()) return;
    const ViewRect rect = anchor->superview()->convertRectToView(anchor->frame(), this);
    popovers->presentPopoverWith(std::make_unique<GameInfoPopoverContent>(props, moveNumber), this,
                                 rect, false, true, animated, nullptr, kGameInfoPopoverId);
}
