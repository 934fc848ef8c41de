// The reader's notes of a book. A note is a paragraph hung under the content flow it annotates;
// it is never written into the book. Notes are kept apart as a notes book: a small book in the
// same source format whose paragraphs carry, in loc, the anchor of their place ("intro+2": the
// chapter's anchor id and the flow's language run in it). The notes book is stored in the
// settings under the book's id followed by "_notes".
//
// Anchors, extracting and merging are members of FlowBook and FlowChapter (BookNotes.cpp).
#pragma once

#include <cstdint>

#include "foundation/String8.h"

class FlowBook;

// out = a new note id: 6 letters a-z, A-Z from a generator seeded by the system, so that two
// runs of the program give different ids; with book, also no id a flow of the book has.
void MakeRandomNoteId(String8& out, const FlowBook* book = nullptr);
// out = the settings key of book's notes: its id and "_notes" (the id alone when it already
// ends so).
void NotesKey(const FlowBook& book, String8& out);
enum class NotesStoreResult {
    kStored,    // handed to the settings hooks
    kNoPlace,   // no settings hooks or no book id
    kTooLarge,  // the notes text is over inputlimits::kMaxNotesBytes; nothing stored
};
// Stores the notes of book under its key through the settings hooks, as a notes book (one
// without notes when the book has none left). bytes (when given) = the length of the notes
// text.
NotesStoreResult StoreNotes(const FlowBook& book, int64_t* bytes = nullptr);
// Reads the notes stored under book's key and merges them into book; notFound as MergeNotes.
// Nothing for a notes book or an id ending in "_notes". Returns how many notes were added.
int RestoreNotes(FlowBook& book, bool* notFound);
