// FlowBook: the root of a book in memory. Its element is the book element (the book id and the
// book information); its children are the chapters. While a book is read it keeps track of the
// current chapter, the game data and the diagrams that later elements refer to.
//
// So far this holds the fields the paragraph and image flows read (the book information, the
// current chapter, the most recent game data and diagram); reading and writing whole books
// come with the book reader.
#pragma once

#include "book/Flow.h"
#include "foundation/LangString.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class FlowChapter;
class FlowDiagram;
class FlowGoData;

class FlowBook : public Flow {
  public:
    // An empty book element; no chapter, game data or diagram.
    FlowBook();
    // Copies the book information and the children; the read-time pointers start null and the
    // diagram list empty (they point into the other book).
    FlowBook(const FlowBook& other);
    Flow* Clone() const override;

    LangString title;                    // per language
    LangString subtitle;                 // per language
    LangString author;                   // per language
    LangString copyright;                // per language
    LangString publisher;                // per language
    String8 cover;                       // file name of the cover picture; empty: derived from id
    FlowChapter* currentChapter = nullptr;  // chapter receiving the flows read next; not owned
    FlowGoData* currentGoData = nullptr;    // game data later diagrams refer to; not owned
    FlowDiagram* currentDiagram = nullptr;  // diagram read last since that game data; not owned
    ListOf<FlowDiagram> diagrams;        // diagrams read since the game data was set; not owned
    int diagramIdCounter = 0;            // numbers the ids "d1", "d2", ... given to bases
};
