// The text field over a view on GTK 4: a GtkEntry (one line) or a framed GtkTextView (several
// lines) laid over the view's rectangle in its window. Return commits a one-line field, Escape
// cancels, leaving the field commits. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/TextEditor.h"

typedef struct _GtkWidget GtkWidget;

// The whole text of a GtkTextView.
std::string TextViewContents(GtkWidget* textView);

class GtkTextEditor : public TextEditor {
  public:
    ~GtkTextEditor() override;
    bool Begin(View& view, const ViewRect& rect, const std::string& text, bool multiLine,
               Start start,
               std::function<void(const std::string& text, bool committed)> done) override;
    void End(bool commit) override;
    void SetNextLook(const TextFieldLook& look) override { m_nextLook = look; }
    bool IsEditing() const override { return m_done != nullptr; }

  private:
    friend struct GtkTextEditorCallbacks;
    std::string CurrentText() const;

    GtkWidget* m_widget = nullptr;  // the field's outer widget while editing
    GtkWidget* m_text = nullptr;    // the entry or the text view inside it
    std::string m_initial;          // the text the edit began with
    std::function<void(const std::string&, bool)> m_done;
    TextFieldLook m_nextLook;       // for the next Begin only
    uint64_t m_edit = 0;            // counts the edits begun
    uint64_t m_leftEdit = 0;        // the edit the focus last left
};

// The CSS that gives a field of the class "folians-field" look (empty for the desktop's look).
std::string TextFieldCss(const TextFieldLook& look);
