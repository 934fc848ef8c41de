// Property classes holding lists of board points: markup, territory, setup stones, illegal
// points, the view window, and pairs of points for lines and arrows.
#pragma once

#include "board/PointSet.h"
#include "foundation/List.h"
#include "tree/Property.h"

// A list of point codes in the order added; duplicates possible.
class ListProperty : public Property {
  public:
    ListProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new ListProperty(*this); }
    // The points joined by "][", as rectangles when writing compressed FF[4] (option 93), as
    // the two corners of the bounding rectangle for VW below FF[4]. An empty list is written
    // (as an empty value) only for numbers flagged emptyList, else false.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Appends one point or every point of a rectangle "p1:p2". A value that names no point is
    // accepted only when blank; a point or corner off the board is refused without change. A
    // rectangle adds only the points the list does not hold yet; a single point is appended
    // even when held (it is written back as often as it was read).
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    // The same for a reader that hands over the values one after another: held is every point
    // the list holds, kept by the caller between the values (empty before the first) and
    // updated here, so that each value costs its own points only.
    bool ReadValueHeld(const String8& value, int fileFormat, int boardSize, PointSet& held);
    void Transform(const PointTransform& transform) override;

    const List& Points() const { return m_points; }
    List& Points() { return m_points; }

  protected:
    ListProperty(const ListProperty& other) = default;

    // Appends the point text of p (two letters, or A1 form per option 96 in FF[4]) to out.
    static void AppendPoint(int p, int fileFormat, int boardSize, String8& out);

    List m_points;  // point codes as int values, in the order added
};

// Setup stones (AB, AW) or points emptied (AE); the colour comes from the number's flags.
class AddStoneProperty : public ListProperty {
  public:
    AddStoneProperty(PropID id, bool userFlag) : ListProperty(id, userFlag) {}
    Property* Clone() const override { return new AddStoneProperty(*this); }
    // One board step per value: a stone put or a point emptied; a value off the board plays a
    // pass for the side to play.
    void ExecuteProp(ReplayTarget& record) override;
    // One undo step per value (only steps the board recorded are taken back).
    void UndoProp(ReplayTarget& record) override;
};

// Points illegal for the side to play (IL); only the first is used on the board.
class IllegalProperty : public ListProperty {
  public:
    IllegalProperty(PropID id, bool userFlag) : ListProperty(id, userFlag) {}
    Property* Clone() const override { return new IllegalProperty(*this); }
    // Bars the first point for the side to play; an empty list does nothing.
    void ExecuteProp(ReplayTarget& record) override;
    void UndoProp(ReplayTarget& record) override;
};

// Lines and arrows (LN, AR): consecutive pairs (from, to).
class PairListProperty : public ListProperty {
  public:
    PairListProperty(PropID id, bool userFlag) : ListProperty(id, userFlag) {}
    Property* Clone() const override { return new PairListProperty(*this); }
    // Each pair as "from:to", joined by "]["; an unpaired last value is left out. False when
    // the list holds no complete pair.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Appends the pair "from:to" when both points lie on the board; anything else is refused
    // without change.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
};
