// ScaledImages: decoded pictures scaled to the pixels they cover where they are drawn. A copy is
// made once per picture and pixel size and kept for the draws that follow, so a window showing
// large pictures redraws at the cost of a copy of what it shows. The copies kept stay within a
// byte budget (the least recently drawn go first) and go with their picture.
//
// A window's drawing must not wait for a scaling, which for a picture some thousand pixels a
// side takes a good part of a second: ScaledLater hands a size not kept to a worker, and the
// drawing goes on with the picture at another size (or without it); the worker owns the copy it
// makes until its completion hands it to the cache on the main thread, which then asks for the
// redraw. One scaling of a picture waits at a time: a newer size replaces one not started yet
// (a window being resized asks for many).
//
// A picture kept undecoded (a package's) is decoded first, through DecodedPictures, on the
// worker that scales it; memory that runs out there is told as the picture not shown.
//
// Known limits: a copy larger than the whole budget is still kept, alone; the pictures of
// windows drawn together whose copies need more than the budget in all push each other out and
// are scaled again at every draw (the budget holds a dozen full screens).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;
struct DecodedImage;
class WorkerPool;

// A decoded picture, shared by whoever shows it.
using SharedImage = std::shared_ptr<const DecodedImage>;

// Cairo's premultiplied native-endian ARGB of image at its own size (the caller owns it); null
// for an empty or damaged image or when memory runs out.
cairo_surface_t* SurfaceOfDecodedImage(const DecodedImage& image);

// A size in pixels of the final target.
struct PixelSize {
    int width = 0;   // > 0 for a size that can be made
    int height = 0;  // > 0 for a size that can be made
    bool operator==(const PixelSize&) const = default;
    auto operator<=>(const PixelSize&) const = default;
};

class ScaledImageCache {
  public:
    static constexpr size_t kBudgetBytes = size_t{96} << 20;
    // Workers that scale: each holds a picture's pixels at their own size while it scales.
    static constexpr int kWorkers = 2;

    ScaledImageCache();
    ~ScaledImageCache();
    ScaledImageCache(const ScaledImageCache&) = delete;
    ScaledImageCache& operator=(const ScaledImageCache&) = delete;

    // The cache the canvases draw from (made on first use, never destroyed).
    static ScaledImageCache& Shared();

    // The copy of image scaled to size, made now when it is not kept; null when it cannot be
    // made (an empty or damaged image, a size below 1, no memory). Valid until the next call.
    cairo_surface_t* ScaledNow(const SharedImage& image, PixelSize size);
    // The copy of image at size when kept; else null, and a worker is asked to make it: ready
    // then runs on the main thread once it is kept (not when the picture went meanwhile or the
    // copy could not be made). standIn is set to the copy of the picture last drawn at another
    // size, null when none is kept. Valid until the next call.
    cairo_surface_t* ScaledLater(const SharedImage& image, PixelSize size,
                                 std::function<void()> ready, cairo_surface_t*& standIn);

    // Bytes the copies may take in all (at first kBudgetBytes); copies over it go at once.
    void SetBudget(size_t bytes);
    // Bytes and number of the copies kept now.
    size_t KeptBytes() const { return m_keptBytes; }
    size_t KeptCount() const { return m_kept.size(); }
    // Copies made since the cache was made: at once (ScaledNow) and by the workers.
    int ScaledAtOnce() const { return m_scaledAtOnce; }
    int ScaledByWorkers() const { return m_scaledByWorkers; }
    // Waits until the workers have made every copy asked for, and hands them over (the main
    // queue is run until they are): tests, and a window drawn to a file.
    void FinishScaling();
    // Drops every copy kept; scalings asked for still arrive.
    void Clear();

  private:
    struct Key {
        const DecodedImage* image;  // identity of the picture while it lives
        PixelSize size;
        auto operator<=>(const Key&) const = default;
    };
    struct Kept {
        std::weak_ptr<const DecodedImage> image;  // expired: the picture went, the copy is stale
        cairo_surface_t* surface = nullptr;       // owned
        size_t bytes = 0;                         // of the surface's pixels
        uint64_t drawn = 0;                       // m_clock when last asked for
    };
    struct Waiting {
        std::weak_ptr<const DecodedImage> image;  // the picture being scaled
        PixelSize size;                           // the size asked for last
        uint64_t job = 0;                         // the worker's operation making it
        std::vector<std::function<void()>> ready; // to run once it is kept
    };

    // The kept copy of key when its picture is image; stale copies are dropped.
    Kept* Find(const SharedImage& image, PixelSize size);
    // Keeps surface (owned from here) as the copy of key, then drops the least recently drawn
    // copies over the budget and those whose picture went.
    cairo_surface_t* Keep(const Key& key, const SharedImage& image, cairo_surface_t* surface);
    void Drop(std::map<Key, Kept>::iterator it);
    void Trim(const Key& newest);
    // Asks a worker for the copy of image at size, replacing a scaling of it not started yet.
    void Ask(const SharedImage& image, PixelSize size, std::function<void()> ready);
    // On the main thread once a worker's scaling ended: made (null when none) is kept.
    void Arrived(const DecodedImage* key, const std::weak_ptr<const DecodedImage>& image,
                 PixelSize size, cairo_surface_t* made);

    std::map<Key, Kept> m_kept;                         // copies by picture and size
    std::map<const DecodedImage*, Waiting> m_waiting;   // one scaling asked per picture
    size_t m_keptBytes = 0;                             // sum of m_kept's bytes
    size_t m_budget = kBudgetBytes;                     // see SetBudget
    uint64_t m_clock = 0;                               // counts the copies asked for
    int m_scaledAtOnce = 0;                             // see ScaledAtOnce
    int m_scaledByWorkers = 0;                          // see ScaledByWorkers
    std::unique_ptr<WorkerPool> m_workers;              // made on the first ScaledLater
    std::shared_ptr<ScaledImageCache*> m_self;          // weakly held by the completions
};
