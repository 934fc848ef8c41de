// CgNoteEditor: the note editor's text, selection and ending, with or without the desktop's field.
#include "reader/CgNoteEditor.h"

#include <algorithm>

#include "platform/DesktopServices.h"
#include "platform/TextEditor.h"

CgNoteEditor::~CgNoteEditor() {
    end(true);
    *m_alive = false;
}

void CgNoteEditor::begin(View& host, const ViewRect& frame, const std::string& text,
                         const Appearance& appearance, Finish finish) {
    // The edit still open ends first; its finish may take this editor with it.
    const std::shared_ptr<bool> alive = m_alive;
    end(true);
    if (!*alive) return;
    m_text = text;
    m_frame = frame;
    m_appearance = appearance;
    if (text == kNewNoteText) {
        m_selectionStart = 0;
        m_selectionLength = text.size();
    } else {
        m_selectionStart = text.size();
        m_selectionLength = 0;
    }
    m_finish = std::move(finish);
    m_onDesktopField = false;
    if (TextEditor* field = DesktopServices::Installed().textEditor) {
        std::weak_ptr<bool> alive = m_alive;
        // Return ends a note's edit: a one-line field, unless the note already has lines.
        const bool lines = text.find('\n') != std::string::npos;
        const TextEditor::Start start = m_selectionLength > 0 ? TextEditor::Start::kAllSelected
                                                              : TextEditor::Start::kCaretAtEnd;
        // The field shows the note as the page does: the book's font on the page's colour.
        field->SetNextLook(TextFieldLook{appearance.fontFace, double(appearance.fontSize),
                                         appearance.background, appearance.textColor});
        m_onDesktopField = field->Begin(host, frame, text, lines, start,
                                        [this, alive](const std::string& typed, bool committed) {
                                            if (alive.expired()) return;
                                            m_onDesktopField = false;
                                            m_text = typed;
                                            end(committed);
                                        });
    }
}

void CgNoteEditor::type(const std::string& chars) {
    if (!isEditing()) return;
    m_text.replace(m_selectionStart, m_selectionLength, chars);
    m_selectionStart += chars.size();
    m_selectionLength = 0;
}

void CgNoteEditor::select(size_t start, size_t length) {
    m_selectionStart = std::min(start, m_text.size());
    m_selectionLength = std::min(length, m_text.size() - m_selectionStart);
}

void CgNoteEditor::end(bool commit) {
    if (!m_finish) return;
    if (m_onDesktopField) {
        // The field answers with what the user typed there, through the callback above.
        m_onDesktopField = false;
        if (TextEditor* field = DesktopServices::Installed().textEditor; field && field->IsEditing()) {
            // Its answer may end the edit and, through finish, the editor's owner.
            const std::shared_ptr<bool> alive = m_alive;
            field->End(commit);
            if (!*alive || !m_finish) return;
        }
    }
    // finish may delete this editor: nothing of it is used after the call.
    Finish finish = std::move(m_finish);
    m_finish = nullptr;
    const std::string text = m_text;
    finish(text, commit);
}
