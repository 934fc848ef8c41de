// GoDiagram: construction, copying and exchange.
#include "book/GoDiagram.h"

#include <cstdint>
#include <iterator>
#include <utility>

namespace {

// The problem text held by extras; empty when there are none.
template <class ExtrasT>
const String8& ProblemTextOf(const ExtrasT* extras) {
    static const String8 none;
    return extras != nullptr ? extras->problemText : none;
}

}  // namespace

GoDiagram::GoDiagram()
    : m_showToPlay(false),
      m_showMoveRange(false),
      m_captionValid(false),
      m_initialCaptionPending(false),
      m_widthKind(kDiagramWidthDia),
      m_coordinates(kCoordinateAuto) {}

GoDiagram GoDiagram::FromGoData(const GoData& data) {
    GoDiagram diagram;
    diagram.CopyGoData(data);
    return diagram;
}

GoDiagram::GoDiagram(const GoDiagram& other)
    : GoData(other),
      m_caption(other.m_caption),
      m_languages(other.m_languages),
      m_shownArea(other.m_shownArea),
      m_showToPlay(other.m_showToPlay),
      m_showMoveRange(other.m_showMoveRange),
      m_captionValid(false),
      m_initialCaptionPending(false),
      m_widthKind(other.m_widthKind),
      m_coordinates(other.m_coordinates) {
    if (other.m_extras != nullptr) {
        m_extras = std::make_unique<Extras>(*other.m_extras);
        m_extras->problemText.Clear();  // stays with the original
    }
    const std::lock_guard<std::mutex> lock(other.CacheLock());
    m_captionValid = other.m_captionValid;
    m_initialCaptionPending = other.m_initialCaptionPending;
    m_captionCache = other.m_captionCache;  // the text is immutable: it may be shared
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
    m_languages.Swap(other.m_languages);
    m_shownArea.Swap(other.m_shownArea);
    std::swap(m_showToPlay, other.m_showToPlay);
    std::swap(m_showMoveRange, other.m_showMoveRange);
    std::swap(m_widthKind, other.m_widthKind);
    const auto exchangeCaches = [&] {
        std::swap(m_captionValid, other.m_captionValid);
        std::swap(m_initialCaptionPending, other.m_initialCaptionPending);
        m_captionCache.swap(other.m_captionCache);
        m_captionLanguages.Swap(other.m_captionLanguages);
        m_printed.swap(other.m_printed);
    };
    // Two diagrams may share a lock: it is then taken once.
    std::mutex& mine = CacheLock();
    std::mutex& theirs = other.CacheLock();
    if (&mine == &theirs) {
        const std::lock_guard<std::mutex> lock(mine);
        exchangeCaches();
    } else {
        const std::scoped_lock lock(mine, theirs);
        exchangeCaches();
    }
    // The extras change hands, and the problem texts are exchanged back: each keeps its own.
    m_extras.swap(other.m_extras);
    if (!ProblemTextOf(m_extras.get()).IsEmpty() || !ProblemTextOf(other.m_extras.get()).IsEmpty())
        MutableExtra().problemText.Swap(other.MutableExtra().problemText);
    std::swap(m_coordinates, other.m_coordinates);
}

std::mutex& GoDiagram::CacheLock() const {
    // Diagrams are allocated at least 64 bytes apart: the bits below that say little.
    static std::mutex locks[64];
    return locks[(reinterpret_cast<uintptr_t>(this) >> 6) % std::size(locks)];
}

GoDiagram::Extras& GoDiagram::MutableExtra() {
    if (m_extras == nullptr) m_extras = std::make_unique<Extras>();
    return *m_extras;
}

const GoDiagram::Extras& GoDiagram::EmptyExtras() {
    static const Extras empty;
    return empty;
}

void GoDiagram::SetCaptionCache(const String8& text, LanguageSet languages, bool valid) {
    const std::lock_guard<std::mutex> lock(CacheLock());
    m_captionCache = text.IsEmpty() ? nullptr : std::make_shared<const String8>(text);
    m_captionLanguages = languages;
    m_captionValid = valid;
    m_initialCaptionPending = false;
}

const String8& GoDiagram::CachedCaption() const {
    static const String8 kNone;
    const std::lock_guard<std::mutex> lock(CacheLock());
    if (m_initialCaptionPending) {
        m_initialCaptionPending = false;
        String8 text;
        ComposeInitialCaption(m_captionLanguages, text);
        m_captionCache = text.IsEmpty() ? nullptr : std::make_shared<const String8>(text);
    }
    return m_captionCache != nullptr ? *m_captionCache : kNone;
}

void GoDiagram::DataChanged() {
    const std::lock_guard<std::mutex> lock(CacheLock());
    m_printed.reset();
    m_captionValid = false;
    // A printed caption points into its cache entry, which it would keep alive: a copy of the
    // text stays instead.
    if (m_captionCache != nullptr)
        m_captionCache = std::make_shared<const String8>(*m_captionCache);
}
