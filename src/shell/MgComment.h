// The comment pane of a game window: a plain-text area showing the comment of the node the
// document's games tab shows. The text goes to the tab's game record whenever the area gains
// or loses the keyboard focus, when the node changes, before the file is saved and before the
// window closes or the program quits, so a comment typed and left without a focus change is
// never lost; the record decides what is stored and what the pane shows next. The area follows
// the book font options (face, size) at once. Toolkit-free: the text area on screen is a
// CommentTextArea. Main thread only.
#pragma once

#include <string>

#include "foundation/Options.h"
#include "platform/CommentTextArea.h"

class GamesTab;
class Node;

// The document a pane belongs to, as far as the pane needs it.
class CommentDocument {
  public:
    virtual ~CommentDocument() = default;
    // The tab shown; null when none.
    virtual GamesTab* tab() = 0;
    // Marks the document as changed (true) after the pane changed its game.
    virtual void setDirty(bool dirty) = 0;
};

class MgComment {
  public:
    static constexpr int kPaneType = 15;

    // Shows the book font of the options on area; neither is owned and both must outlive it.
    MgComment(CommentDocument& document, CommentTextArea& area);
    MgComment(const MgComment&) = delete;
    MgComment& operator=(const MgComment&) = delete;

    // The tab shows another node (not read): the text is stored and the new comment shown.
    void setNode(Node* node);
    // Before the file is saved, the window closes or the program quits.
    void beforeFileSave();
    // Drops the text typed since the pane last showed its node's comment (the file is read
    // again).
    void discardEdits() { m_area.setText(m_shown); }
    // The area gained or lost the keyboard focus.
    void becomeFirstResponder() { updateCommentForFocus(true); }
    void resignFirstResponder() { updateCommentForFocus(false); }
    // This pane for the comment pane type; null otherwise.
    MgComment* viewOfPane(int paneType) { return paneType == kPaneType ? this : nullptr; }

    // Hands the area's text to the record (raw while focused) and shows what it answers;
    // marks the document dirty when the game changed. Nothing without a tab.
    void updateCommentForFocus(bool focus);
    // Whether the area holds text typed since the pane last showed its node's comment.
    bool hasUncommittedText() const { return m_area.text() != m_shown; }
    // Book font size or face: the font again; sepia: a white background.
    void updateViewAfterOptionChange(int index);

  private:
    class MgCommentTextViewOptionsObserver : public OptionsObserver {
      public:
        explicit MgCommentTextViewOptionsObserver(MgComment& pane) : m_pane(pane) {}
        void OptionChanged(int index) override;

      private:
        MgComment& m_pane;
    };

    void ApplyFont();

    CommentDocument& m_document;  // not owned
    CommentTextArea& m_area;      // not owned
    MgCommentTextViewOptionsObserver m_observer;          // on the options chain while the pane lives
    std::string m_shown;          // the text the pane last showed
};
