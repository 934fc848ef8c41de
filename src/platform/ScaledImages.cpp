#include "platform/ScaledImages.h"

#include <cairo.h>

#include <new>
#include <utility>

#include "foundation/MainQueue.h"
#include "platform/DecodedPictures.h"
#include "platform/ImageDecoder.h"
#include "platform/LeastRecentlyDrawn.h"
#include "platform/WorkerPool.h"

namespace {

// The copy of image (its pixels at hand) at size; null when it cannot be made.
cairo_surface_t* ScaledPixels(const DecodedImage& image, PixelSize size) {
    cairo_surface_t* whole = SurfaceOfDecodedImage(image);
    if (whole == nullptr) return nullptr;
    if (size == PixelSize{image.width, image.height}) return whole;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
    if (cairo_surface_status(copy) == CAIRO_STATUS_SUCCESS) {
        cairo_t* cr = cairo_create(copy);
        cairo_scale(cr, double(size.width) / image.width, double(size.height) / image.height);
        cairo_set_source_surface(cr, whole, 0, 0);
        // The edges are the picture's own pixels, not faded into what lies outside it.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(copy);
    }
    cairo_surface_destroy(whole);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    return copy;
}

// The copy of picture at size, made on the calling thread (a picture kept undecoded is decoded
// first); null when it cannot be made. Memory that runs out is told as the picture not shown.
cairo_surface_t* ScaledCopy(const SharedImage& picture, PixelSize size) {
    if (size.width < 1 || size.height < 1) return nullptr;
    try {
        std::string why;
        const SharedImage pixels = DecodedPictureCache::Shared().Pixels(picture, why);
        if (pixels == nullptr) return nullptr;
        cairo_surface_t* copy = ScaledPixels(*pixels, size);
        // Its pixels are at hand and the size within cairo's: only memory can fail.
        if (copy == nullptr) DecodedPictureCache::Shared().NotShownOnce(picture, "not enough memory");
        return copy;
    } catch (const std::bad_alloc&) {
        DecodedPictureCache::Shared().NotShownOnce(picture, "not enough memory");
        return nullptr;
    }
}

size_t BytesOf(cairo_surface_t* surface) {
    return size_t(cairo_image_surface_get_stride(surface)) *
           size_t(cairo_image_surface_get_height(surface));
}

}  // namespace

