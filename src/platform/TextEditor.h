// A text field over a rectangle of a view, where the user edits a text the views cannot edit
// themselves (a comment, a note, a name). Begin shows it with the text; the edit ends when the
// user commits (Return in a one-line field, leaving the field) or cancels (Escape), or when the
// program ends it; done then gets the text and whether it was committed. One edit at a time: a
// new Begin ends the one before it as committed. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/Canvas.h"
#include "platform/ViewGeometry.h"

class View;

// How a field looks: the font and colours of what it edits (a note in the book's font on the
// page's colour). An empty face: the desktop's own look.
struct TextFieldLook {
    std::string fontFace;
    double fontSize = 0;  // view units
    CanvasColor background{1, 1, 1, 1};
    CanvasColor text{0, 0, 0, 1};
};

class TextEditor {
  public:
    virtual ~TextEditor() = default;
    // The look of the field the next Begin shows (that one only); nothing by default.
    virtual void SetNextLook(const TextFieldLook& look) { (void)look; }
    // Where the edit starts: the whole text selected (typing replaces it) or the caret at
    // its end.
    enum class Start { kCaretAtEnd, kAllSelected };
    // Starts editing text over rect of view (view coordinates); multiLine gives a text area.
    // False when the view is not in a shown window (done is not called then).
    virtual bool Begin(View& view, const ViewRect& rect, const std::string& text, bool multiLine,
                       Start start,
                       std::function<void(const std::string& text, bool committed)> done) = 0;
    // Ends the edit, committed or not; nothing when none is going.
    virtual void End(bool commit) = 0;
    virtual bool IsEditing() const = 0;
};
