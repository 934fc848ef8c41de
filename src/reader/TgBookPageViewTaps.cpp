// TgBookPageView: what the page does with clicks, its context menu and the copy commands.
#include <algorithm>
#include <cmath>
#include <utility>

#include "board/PointRect.h"
#include "book/BookBlock.h"
#include "book/BookFrame.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/TextRun.h"
#include "foundation/Hooks.h"
#include "foundation/TextModule.h"
#include "platform/ContextMenuPresenter.h"
#include "platform/DesktopServices.h"
#include "platform/PlatformQueries.h"
#include "platform/ViewWindow.h"
#include "reader/BookImageView.h"
#include "reader/BookTextView.h"
#include "reader/CgBookView.h"
#include "reader/PageFrameViews.h"
#include "reader/PageRunningViews.h"
#include "reader/ProblemViews.h"
#include "reader/TgBookPageView.h"
#include "reader/TgBookReplayView.h"
#include "reader/TgDiagramController.h"
#include "reader/TgDiagramView.h"
#include "reader/TgGoPageLayout.h"

namespace {

CgBookView* BookViewOf(const View& page) {
    return dynamic_cast<CgBookView*>(page.superview());
}

}  // namespace

void TgBookPageView::mouseUp(const MouseEvent& event) {
    // A press that opened or ended a note editor is no tap as well.
    if (std::exchange(m_noteTookMouseDown, false)) return;
    if (event.button != MouseButton::kPrimary || (event.modifiers & kModifierControl)) return;
    (void)handleTapAtLocation(event.location);
}

void TgBookPageView::mouseDown(const MouseEvent& event) {
    const bool menu = event.button == MouseButton::kSecondary || (event.modifiers & kModifierControl);
    // The notes come first: a press ends an open note edit, a plain one on a note opens its
    // editor (a menu press is taken as a control click there).
    const ViewRef alive(this);
    const uint32_t modifiers = event.modifiers | (menu ? uint32_t{kModifierControl} : 0u);
    const bool used = event.button != MouseButton::kMiddle && noteMouseDown(event.location, modifiers);
    if (!alive.Get()) return;
    m_noteTookMouseDown = used;
    if (!used && menu) rightMouseDown(event);
}

void TgBookPageView::rightMouseDown(const MouseEvent& event) {
    showMenuForView(viewAtPoint(event.location), event.location);
}

bool TgBookPageView::showMenuOfFirstView() {
    // The first paragraph or diagram the page shows, in the order of its blocks.
    for (View* view : subviews()) {
        if (showMenuOfView(view)) return true;
    }
    return false;
}

bool TgBookPageView::showMenuOfView(View* view) {
    if (!view || view->superview() != this || view->isHidden() ||
        (!dynamic_cast<TgBookTextView*>(view) && !dynamic_cast<TgDiagramView*>(view))) {
        return false;
    }
    const ViewRect f = view->frame();
    return showMenuForView(view, ViewPoint{f.x + std::min(8.0, f.width / 2), f.y + std::min(8.0, f.height / 2)});
}

bool TgBookPageView::showMenuForView(View* view, ViewPoint location) {
    if (!showMenuControllerForView(view)) return false;
    ContextMenuPresenter* menus = DesktopServices::Installed().contextMenus;
    const std::vector<int> items = menuItems();
    if (!menus || items.empty()) return false;
    std::vector<ContextMenuEntry> entries;
    for (int id : items) entries.push_back(ContextMenuEntry{Translate(id).Text(), true});
    // The menu stays open while other clicks may move the target or replace this page: the
    // choice acts on the view the menu was opened for, when both still exist.
    const ViewRef page(this);
    const ViewRef target(targetForMenu());
    menus->Show(*this, location, entries, [page, target, items](int index) {
        auto* view = dynamic_cast<TgBookPageView*>(page.Get());
        if (!view || !target.Get() || index < 0 || static_cast<size_t>(index) >= items.size()) return;
        view->m_targetForMenu = target;
        (void)view->performMenuItem(items[static_cast<size_t>(index)]);
    });
    return true;
}

bool TgBookPageView::performMenuItem(int id) {
    switch (id) {
        case kMenuCopy: copy(); return true;
        case kMenuHint: hint(); return true;
        case kMenuPass: pass(); return true;
        default: return performNoteMenuItem(id);
    }
}

