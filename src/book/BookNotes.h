// The reader's notes of a book. A note is a paragraph hung under the content flow it annotates;
// it is never written into the book. Notes are kept apart as a notes book: a small book in the
// same source format whose paragraphs carry, in loc, the anchor of their place ("intro+2": the
// chapter's anchor id and the flow's language run in it). The notes book is stored in the
// settings under the book's id followed by "_notes"; a book without an id of its author's (none,
// or one the program made up for a game file) read from a file, under the file's full path
// followed by "_notes", so that two files never share notes.
//
// Anchors, extracting and merging are members of FlowBook and FlowChapter (BookNotes.cpp).
#pragma once

#include <cstdint>

#include "foundation/String8.h"

class FlowBook;

// What follows a book's id in the settings key of its notes, and ends the id of a notes book.
inline constexpr const char* kNotesSuffix = "_notes";

// out = a new note id: 6 letters a-z, A-Z from a generator seeded by the system, so that two
// runs of the program give different ids; with book, also no id a flow of the book has.
void MakeRandomNoteId(String8& out, const FlowBook* book = nullptr);
// Whether book's notes and reading place are kept under the file it was read from: it has no
// id of its author's (none, or one the program made up), and a notesFile.
bool KeyedByFile(const FlowBook& book);
// out = what book's notes and reading place are kept under: its notesFile when KeyedByFile,
// else its id (empty when it has none).
void BookKey(const FlowBook& book, String8& out);
// out = the settings key of book's notes: BookKey and "_notes" (the key alone when it already
// ends so); empty when BookKey is.
void NotesKey(const FlowBook& book, String8& out);
enum class NotesStoreResult {
    kStored,    // handed to the settings hooks
    kNoPlace,   // no settings hooks or no key (no book id nor file)
    kTooLarge,  // the notes text is over inputlimits::kMaxNotesBytes; nothing stored
};
// Stores the notes of book under its key through the settings hooks, as a notes book (one
// without notes when the book has none left), announced as closed by a comment counting the
// notes, so that a text cut anywhere reads as damaged (a text stored before, without the
// announcement, is judged by what it holds). bytes (when given) = the length of the notes
// text.
NotesStoreResult StoreNotes(const FlowBook& book, int64_t* bytes = nullptr);
// text = book's notes as StoreNotes writes them where no other notes are stored.
void StoredNotesText(const FlowBook& book, String8& text);
// Called after the settings were read again (another program wrote them), with unread when
// they could not be read (damaged or gone there; the settings in use stay). When the value
// stored under book's key cannot be trusted (unread, no notes text, a text read with messages
// or cut short, or gone while the book had notes stored), it says nothing of what was removed
// elsewhere: the book forgets what it last stored, so every note it holds is written with the
// next store, and notesInDoubt asks for that store (at the latest when the book closes). True
// when so.
bool DoubtStoredNotes(const FlowBook& book, bool unread);
// Reads the notes stored under book's key and merges them into book; notFound as MergeNotes.
// Nothing for a notes book or an id ending in "_notes". A book keyed by its file with nothing
// stored there takes those stored under its made-up id. Returns how many notes were added.
int RestoreNotes(FlowBook& book, bool* notFound);
