// Playing a move at a board point (the user's click, the board's context menu) and marking a
// point of the current node. Both refuse a point off the board with the error sound.
#pragma once

#include "tabs/Command.h"
#include "tabs/MouseModes.h"

class List;
class Node;

// Plays colour at point for the user; clicking a stone that cannot be played toggles a
// triangle on it; an illegal empty point sets the tab's answer feedback to 3 (refused click).
class PlayMoveCmd : public Command {
  public:
    PlayMoveCmd(GamesTab* tab, uint32_t flags, int point, int colour, bool force, bool wholeBlock,
                bool takeBack, bool checkLegal)
        : Command(tab, flags), m_point(point), m_colour(colour), m_force(force),
          m_wholeBlock(wholeBlock), m_takeBack(takeBack), m_checkLegal(checkLegal) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "PlayMoveCmd"; }

    int Point() const { return m_point; }
    int Colour() const { return m_colour; }
    bool Force() const { return m_force; }
    bool TakeBack() const { return m_takeBack; }
    bool CheckLegal() const { return m_checkLegal; }

  private:
    int m_point;
    int m_colour;
    bool m_force;       // skip the board's legality test
    bool m_wholeBlock;  // a triangle on a stone marks its whole block
    bool m_takeBack;    // play as an alternative to the current move
    bool m_checkLegal;  // refuse an illegal move
};

// Adds or removes a point-list mark (triangle, cross, square, circle, region, dimmed,
// selected), a territory mark or a dead-stone mark at a point, the block of the point or a
// rectangle of the current node, or a letter label or a setup stone at a point, in one change
// bracket. After an edit a node with territory carries its counted score as V.
class MarkPointCmd : public Command {
  public:
    MarkPointCmd(GamesTab* tab, uint32_t flags, int point, int point2, bool add, bool alternate,
                 bool wholeBlock, bool rectangle, int property)
        : Command(tab, flags), m_point(point), m_point2(point2), m_add(add),
          m_alternate(alternate), m_wholeBlock(wholeBlock), m_rectangle(rectangle),
          m_property(property) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "MarkPointCmd"; }
    // Whether a click at the point adds the mark (false: it removes it).
    bool AddsMark();
    // Removes the label at point, or puts the next free letter there; false (nothing stored)
    // when every letter from the smallest one in use on is taken.
    bool ToggleLabel(int point);

  private:
    // The property edited: the field, or the tab's mouse mode's; with alternate its partner.
    int EditedProperty();
    // Marks the block at the point dead (or alive again) and gives its points to the side that
    // owns them; in a region of neutral, unsettled or ko marks only clears that region.
    bool MarkDeadStones(Node* node);
    // Adds or removes the setup stone of p (AB or AW) at the point.
    bool EditSetup(Node* node, int p);
    // The last step of every edit but labels: re-scores the position first with rescore, then
    // writes the score counted from the node's territory as its V.
    void FinishEdit(bool rescore);
    // Takes the point (or points) off every markup but kept.
    void RemoveOtherMarkups(Node* node, int kept, const List* points = nullptr);

    int m_point;
    int m_point2;
    bool m_add;
    bool m_alternate;
    bool m_wholeBlock;
    bool m_rectangle;
    int m_property;  // 0: the property of the tab's mouse mode
};

// Appends every point of the rectangle spanned by a and b (corners in any order) to out, row by
// row from the top, each row from its left column.
void AppendRectanglePoints(int a, int b, List& out);