TextRun* TgBookPageView::textRunAtPoint(ViewPoint p, KvRect* rectOfRun,
                                        FolianPosition* positionOfRun) const {
    for (View* v : subviews()) {
        auto* textView = dynamic_cast<TgBookTextView*>(v);
        const BookFrame* f = frameOfView(v);
        if (!textView || !f || !f->block || !v->frame().Contains(p)) continue;
        // The text view takes and answers page coordinates.
        KvRect rect;
        TextRun* run = textView->textRunAtPoint(p, &rect);
        if (!run) continue;
        if (rectOfRun) *rectOfRun = rect;
        if (positionOfRun && m_layout) {
            *positionOfRun = m_layout->PositionOfBlock(f->block);
            const auto* piece = dynamic_cast<const BookFrameText*>(f);
            positionOfRun->m_textOffset = std::max(run->start, piece ? piece->start : 0);
        }
        return run;
    }
    return nullptr;
}

bool TgBookPageView::handleTapAtLocation(ViewPoint p) {
    CgBookView* bookView = BookViewOf(*this);
    const ViewRef alive(this);  // links and history steps may replace this page
    const ViewRect b = bounds();
    const double dx = p.x - b.x, dy = p.y - b.y;
    if (TgFooterView* footer = footerAtPoint(p)) {
        showPageSelectInPopoverFrom(footer);
        return true;
    }
    if (CgHeaderView* header = headerAtPoint(p)) {
        // The style icon's area, from the header's coordinates into the page's.
        View* icon = header->viewStyleIcon();
        ViewRect area = icon ? CgHeaderView::hitTestAreaOf(*icon) : ViewRect{};
        area.x += header->frame().x - header->bounds().x;
        area.y += header->frame().y - header->bounds().y;
        if (icon && !icon->isHidden() && bookView && area.Contains(OnPage(p))) {
            bookView->showTextStyle();
            return true;
        }
        // The header has no close box here: the platform toggles the status bars.
        if (bookView && PlatformTogglesStatusBars()) bookView->showOrHideStatusBars();
        return true;
    }
    View* v = viewAtPoint(p);
    auto* history = dynamic_cast<TgHistoryView*>(v);
    const bool historyTap = history && m_layout && m_layout->showHistory;
    const bool previousEdge = !historyTap && dx <= 44;
    const bool nextEdge = !historyTap && dx >= b.width - 44;
    const bool topStrip = dy < 20 && !previousEdge && !nextEdge;

    if (dynamic_cast<BookImageView*>(v) && viewIsNote(v) && showMenuControllerForView(v)) return true;
    if (DAvProblemStatus* status = probStatusAtPoint(p)) {
        if (TgDiagramView* d = diagramOfProbStatus(status)) {
            m_controller->switchToDiagramView(d);
            m_controller->hintAction();
        }
        return true;
    }
    bool done = false;
    TgDiagramView* g = diagramAtPoint(p);
    if (!g || topStrip) {
        KvRect runRect;
        FolianPosition position;
        TextRun* run = textRunAtPoint(p, &runRect, &position);
        if (auto* link = dynamic_cast<TextRunWithLink*>(run)) {
            if (bookView) bookView->goToLink(link->target);
            done = true;
        } else if (auto* inlineRun = dynamic_cast<TextRunWithDiagram*>(run)) {
            if (m_layout) m_layout->GoToPosition(position, false);
            if (!alive.Get()) return true;
            PointRect region = inlineRun->diagram.ShownArea();
            if (region.IsEmpty()) region = PointRect::WholeBoard(inlineRun->diagram.BoardSize());
            const ViewRect from{static_cast<double>(runRect.x), static_cast<double>(runRect.y),
                                static_cast<double>(runRect.w), static_cast<double>(runRect.h)};
            showInlineDiagram(inlineRun->diagram, from, region);
            return true;
        } else if (run) {
            done = false;
        } else if (historyTap) {
            if (!history->isHidden()) {
                FolianPosition target;
                target.m_blockNumber = history->positionBlock();
                target.m_textOffset = history->positionOffset();
                m_layout->GoToPosition(target, true);
                if (bookView) bookView->updateView();
                done = true;
            }
        } else if (dynamic_cast<BookImageView*>(v)) {
            const BookFrame* f = frameOfView(v);
            String8 link;
            if (const auto* bullet = dynamic_cast<const BookFrameImageBullet*>(f); bullet && bullet->image)
                link = bullet->image->LinkTarget();
            else if (const FlowImage* flow = f && f->block ? f->block->GetFlowImage() : nullptr)
                link = flow->image.LinkTarget();
            if (!link.IsEmpty()) {
                if (bookView) bookView->goToLink(link);
                done = true;
            } else {
                done = ToggleHintOfIcon(v);
            }
        } else if (auto* caption = dynamic_cast<TgCaptionView*>(v)) {
            const BookFrame* f = frameOfView(caption);
            const auto* block = f ? dynamic_cast<const BookBlockWithCaption*>(f->block) : nullptr;
            if (block && !block->link.IsEmpty()) {
                if (bookView) bookView->goToLink(block->link);
                done = true;
            }
        }
    } else {
        done = tapOnDiagram(g);
    }
    // A jump may have replaced this page (its view is gone): the click is handled.
    if (!alive.Get()) return true;
    const bool dismissed = dismissPopoverIfVisibleAnimated(true);
    if (done || dismissed) return true;
    if (topStrip) {
        if (bookView) bookView->showOrHideStatusBars();
        return false;
    }
    if (diagramAtPoint(p)) return false;
    if (previousEdge || nextEdge) {
        if (bookView) {
            if (previousEdge)
                bookView->goToPreviousPage();
            else
                bookView->goToNextPage();
        }
        return true;
    }
    if (diagramWithUI()) {
        tapOutsideDiagram();
        return true;
    }
    StatusBarToggle();
    return false;
}

