// CgPlayerLabel: a game window's label of one player: the name from the game's root, and for
// the winner a mark and the margin ("Lee  ✓ 2½", "Lee ✓" after a resignation, "Lee  +3" from a
// node's value); while the window hides player names, only the mark and margin ("✓ 2½"). The
// winner's label and both labels of a game without a result are bold; the loser's is plain. An
// underline in palette colour 14 can mark the label's player.
#pragma once

#include "foundation/String8.h"
#include "shell/NSUILabel.h"

class Node;

class CgPlayerLabel : public NSUILabel {
  public:
    static constexpr double kFontSize = 20;

    explicit CgPlayerLabel(const ViewRect& frame = ViewRect{});

    // Shows the name of player (1 black, 2 white) of node's game (without showName, none) with
    // the winner's mark; an empty text without a node.
    void setToNameForNode(const Node* node, int player, bool showName = true);
    // The width of the text in the label's font.
    double unconstrainedWidth(Canvas& canvas) const;

    bool underline() const { return m_underline; }
    void setUnderline(bool underline);
    bool bold() const { return m_bold; }
    void setBold(bool bold);

    // "player" with its text.
    void reportRects(ViewReport& report) const override;

    // A click goes on to the superview: the label itself takes none.
    void mouseDown(const MouseEvent& event) override { View::mouseDown(event); }

  protected:
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;

  private:
    bool m_underline = false;  // a line under the text
    bool m_bold = true;        // bold text
};

// The label text of player for node and whether it is bold, without a view: see
// CgPlayerLabel::setToNameForNode.
void PlayerLabelText(const Node* node, int player, bool showName, String8& text, bool& bold);
