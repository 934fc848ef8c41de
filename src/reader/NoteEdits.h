// NoteEdits: the reader's notes changed on a laid-out book. A note is a paragraph hung under a
// content flow of a chapter; every edit changes the flow, the layout's blocks and the stored
// notes together, so the page, the book and the settings never disagree.
//
// Notes hang only where they are written back and found again: under a content flow directly
// in a chapter. A place deeper down (a note's own text, an error paragraph) gives its content
// flow. Texts from outside (the clipboard, the editor) are made safe first: NUL bytes are
// dropped, bytes that are not UTF-8 become U+FFFD, and a text over
// inputlimits::kMaxNoteBytes is refused with a message. Main thread only.
#pragma once

#include <cstdint>

#include "foundation/InputLimits.h"
#include "foundation/String8.h"

class Flow;
class FlowBook;
class FlowPara;
class FolianLayout;

namespace noteedits {

// The text a note shows when it is pasted blank.
constexpr const char* kEmptyNoteText = "EMPTY";

// The flow a note for flow hangs under; null when flow is in no chapter.
Flow* NotePlace(Flow* flow);
// Whether text holds only white space (line breaks too): such a note is removed.
bool IsBlankNoteText(const String8& text);
// text without NUL bytes and with U+FFFD for bytes that are not UTF-8.
void CleanOutsideText(String8& text);
// Whether text is at most limit bytes (a note: inputlimits::kMaxNoteBytes); else posts the
// message of the refusal.
bool AcceptNoteText(const String8& text, int64_t limit = inputlimits::kMaxNoteBytes);

// A new note with a fresh id and text under the place of anchor, with its block in layout; the
// notes are stored. Null (nothing changed) when anchor has no place.
FlowPara* AddNote(FolianLayout& layout, Flow& anchor, const String8& text);
// Removes note: every block made from it, then the flow; the notes are stored.
void RemoveNote(FolianLayout& layout, FlowPara& note);
// The note gets text (a blank text removes it); the notes are stored.
void SetNoteText(FolianLayout& layout, FlowPara& note, const String8& text);
// Whether flow is still a flow of layout's book (compared by address, never read before).
bool InBook(const FolianLayout& layout, const Flow* flow);
bool InBook(const FlowBook& book, const Flow* flow);
// The note of layout's book at that address that still has that id; null when it is gone.
FlowPara* LiveNote(const FolianLayout& layout, const FlowPara* note, const String8& id);
// Stores the notes of layout's book (BookNotesStore); while a thread makes the book's later
// chapters, once it has ended (FlowBook::WhenChaptersFree): the window is not held meanwhile.
void StoreNotesOf(const FolianLayout& layout);
void StoreNotesOf(FlowBook& book);

}  // namespace noteedits
