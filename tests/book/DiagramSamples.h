// Small hand-made diagrams shared by the rendering, export and thread tests: one for each way
// the note of a printed diagram tells a move without a stone of its own, and a few that show
// marks, labels and a part of the board.
#pragma once

#include <vector>

#include "book/GoDiagram.h"

struct DiagramSample {
    const char* name;   // short name, also the golden file's name
    const char* about;  // what the diagram shows
    int size;
    const char* setup;  // "B D4 W C3"
    const char* moves;  // move words, "B D4 W tenuki"
    int first;          // first move number
    const char* marks;  // "TR D4 C3; SQ Q16; LN D4 Q16": kinds TR MA SQ RG CR TB TW LN AR
    const char* labels; // the label text, TAB-separated ("A=C5\tD4=x")
    int shown[4];       // left, right, top, bottom; all 0 for the whole board
    // Whether every move lands on an empty point of the board as replayed (no tenuki, no move
    // on a stone): such a diagram's SGF text replays to the same position.
    bool plainMoves;
};

const std::vector<DiagramSample>& DiagramSamples();
// The diagram of a sample, in English.
GoDiagram BuildSample(const DiagramSample& sample);
// The diagram of the sample with that name (an empty diagram when there is none).
GoDiagram SampleNamed(const char* name);
