// GoDiagram: the parts of a caption this diagram adds on its own: the range of move numbers
// shown and the side to play after the diagram's moves; and the first caption set when a
// figure is read.
#include "book/GoDiagram.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

bool GoDiagram::AppendMoveRange(String8& text, int language, bool parens) const {
    const int count = MoveCount();
    if (!m_showMoveRange || count == 0) return false;
    const int first = FirstMoveNumber();
    const int last = first + count - 1;
    String8 range;
    range.AppendInt(first);
    if (last != first) {
        range.AppendChar('-');
        range.AppendInt(last);
    }
    if (text.IsEmpty()) {
        text = TranslateTo(last == first ? kStrDiagramMoveNumber : kStrDiagramMoveRange, language);
        text.ReplaceCharWithText('^', range);
        return true;
    }
    text.AppendChar(' ');
    if (parens) text.AppendChar('(');
    text.Append(range);
    if (parens) text.AppendChar(')');
    return true;
}

void GoDiagram::AppendSideToPlay(String8& text, int language, int blackId, int whiteId) const {
    const int side = ToPlayAfter(MoveCount() + 1, nullptr);
    if (!text.IsEmpty()) text.Append(" - ");
    text.Append(TranslateTo(side == White ? whiteId : blackId, language));
}

void GoDiagram::AppendToPlay(String8& text, int language) const {
    if (m_showToPlay) AppendSideToPlay(text, language, kStrBlackToPlay, kStrWhiteToPlay);
}

void GoDiagram::InitialCaption(LanguageSet languages) {
    // A book made of a game collection reads over a hundred thousand figures, and no page
    // shows this text: it is made when asked for.
    const std::lock_guard<std::mutex> lock(CacheLock());
    m_captionCache.reset();
    m_captionLanguages = languages;
    m_captionValid = false;
    m_initialCaptionPending = true;
}

void GoDiagram::ComposeInitialCaption(LanguageSet languages, String8& out) const {
    const int language = languages.Preferred();
    out = m_caption.First();
    AppendMoveRange(out, language, true);
    if (m_showToPlay)
        AppendSideToPlay(out, language, kStrDiagramBlackToMove, kStrDiagramWhiteToMove);
}
