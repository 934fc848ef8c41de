// DecodedPictures: the pixels of pictures kept undecoded (a package's pictures, DecodedImage with
// its encoded bytes), decoded when they are drawn and kept within a byte budget: the least
// recently drawn go first and are decoded again when they are drawn again. A book may so hold
// any number of large pictures; only those drawn lately take the memory of their pixels.
//
// Each picture keeps the limits it was judged by: its header's pixels at most
// inputlimits::kMaxPicturePixels, and the decoder holds to that whatever the data says.
//
// A picture that cannot be shown (its data does not decode, memory ran out while decoding or
// scaling it) is told once to the handler set by SetNotShownHandler, on the main thread, with its
// name and why; the failure is remembered, so a picture that fails is not decoded at every draw.
//
// Known limit: a decoded picture larger than the whole budget is still kept, alone; two threads
// asking for the same picture at once may both decode it (the first copy is kept).
// Any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/ImageDecoder.h"

class DecodedPictureCache {
  public:
    using Picture = std::shared_ptr<const DecodedImage>;
    // Told on the main thread: the picture's name and why it is not shown.
    using NotShown = std::function<void(const std::string& name, const std::string& why)>;

    // Four pictures of 3000 x 3000, or two of 4000 x 4000.
    static constexpr size_t kBudgetBytes = size_t{160} << 20;

    DecodedPictureCache() = default;
    DecodedPictureCache(const DecodedPictureCache&) = delete;
    DecodedPictureCache& operator=(const DecodedPictureCache&) = delete;

    // The cache the canvases draw from (made on first use, never destroyed: workers may decode
    // while the program ends).
    static DecodedPictureCache& Shared();
    // Sets the handler of pictures not shown, for the rest of the process (empty: none). Main
    // thread, before pictures are drawn.
    static void SetNotShownHandler(NotShown handler);

    // The pixels of picture: picture itself when it holds them; else its decoded copy, kept or
    // decoded now on the calling thread. Null, with why, when it has none, does not decode or
    // memory runs out (then it is told as not shown, once).
    Picture Pixels(const Picture& picture, std::string& why);
    // Tells picture as not shown, with why, unless it was told before: a worker that could
    // not scale it.
    void NotShownOnce(const Picture& picture, const std::string& why);

    // How bytes are decoded: TryDecodeImage unless set (tests set one that fails or throws).
    using Decoder = std::function<bool(std::string_view bytes, uint64_t maxPixels,
                                       DecodedImage& out, std::string& error)>;
    void SetDecoder(Decoder decoder);

    // Bytes decoded pictures may take in all (at first kBudgetBytes); those over it go at once.
    void SetBudget(size_t bytes);
    // Bytes and number of the decoded pictures kept now.
    size_t KeptBytes() const;
    size_t KeptCount() const;
    // Pictures decoded since the cache was made (each decoding counts, also one done again).
    int Decodings() const;
    // Drops every decoded picture and every failure remembered.
    void Clear();

  private:
    struct Kept {
        std::weak_ptr<const DecodedImage> picture;  // expired: the picture went, the copy is stale
        Picture pixels;                             // its decoded copy
        size_t bytes = 0;                           // of pixels' rgba
        uint64_t drawn = 0;                         // m_clock when last asked for
    };
    struct Failed {
        std::weak_ptr<const DecodedImage> picture;  // expired: a picture at the same address
        std::string why;                            // as told
    };

    // With m_mutex held: drops stale copies and the least recently drawn over the budget, the
    // copy of newest (null: none) last of all.
    void Trim(const DecodedImage* newest);
    // With m_mutex held: remembers the failure of picture; true when it is new (to be told).
    bool Remember(const Picture& picture, const std::string& why);
    // Posts the handler's call for picture to the main thread.
    static void Tell(const DecodedImage& picture, const std::string& why);

    mutable std::mutex m_mutex;                    // guards every field below
    std::map<const DecodedImage*, Kept> m_kept;    // decoded copies by picture
    std::map<const DecodedImage*, Failed> m_failed;  // pictures told as not shown
    size_t m_keptBytes = 0;                        // sum of m_kept's bytes
    size_t m_budget = kBudgetBytes;                // see SetBudget
    uint64_t m_clock = 0;                          // counts the pictures asked for
    int m_decodings = 0;                           // see Decodings
    Decoder m_decoder;                             // empty: TryDecodeImage
};
