// The comment pane.
#include "shell/MgComment.h"

#include "foundation/Options.h"
#include "game/GameContest.h"
#include "tabs/GamesTab.h"

MgComment::MgComment(CommentDocument& document, CommentTextArea& area)
    : m_document(document), m_area(area), m_observer(*this) {
    ApplyFont();
}

void MgComment::setNode(Node*) {
    updateCommentForFocus(m_area.hasFocus());
}

void MgComment::beforeFileSave() {
    updateCommentForFocus(m_area.hasFocus());
}

void MgComment::updateCommentForFocus(bool focus) {
    GamesTab* tab = m_document.tab();
    if (tab == nullptr) return;
    String8 text(m_area.text().c_str());
    bool changed = false;
    (void)tab->Contest().StoreCommentText(text, changed, focus, false);
    m_shown = text.Text();
    m_area.setText(m_shown);
    if (changed) m_document.setDirty(true);
}

void MgComment::updateViewAfterOptionChange(int index) {
    if (index == kOptBookSepia) {
        m_area.setBackgroundWhite();
    } else if (index == kOptBookFontSize || index == kOptBookFontFace) {
        ApplyFont();
    }
}

void MgComment::ApplyFont() {
    m_area.setFont(Options::GetText(kOptBookFontFace).Text(), Options::GetInt(kOptBookFontSize));
}

void MgComment::MgCommentTextViewOptionsObserver::OptionChanged(int index) {
    if (index == kOptBookFontSize || index == kOptBookFontFace || index == kOptBookSepia) {
        m_pane.updateViewAfterOptionChange(index);
    }
}