void TgBookPageView::StatusBarToggle() {
    CgBookView* bookView = BookViewOf(*this);
    if (!bookView) return;
    if (m_headerIsActive || bookView->pageSelectIsShown()) {
        if (bookView->pageSelectIsShown()) bookView->hidePageSelect();
        bookView->showStatusBars(false);
    } else {
        showPageSelectInPopoverFrom(nullptr);
        bookView->showStatusBars(true);
    }
}

bool TgBookPageView::ToggleHintOfIcon(const View* icon) {
    const auto* bullet = dynamic_cast<const BookFrameImageBullet*>(frameOfView(icon));
    auto* block = bullet ? dynamic_cast<BookBlockText*>(bullet->block) : nullptr;
    const auto* para = block ? dynamic_cast<const FlowPara*>(block->flow) : nullptr;
    if (!para || !para->hint) return false;
    // The block's flag hides the text while it is set; only drawing reads it.
    block->hint = !block->hint;
    if (CgBookView* bookView = BookViewOf(*this))
        bookView->refreshForTextBlock(block);
    else
        refreshForTextBlock(block);
    return true;
}

void TgBookPageView::showPageSelectInPopoverFrom(const View* sender) {
    if (CgBookView* bookView = BookViewOf(*this)) bookView->showPageSelectFrom(sender);
}

bool TgBookPageView::tapOnDiagram(TgDiagramView* view) {
    if (!view || view == diagramWithUI()) return false;
    const GoDiagram* d = view->goDiagram();
    if (d && !d->LinkTarget().IsEmpty()) {
        if (CgBookView* bookView = BookViewOf(*this)) bookView->goToLink(d->LinkTarget());
        return true;
    }
    if (d && d->IsProblem()) {
        m_controller->activateMoveInputs();
        return false;
    }
    toggleBookReplayView(view);
    return true;
}

void TgBookPageView::keyActionOnDiagram(TgDiagramView& view) {
    const GoDiagram* d = view.goDiagram();
    if (!d || !d->IsProblem() || !d->LinkTarget().IsEmpty()) {
        (void)tapOnDiagram(&view);
        return;
    }
    // A problem: the first press arms it with a point the arrows move, the next plays there.
    if (&view == diagramWithUI() && view.keyPoint() != TgDiagramView::kNoKeyPoint) {
        m_controller->playMoveInDiagram(view, view.keyPoint());
        return;
    }
    m_controller->activateMoveInputs();
    m_controller->switchToDiagramView(&view);
    view.setKeyPoint(view.centralShownPoint());
    if (ViewWindow* w = window()) w->setFirstResponder(&view);
}

void TgBookPageView::tapOutsideDiagram() {
    if (diagramWithUI()) hideBookReplayView();
}

void TgBookPageView::showInlineDiagram(const GoDiagram& diagram, const ViewRect& rect,
                                       const PointRect& region) {
    if (&diagram == m_goDiagramInPopover && dismissPopoverIfVisibleAnimated(true)) return;
    CgBookView* bookView = BookViewOf(*this);
    if (!bookView || !m_layout) return;
    const FolianFormat& format = m_layout->GetFormat();
    const int size = std::min(std::max(format.width / 2, 320), format.ColumnWidth()) - 20;
    auto controller = std::make_unique<TgDiagramController>();
    controller->setGoDiagram(diagram, size, size, region);
    m_goDiagramInPopover = &diagram;
    const bool dismissed = bookView->dismissPopoverAnimated(false);
    bookView->presentPopoverWith(std::move(controller), this, rect, !dismissed);
}

