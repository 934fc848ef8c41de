// CgNoteEditor: the editor of one note, laid over the note's text on its page. It holds what
// the editor shows (frame, font, colours, the text and its selection) and what the user does
// to it (typing over the selection, Return, Escape), so the page's notes work the same with
// the desktop's text field or without any window. When the desktop has a text field installed
// (DesktopServices::textEditor), begin opens it over the page and its result ends this editor.
//
// An edit ends once: committed (Return, a click elsewhere, the program ending it) or
// cancelled (Escape); finish is then called with the text and whether it was committed, and
// never again. Ending from inside finish does nothing. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/ViewGeometry.h"

class View;

class CgNoteEditor {
  public:
    // What the editor looks like: the book's font and page colour, a text-container inset of
    // (4, 0), lines wrapped at the frame's width and growing downwards without a limit.
    struct Appearance {
        std::string fontFace;     // option BookFontFace
        int fontSize = 0;         // option BookFontSize
        CanvasColor background;   // the page's background colour
        CanvasColor textColor;    // enabled text colour
        double insetX = 4;        // text-container inset
        double insetY = 0;
        double containerHeight = 10000;  // the text container's height: no line limit
    };
    using Finish = std::function<void(const std::string& text, bool committed)>;

    CgNoteEditor() = default;
    // Ends an edit still open as committed.
    ~CgNoteEditor();
    CgNoteEditor(const CgNoteEditor&) = delete;
    CgNoteEditor& operator=(const CgNoteEditor&) = delete;

    // The text every new note starts with; the editor selects all of it so typing replaces it.
    static constexpr const char* kNewNoteText = "NOTE";

    // Starts editing text in frame of host (host coordinates); an edit still open ends first,
    // committed. The whole text is selected when it is kNewNoteText, else the caret goes to
    // its end. Opens the desktop's text field when one is installed.
    void begin(View& host, const ViewRect& frame, const std::string& text,
               const Appearance& appearance, Finish finish);
    bool isEditing() const { return static_cast<bool>(m_finish); }

    // Typing: chars replace the selection; the caret follows them.
    void type(const std::string& chars);
    // The user selects bytes [start, start + length) of the text (clamped to it).
    void select(size_t start, size_t length);
    // Return: ends the edit, committed.
    void pressReturn() { end(true); }
    // Escape: ends the edit, cancelled.
    void pressEscape() { end(false); }
    // Ends the edit (nothing when none is open).
    void end(bool commit);

    const std::string& text() const { return m_text; }
    size_t selectionStart() const { return m_selectionStart; }
    size_t selectionLength() const { return m_selectionLength; }
    const ViewRect& frame() const { return m_frame; }
    const Appearance& appearance() const { return m_appearance; }
    // The text container: the frame's width by Appearance::containerHeight.
    double containerWidth() const { return m_frame.width; }
    // Editable and selectable while an edit is open.
    bool isEditable() const { return isEditing(); }

  private:
    std::string m_text;               // what the editor holds now
    size_t m_selectionStart = 0;      // byte offset into m_text
    size_t m_selectionLength = 0;     // bytes selected from m_selectionStart
    ViewRect m_frame;                 // over the note's text, in the host's coordinates
    Appearance m_appearance;
    Finish m_finish;                  // set while an edit is open
    bool m_onDesktopField = false;    // the desktop's text field shows this edit
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);  // for the field's callback
};
