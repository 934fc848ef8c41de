// ViewContent: the read-only interface through which every renderer reads a board picture.
#pragma once

#include <cstdint>

#include "board/PointRect.h"
#include "board/PointSet.h"
#include "board/ViewFlags.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class GoBoardView;

// What a renderer draws: per point code (0..379) a display flag word, a label and a number,
// and for the whole picture the board size, two rectangles, texts, frames, lines and arrows.
// The getters answer references or pointers into the object.
class ViewContent {
  public:
    virtual ~ViewContent() = default;

    virtual int32_t BoardSize() const = 0;
    // The part of the board a view lays out its grid for.
    virtual const PointRect* LayoutRect() const = 0;
    // The part of the board shown.
    virtual const PointRect* ShownRect() const = 0;
    virtual const String8& Caption() const = 0;
    // Annotation symbols drawn faintly over the board.
    virtual const String8& Watermark() const = 0;
    virtual const String8& ExtraText() const = 0;
    virtual int32_t ExtraNumber() const = 0;
    virtual bool ExtraFlag() const = 0;
    virtual uint64_t PointFlags(int point) const = 0;
    virtual const String8& PointLabel(int point) const = 0;
    virtual int32_t PointNumber(int point) const = 0;
    // Becomes a copy of another content (numbers and the attached view excepted).
    virtual void CopyFrom(const ViewContent& src) = 0;
    // Takes the display state a board view keeps in its cache.
    virtual void CopyBoardFrom(const GoBoardView& view) = 0;
    // Asks the attached board view to update.
    virtual void ContentChanged() = 0;
    virtual LocalCoord MatchFrame() const = 0;
    virtual LocalCoord ViewFrame() const = 0;
    virtual const PointSet* MatchRegion() const = 0;
    // Point codes in pairs (start, end); in Lines a single -1 switches to the second colour.
    virtual const List* Lines() const = 0;
    virtual const List* Arrows() const = 0;
    // Attaches a board view (null detaches); the view is not owned.
    virtual void SetBoardView(GoBoardView* view) = 0;
};
