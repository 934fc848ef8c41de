// Storing the reader's notes of a shown book after every change: the notes go into the settings
// under the book's key and the settings are written at once, so a note survives a crash.
//
// A notes text too large for the settings is refused and reported once for the book (the
// notes stay in the book); a settings file that cannot be written is reported once by the
// settings hooks, and the notes go to disk with the next change that can be written. Main
// thread only.
#pragma once

class FlowBook;

// Stores the notes of book and syncs the settings; false when nothing was handed to the
// settings (no hooks, no book id, or the notes text over inputlimits::kMaxNotesBytes).
bool WriteNotesToSettings(const FlowBook& book);
