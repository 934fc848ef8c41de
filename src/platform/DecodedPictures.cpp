#include "platform/DecodedPictures.h"

#include <new>
#include <utility>

#include "foundation/InputLimits.h"
#include "foundation/MainQueue.h"
#include "platform/LeastRecentlyDrawn.h"

namespace {

DecodedPictureCache::NotShown& Handler() {
    static DecodedPictureCache::NotShown handler;
    return handler;
}

// What the window says of a picture memory ran out for.
constexpr const char* kNoMemory = "not enough memory";

}  // namespace

DecodedPictureCache& DecodedPictureCache::Shared() {
    static DecodedPictureCache* shared = new DecodedPictureCache;
    return *shared;
}

void DecodedPictureCache::SetNotShownHandler(NotShown handler) {
    Handler() = std::move(handler);
}

DecodedPictureCache::Picture DecodedPictureCache::Pixels(const Picture& picture,
                                                         std::string& why) {
    if (picture == nullptr || !IsDrawableImage(*picture)) {
        why = "no picture";
        return nullptr;
    }
    if (picture->encoded == nullptr) return picture;
    Decoder decoder;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        decoder = m_decoder;
        const auto failed = m_failed.find(picture.get());
        if (failed != m_failed.end()) {
            if (failed->second.picture.lock() == picture) {
                why = failed->second.why;
                return nullptr;
            }
            m_failed.erase(failed);
        }
        const auto kept = m_kept.find(picture.get());
        if (kept != m_kept.end()) {
            if (kept->second.picture.lock() == picture) {
                kept->second.drawn = ++m_clock;
                return kept->second.pixels;
            }
            m_keptBytes -= kept->second.bytes;
            m_kept.erase(kept);
        }
    }
    // Decoded without the lock: other pictures are drawn meanwhile.
    Picture pixels;
    try {
        auto decoded = std::make_shared<DecodedImage>();
        const std::string_view bytes = picture->encoded->bytes;
        const uint64_t most = inputlimits::kMaxPicturePixels;
        if (decoder ? decoder(bytes, most, *decoded, why)
                    : TryDecodeImage(bytes, most, *decoded, why))
            pixels = std::move(decoded);
    } catch (const std::bad_alloc&) {
        why = kNoMemory;
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_decodings;
    if (pixels == nullptr) {
        const bool tell = Remember(picture, why);
        lock.unlock();
        if (tell) Tell(*picture, why);
        return nullptr;
    }
    Kept& kept = m_kept[picture.get()];
    if (kept.pixels != nullptr && kept.picture.lock() == picture) {
        // Another thread decoded it meanwhile: its copy stays.
        kept.drawn = ++m_clock;
        return kept.pixels;
    }
    m_keptBytes -= kept.bytes;
    kept.picture = picture;
    kept.pixels = pixels;
    kept.bytes = pixels->rgba.size();
    kept.drawn = ++m_clock;
    m_keptBytes += kept.bytes;
    Trim(picture.get());
    return pixels;
}

void DecodedPictureCache::NotShownOnce(const Picture& picture, const std::string& why) {
    if (picture == nullptr) return;
    bool told = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        told = Remember(picture, why);
    }
    if (told) Tell(*picture, why);
}

bool DecodedPictureCache::Remember(const Picture& picture, const std::string& why) {
    Failed& failed = m_failed[picture.get()];
    if (!failed.why.empty() && failed.picture.lock() == picture) return false;
    failed.picture = picture;
    failed.why = why;
    return true;
}

void DecodedPictureCache::Tell(const DecodedImage& picture, const std::string& why) {
    std::string name = picture.encoded != nullptr ? picture.encoded->name : std::string();
    MainQueue::Post([name = std::move(name), why] {
        if (Handler()) Handler()(name, why);
    });
}

void DecodedPictureCache::Trim(const DecodedImage* newest) {
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->second.picture.expired()) {
            m_keptBytes -= it->second.bytes;
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
    while (m_keptBytes > m_budget) {
        const auto oldest = LeastRecentlyDrawn(m_kept, newest);
        if (oldest == m_kept.end()) return;  // the newest alone
        m_keptBytes -= oldest->second.bytes;
        m_kept.erase(oldest);
    }
}

void DecodedPictureCache::SetDecoder(Decoder decoder) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_decoder = std::move(decoder);
}

void DecodedPictureCache::SetBudget(size_t bytes) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_budget = bytes;
    Trim(nullptr);
}

size_t DecodedPictureCache::KeptBytes() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_keptBytes;
}

size_t DecodedPictureCache::KeptCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_kept.size();
}

int DecodedPictureCache::Decodings() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_decodings;
}

void DecodedPictureCache::Clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_kept.clear();
    m_failed.clear();
    m_keptBytes = 0;
}