bool TgBookPageView::dismissPopoverIfVisibleAnimated(bool animated) {
    CgBookView* bookView = BookViewOf(*this);
    if (!bookView || !bookView->dismissPopoverAnimated(animated)) return false;
    m_goDiagramInPopover = nullptr;
    return true;
}

bool TgBookPageView::viewIsNote(const View* view) const {
    const auto* para = dynamic_cast<const FlowPara*>(flowOfView(view));
    return para && para->note;
}

bool TgBookPageView::showMenuControllerForView(View* view) {
    View* target = nullptr;
    if (dynamic_cast<TgBookTextView*>(view) || dynamic_cast<TgDiagramView*>(view)) {
        target = view;
    } else if (dynamic_cast<TgBookReplayView*>(view)) {
        target = diagramWithUI();
    } else if (auto* caption = dynamic_cast<TgCaptionView*>(view)) {
        target = diagramViewForGoDiagram(caption->getGoDiagram());
    } else if (dynamic_cast<DAvProblemStatus*>(view)) {
        target = diagramOfProbStatus(view);
    } else if (dynamic_cast<BookImageView*>(view)) {
        // The text of the same block (a note's icon stands for its note).
        const BookBlock* block = bookBlockOfView(view);
        for (View* v : subviews())
            if (dynamic_cast<TgBookTextView*>(v) && bookBlockOfView(v) == block) target = v;
    } else {
        return false;
    }
    m_targetForMenu = ViewRef(target);
    return true;
}

std::vector<int> TgBookPageView::menuItems() const {
    const View* target = targetForMenu();
    if (!target) return {};
    std::vector<int> items{kMenuCopy};
    const auto* diagramView = dynamic_cast<const TgDiagramView*>(target);
    const bool problem = diagramView && diagramView->goDiagram() && diagramView->goDiagram()->IsProblem();
    if (problem) items.push_back(kMenuHint);
    if (diagramView && (problem || diagramWithUI())) items.push_back(kMenuPass);
    if (viewIsNote(target)) {
        items.push_back(kMenuEditNote);
        items.push_back(kMenuDeleteNote);
    } else {
        items.push_back(kMenuAddNote);
    }
    return items;
}

void TgBookPageView::copy() {
    const View* target = targetForMenu();
    if (!target || !gUIHooks) return;
    if (const auto* para = dynamic_cast<const FlowPara*>(flowOfView(target))) {
        (void)gUIHooks->SetClipboardText(para->paragraph.Text());
    } else if (const auto* d = dynamic_cast<const TgDiagramView*>(target); d && d->goDiagram()) {
        String8 sgf;
        d->goDiagram()->GetSGFText(sgf, 0);
        (void)gUIHooks->SetClipboardText(sgf);
    }
}

void TgBookPageView::copyAsSVG() {
    const auto* d = dynamic_cast<const TgDiagramView*>(targetForMenu());
    if (!d || !d->goDiagram() || !gUIHooks) return;
    const std::string svg = CgBookView::diagramAsSVG(*d->goDiagram());
    if (!svg.empty()) (void)gUIHooks->SetClipboardText(String8(svg.c_str()));
}

void TgBookPageView::hint() {
    auto* d = dynamic_cast<TgDiagramView*>(targetForMenu());
    if (!d) return;
    m_controller->switchToDiagramView(d);
    m_controller->hintAction();
}

void TgBookPageView::pass() {
    // The diagram the menu was opened on passes (and becomes the active one), not another
    // diagram of the page that happens to be active.
    auto* d = dynamic_cast<TgDiagramView*>(targetForMenu());
    if (!d) d = diagramWithUI();
    if (d) d->pass();
}

bool TgBookPageView::isEnabledUICmd(int id) const {
    return (id == kCmdCopyDiagramSgf || id == kCmdCopyDiagramSvg) && diagramWithUI();
}

void TgBookPageView::executeUICmd(int id) {
    if (!isEnabledUICmd(id)) return;
    m_targetForMenu = ViewRef(diagramWithUI());
    if (id == kCmdCopyDiagramSgf)
        copy();
    else
        copyAsSVG();
}
