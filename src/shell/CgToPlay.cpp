// The to-play indicator.
#include "shell/CgToPlay.h"

#include <algorithm>
#include <memory>

#include "board/GoBoardView.h"
#include "commands/StatusTextCmds.h"
#include "foundation/Options.h"
#include "platform/ViewText.h"
#include "shell/NSUILabel.h"
#include "tabs/GamesTab.h"
#include "tabs/UserInterface.h"

namespace {

constexpr double kPrisonerFontSize = 14;

ViewRect Inset(const ViewRect& r, double dx, double dy) {
    return ViewRect{r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

}  // namespace

CgToPlay::CgToPlay(const ViewRect& frame) : NSUIView(frame) {}

void CgToPlay::setPlayer(int player, int stone) {
    bool countsChanged = false;
    if (m_gamesTab != nullptr) {
        const GoBoard& board = m_gamesTab->Board();
        countsChanged = board.prisoners[0] != m_blackPrisoners ||
                        board.prisoners[1] != m_whitePrisoners;
        m_blackPrisoners = board.prisoners[0];
        m_whitePrisoners = board.prisoners[1];
    }
    if (stone == m_stone && player == m_player && !countsChanged) return;
    m_player = player;
    m_stone = stone;
    setNeedsDisplay();
}

void CgToPlay::setShowHalfSize(bool half) {
    if (half == m_showHalfSize) return;
    m_showHalfSize = half;
    setNeedsDisplay();
}

void CgToPlay::setShowPrisoners(bool show) {
    m_showPrisoners = show;
    if (!show || m_prisoners != nullptr) return;
    auto label = std::make_unique<NSUILabel>(bounds());
    label->setFontSize(std::max(bounds().height / 3, 14.0), true);
    label->setTextAlignment(TextAlignment::kCenter);
    m_prisoners = static_cast<NSUILabel*>(addSubview(std::move(label)));
}

ViewRect CgToPlay::stoneRect() const {
    ViewRect r = Inset(bounds(), m_margin, m_margin);
    if (m_showHalfSize) r = Inset(r, r.width / 6, r.height / 6);
    return Inset(r, 2, 2);
}

void CgToPlay::layout() {
    if (m_prisoners != nullptr) (void)m_prisoners->setFrame(bounds());
}

void CgToPlay::drawRect(Canvas& canvas, const ViewRect&) {
    const ViewRect r = stoneRect();
    if (r.width <= 0 || r.height <= 0) return;
    const bool shaded = Options::GetInt(kOptStoneQuality) != 0;
    if (m_stone == 1) {
        (void)canvas.DrawImage(shaded ? "black_stone_shaded.png" : "black_stone.png", r);
    } else if (m_stone == 2) {
        (void)canvas.DrawImage(shaded ? "white_stone_shaded.png" : "white_stone.png", r);
    }
    if (!m_showPrisoners || m_gamesTab == nullptr) return;
    PrisonersCmd readout(m_gamesTab, 0x80, m_player);
    String8 text;
    UserInterface::GlobalCommandText(&readout, 0, text);
    if (text.Length() == 0) return;
    const FontSpec font = systemFontOfSize(kPrisonerFontSize, false);
    const double height = canvas.MeasureText(text.Text(), font).height;
    const CanvasColor color = m_stone == 1 ? CanvasColor{1, 1, 1, 1} : CanvasColor{0, 0, 0, 1};
    canvas.DrawText(text.Text(), ViewRect{r.x, r.y + (r.height - height) / 2, r.width, height},
                    font, color, TextAlignment::kCenter);
}
