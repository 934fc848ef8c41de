// The user's choices for the find command, loaded from and saved to the options registry:
// FindOptions (where to look) and TextFindOptions (what to look for).
//
// The text option carries the problem modes as trailing markers: '~' for wrong moves, then '$'
// for right moves. Load takes any markers off before adding those the flags ask for, so
// loading and saving any number of times keeps one marker of each kind.
#pragma once

#include <cstdint>

#include "foundation/String8.h"
#include "tree/PropertyIds.h"

// Where the find command looks.
struct FindOptions {
    // Reads the seven options (bools as value != 0).
    void Load();
    // Writes the seven options (bools as 0 or 1).
    void Save() const;

    bool onMainLine = false;    // skip nodes off the main line
    bool inVariations = false;  // skip nodes on the main line
    bool branchFirst = false;   // walk in branch-first order
    bool allGames = false;      // continue in the other shown games
    bool inRange = false;       // only move numbers fromNumber..toNumber
    int32_t fromNumber = 0;     // first move number of the range
    int32_t toNumber = 0;       // last move number of the range
};

// What the find command looks for.
struct TextFindOptions {
    // Reads the eight options; the text gets '~' when wrongMove and then '$' when rightMove,
    // after any trailing markers were taken off.
    void Load();
    // Writes the eight options, the text with its markers.
    void Save() const;

    PropID property = 0;        // property to find; 156 a text
    String8 text;               // the text, with its markers
    bool caseSensitive = false;
    bool matchEmphasis = false;  // compare the degree of annotations
    bool findDouble = false;     // with matchEmphasis: the emphasised degree
    bool moveAnnoNext = false;   // move annotations of the children
    bool rightMove = false;      // labels inside the problem's region
    bool wrongMove = false;      // labels outside the problem's region
};

class Node;

// Whether node passes the where-to-look options (main line, variations, move-number range).
bool PassesFindOptions(const Node* node, const FindOptions& options);

// Takes trailing markers off text, last added first ('$', then '~'), setting the flag of each
// marker taken off.
void TakeOffFindMarkers(String8& text, bool& rightMove, bool& wrongMove);
