// FolianHistory: the back and forward history of the places a reader jumped between in a book
// layout. Both lists hold the most recent place first; current is the place reached by the
// last recorded jump or forward step (the reader may have read on from there since).
#pragma once

#include <deque>

#include "book/FolianPosition.h"

struct FolianHistory {
    using Positions = std::deque<FolianPosition>;

    // Empties both lists; current (-1, 0).
    void Clear();
    // The front of list; (-1, 0) when it is empty.
    static FolianPosition Front(const Positions& list);
    // Whether list holds a real position at its front.
    static bool HoldsReal(const Positions& list);
    // Puts p at the front of list unless p is (-1, 0) or already the front.
    static void PushUnique(Positions& list, const FolianPosition& p);

    // A recorded jump from old to target: a jump where Back would lead steps back, one where
    // Forward would lead steps forward; any other remembers the place left (and the place the
    // last jump reached, when the reader has moved on from it) and empties the forward list.
    void Visit(const FolianPosition& target, const FolianPosition& old);

    Positions back;          // places to go back to, most recent first
    Positions next;          // places to go forward to, most recent first
    FolianPosition current;  // reached by the last recorded jump; (-1, 0) when none
};
