// GoDiagram: construction, copying and exchange.
#include "book/GoDiagram.h"

#include <utility>

GoDiagram::GoDiagram()
    : m_showToPlay(false),
      m_showMoveRange(false),
      m_widthKind(kDiagramWidthDia),
      m_captionValid(false),
      m_coordinates(kCoordinateAuto) {}

GoDiagram GoDiagram::FromGoData(const GoData& data) {
    GoDiagram diagram;
    diagram.CopyGoData(data);
    return diagram;
}

GoDiagram::GoDiagram(const GoDiagram& other)
    : GoData(other),
      m_caption(other.m_caption),
      m_movesNotShown(other.m_movesNotShown),
      m_labels(other.m_labels),
      m_languages(other.m_languages),
      m_shownArea(other.m_shownArea),
      m_showToPlay(other.m_showToPlay),
      m_showMoveRange(other.m_showMoveRange),
      m_widthKind(other.m_widthKind),
      m_captionValid(false),
      m_marks(other.m_marks),
      m_hiddenInReplay(other.m_hiddenInReplay),
      m_correct(other.m_correct),
      m_wrong(other.m_wrong),
      m_sequenceComments(other.m_sequenceComments),
      m_choices(other.m_choices),
      m_link(other.m_link),
      m_coordinates(other.m_coordinates) {
    const std::lock_guard<std::mutex> lock(other.m_cacheLock);
    m_captionValid = other.m_captionValid;
    m_captionCache = other.m_captionCache;
    m_captionLanguages = other.m_captionLanguages;
    m_printed = other.m_printed;  // entries are immutable and depend only on copied fields
}

GoDiagram& GoDiagram::operator=(const GoDiagram& other) {
    GoDiagram copy(other);
    Swap(copy);
    return *this;
}

GoDiagram::~GoDiagram() = default;

void GoDiagram::Swap(GoDiagram& other) {
    if (this == &other) return;
    GoData::SwapData(other);
    m_caption.Swap(other.m_caption);
    m_movesNotShown.Swap(other.m_movesNotShown);
    m_labels.Swap(other.m_labels);
    m_languages.Swap(other.m_languages);
    m_shownArea.Swap(other.m_shownArea);
    std::swap(m_showToPlay, other.m_showToPlay);
    std::swap(m_showMoveRange, other.m_showMoveRange);
    std::swap(m_widthKind, other.m_widthKind);
    {
        const std::scoped_lock lock(m_cacheLock, other.m_cacheLock);
        std::swap(m_captionValid, other.m_captionValid);
        m_captionCache.Swap(other.m_captionCache);
        m_captionLanguages.Swap(other.m_captionLanguages);
        m_printed.swap(other.m_printed);
    }
    for (size_t i = 0; i < m_marks.size(); ++i) m_marks[i].Swap(other.m_marks[i]);
    m_hiddenInReplay.Swap(other.m_hiddenInReplay);
    m_correct.Swap(other.m_correct);
    m_wrong.Swap(other.m_wrong);
    m_sequenceComments.Swap(other.m_sequenceComments);
    m_choices.Swap(other.m_choices);
    m_link.Swap(other.m_link);
    std::swap(m_coordinates, other.m_coordinates);
}

void GoDiagram::SetCaptionCache(const String8& text, LanguageSet languages, bool valid) {
    const std::lock_guard<std::mutex> lock(m_cacheLock);
    m_captionCache = text;
    m_captionLanguages = languages;
    m_captionValid = valid;
}

void GoDiagram::DataChanged() {
    const std::lock_guard<std::mutex> lock(m_cacheLock);
    m_printed.clear();
    m_captionValid = false;
}