cairo_surface_t* SurfaceOfDecodedImage(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < image.height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
        const uint8_t* in = image.rgba.data() + size_t(y) * size_t(image.width) * 4;
        for (int x = 0; x < image.width; ++x, in += 4) {
            const uint32_t a = in[3];
            const uint32_t r = in[0] * a / 255, g = in[1] * a / 255, b = in[2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

ScaledImageCache::ScaledImageCache() : m_self(std::make_shared<ScaledImageCache*>(this)) {}

ScaledImageCache::~ScaledImageCache() {
    m_self.reset();  // completions still to come find no cache
    m_workers.reset();
    for (auto& [key, kept] : m_kept) cairo_surface_destroy(kept.surface);
}

ScaledImageCache& ScaledImageCache::Shared() {
    // Never destroyed: workers may still scale while the program ends.
    static ScaledImageCache* shared = new ScaledImageCache;
    return *shared;
}

ScaledImageCache::Kept* ScaledImageCache::Find(const SharedImage& image, PixelSize size) {
    const auto it = m_kept.find(Key{image.get(), size});
    if (it == m_kept.end()) return nullptr;
    // Another picture at the address of one that went.
    if (it->second.image.lock() != image) {
        Drop(it);
        return nullptr;
    }
    it->second.drawn = ++m_clock;
    return &it->second;
}

cairo_surface_t* ScaledImageCache::ScaledNow(const SharedImage& image, PixelSize size) {
    if (image == nullptr) return nullptr;
    if (Kept* kept = Find(image, size)) return kept->surface;
    cairo_surface_t* made = ScaledCopy(image, size);
    if (made == nullptr) return nullptr;
    ++m_scaledAtOnce;
    return Keep(Key{image.get(), size}, image, made);
}

cairo_surface_t* ScaledImageCache::ScaledLater(const SharedImage& image, PixelSize size,
                                               std::function<void()> ready,
                                               cairo_surface_t*& standIn) {
    standIn = nullptr;
    if (image == nullptr || size.width < 1 || size.height < 1) return nullptr;
    if (Kept* kept = Find(image, size)) return kept->surface;
    Ask(image, size, std::move(ready));
    // The copy of this picture drawn last, at whatever size.
    const Kept* latest = nullptr;
    for (auto it = m_kept.lower_bound(Key{image.get(), PixelSize{}});
         it != m_kept.end() && it->first.image == image.get(); ++it) {
        if (it->second.image.lock() != image) continue;
        if (latest == nullptr || it->second.drawn > latest->drawn) latest = &it->second;
    }
    if (latest != nullptr) standIn = latest->surface;
    return nullptr;
}

void ScaledImageCache::Ask(const SharedImage& image, PixelSize size, std::function<void()> ready) {
    auto found = m_waiting.find(image.get());
    if (found != m_waiting.end() && found->second.image.lock() != image) {
        // A picture that went: its scaling is of no use to this one.
        m_waiting.erase(found);
        found = m_waiting.end();
    }
    if (found != m_waiting.end()) {
        Waiting& waiting = found->second;
        if (ready) waiting.ready.push_back(std::move(ready));
        if (waiting.size == size) return;
        // Not started: it goes; started: its copy is kept when made, as a stand-in.
        (void)m_workers->Cancel(waiting.job);
    }
    if (!m_workers) m_workers = std::make_unique<WorkerPool>(kWorkers);
    Waiting& waiting = m_waiting[image.get()];
    waiting.image = image;
    waiting.size = size;
    if (ready && found == m_waiting.end()) waiting.ready.push_back(std::move(ready));
    // The worker holds the picture only while it scales it, and the copy it makes until the
    // completion takes it.
    auto made = std::make_shared<cairo_surface_t*>(nullptr);
    std::weak_ptr<const DecodedImage> weak = image;
    waiting.job = m_workers->Submit(
        [weak, size, made](const std::atomic<bool>& cancelled) {
            if (cancelled.load()) return;
            if (const SharedImage picture = weak.lock()) *made = ScaledCopy(picture, size);
        },
        [self = std::weak_ptr<ScaledImageCache*>(m_self), key = image.get(), weak, size,
         made](const WorkerPool::Result&) {
            cairo_surface_t* copy = std::exchange(*made, nullptr);
            if (const auto cache = self.lock()) {
                (*cache)->Arrived(key, weak, size, copy);
            } else if (copy != nullptr) {
                cairo_surface_destroy(copy);
            }
        });
}

void ScaledImageCache::Arrived(const DecodedImage* key,
                               const std::weak_ptr<const DecodedImage>& image, PixelSize size,
                               cairo_surface_t* made) {
    std::vector<std::function<void()>> ready;
    const auto waiting = m_waiting.find(key);
    const SharedImage picture = image.lock();
    if (waiting != m_waiting.end() && waiting->second.size == size &&
        waiting->second.image.lock() == picture) {
        ready = std::move(waiting->second.ready);
        m_waiting.erase(waiting);
    }
    if (made == nullptr) return;
    if (picture == nullptr) {
        cairo_surface_destroy(made);
        return;
    }
    ++m_scaledByWorkers;
    // A copy some draw asked for: kept as drawn now.
    const auto old = m_kept.find(Key{key, size});
    if (old != m_kept.end()) Drop(old);
    ++m_clock;
    (void)Keep(Key{key, size}, picture, made);
    for (const std::function<void()>& run : ready) run();
}

cairo_surface_t* ScaledImageCache::Keep(const Key& key, const SharedImage& image,
                                        cairo_surface_t* surface) {
    Kept& kept = m_kept[key];
    kept.image = image;
    kept.surface = surface;
    kept.bytes = BytesOf(surface);
    kept.drawn = ++m_clock;
    m_keptBytes += kept.bytes;
    Trim(key);
    return surface;
}

void ScaledImageCache::Drop(std::map<Key, Kept>::iterator it) {
    m_keptBytes -= it->second.bytes;
    cairo_surface_destroy(it->second.surface);
    m_kept.erase(it);
}

void ScaledImageCache::Trim(const Key& newest) {
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        const auto next = std::next(it);
        if (it->second.image.expired()) Drop(it);
        it = next;
    }
    while (m_keptBytes > m_budget) {
        const auto oldest = LeastRecentlyDrawn(m_kept, newest);
        if (oldest == m_kept.end()) return;  // the newest alone
        Drop(oldest);
    }
}

void ScaledImageCache::SetBudget(size_t bytes) {
    m_budget = bytes;
    // Nothing is newer than every copy: all may go.
    Trim(Key{nullptr, PixelSize{-1, -1}});
}

void ScaledImageCache::FinishScaling() {
    if (!m_workers) return;
    while (!m_waiting.empty()) {
        m_workers->WaitUntilDone();
        (void)MainQueue::Drain();
        // Pictures gone before their scaling ended leave nothing to wait for.
        for (auto it = m_waiting.begin(); it != m_waiting.end();) {
            it = it->second.image.expired() ? m_waiting.erase(it) : std::next(it);
        }
    }
}

void ScaledImageCache::Clear() {
    while (!m_kept.empty()) Drop(m_kept.begin());
}
