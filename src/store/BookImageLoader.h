// BookImageLoader: the images of the store and of the books, from the local cache (the
// application data folder), the bundled resources or the book server; and images from web
// addresses that books name. Class operations only; the state is process-wide and any thread
// may call.
//
// Contract:
// - A book image is fetched and stored only when the catalogue lists its name with a checksum,
//   and stored only when the downloaded bytes have that checksum. A name that is not a safe
//   file name (IsSafeFileName) is never read, fetched or written.
// - Web images (http or https) are cached under the SHA-1 text of their URL, without a
//   checksum; they are stored only when they decode.
// - Downloads are capped at 16 MB; images declaring more than 50 megapixels are refused before
//   decoding.
// - One download per name at a time: a request for a name whose download runs joins it, and
//   every handler of a download is called once when it ends, on the network thread, with the
//   image or with null. A request that starts no download (unsafe name, no catalogue entry, a
//   name that failed its checksum since the last reset) calls its handler with null at once,
//   on the calling thread.
// - Only a checksum failure marks a name as failed; a transport error or a status other than
//   200 leaves it free to be asked again.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ImageDecoder.h"

using BookImage = std::shared_ptr<const DecodedImage>;
using ImageHandler = std::function<void(BookImage)>;

class BookImageLoader {
  public:
    // Names of at least 8 characters: "kv", four decimal digits, then "_".
    static bool IsBookImage(std::string_view name);
    // Whether a download of the name runs.
    static bool HasRequestForImage(const std::string& name);
    // Whether the name failed its checksum since the last reset.
    static bool HasFailedRequestForImage(const std::string& name);
    // Empties the failed list (each synchronisation run starts with it).
    static void ResetFailedImages();

    // The image of the name's cache file, or null when there is none or it does not decode.
    // When isNewest is given and the file exists, it receives whether the file's checksum
    // equals the catalogue's (true when the catalogue has no checksum for the name).
    static BookImage LoadLocalImage(const std::string& name, bool* isNewest);
    // The image of the bundled resource of the name, or null.
    static BookImage LoadBundleImage(const std::string& name);
    // Writes bytes to the cache file of the name atomically when the catalogue's checksum of the
    // name equals theirs; false (nothing written) otherwise, also without a catalogue entry.
    static bool SaveImageIfMatchesChecksum(std::string_view bytes, const std::string& name);

    // Fetches a book image from the server ("thumbs/" for names holding "_tn.jpg", else
    // "images/"); see the contract for the handler.
    static void DownloadImage(const std::string& name, ImageHandler handler);
    // The image of a name at once when at hand (cache, else bundle); starts a download when it
    // is missing or the cached copy is not the newest. A missing cover answers its thumbnail
    // (which may start its own download) while the cover downloads.
    static BookImage GetBookImage(const std::string& name, const ImageHandler& handler);
    // The cached image of a web address at once; else null and a download whose handler gets
    // the image. Only https addresses are fetched: any other gets null, with no request.
    static BookImage GetWebImage(const std::string& url, const ImageHandler& handler);
    // The cache file name of a web address: the SHA-1 text of the URL.
    static std::string WebImageCacheName(const std::string& url);
    // Hands the books the store's places of its pictures (SetStorePictures): the cache files
    // GetBookImage reads, a cover's thumbnail, and whether a missing one would be fetched.
    static void OfferPlacesToBooks();

  private:
    // Starts or joins the download of url cached as name; book images are checked against
    // the catalogue, web images only decoded.
    static void Fetch(const std::string& url, const std::string& name, bool webImage, ImageHandler handler);
    static void Finish(const std::string& name, BookImage image, bool markFailed);
};
