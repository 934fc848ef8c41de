// CgToPlay: the stone beside a player label that shows whose turn it is, optionally at two
// thirds of its size and with the count of prisoners the player took written over it. It
// redraws only when the stone, the player or a prisoner count changed.
//
// CgMoveForPosition pairs a move with the position it was played in.
#pragma once

#include <cstdint>

#include "board/HashCode.h"
#include "shell/NSUIView.h"

class GamesTab;
class NSUILabel;

class CgToPlay : public NSUIView {
  public:
    explicit CgToPlay(const ViewRect& frame = ViewRect{});

    // Shows stone (0 none, 1 black, 2 white) for player; reads the tab's prisoner counts when
    // a tab is set. Asks for a redraw only when something shown changed.
    void setPlayer(int player, int stone);
    void setShowHalfSize(bool half);
    // With prisoners shown, a label the size of the view sits over the stone.
    void setShowPrisoners(bool show);
    // The rectangle the stone is drawn in.
    ViewRect stoneRect() const;

    int player() const { return m_player; }
    int stone() const { return m_stone; }
    int margin() const { return m_margin; }
    void setMargin(int margin) { m_margin = margin; }
    bool showPrisoners() const { return m_showPrisoners; }
    bool showHalfSize() const { return m_showHalfSize; }
    GamesTab* gamesTab() const { return m_gamesTab; }
    void setGamesTab(GamesTab* tab) { m_gamesTab = tab; }

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    void layout() override;

  private:
    int m_player = 1;                  // the colour shown
    int m_stone = 0;                   // 0 none, 1 black, 2 white
    int m_margin = 4;                  // points between the bounds and the stone
    bool m_showPrisoners = false;      // the count is written over the stone
    bool m_showHalfSize = false;       // the stone at two thirds of its size
    GamesTab* m_gamesTab = nullptr;    // not owned; null: no counts
    NSUILabel* m_prisoners = nullptr;  // subview made on demand; null until then
    int m_blackPrisoners = 0;          // the counts last read from the tab
    int m_whitePrisoners = 0;
};

// A move (point bits 0..9, player bits 10..11) and the hash code of the position before it.
struct CgMoveForPosition {
    uint32_t move = 381;  // no point, no player
    HashCode hash;        // (0, 0) when new
};
