// ImageDecoder: PNG, JPEG and GIF bytes decoded into RGBA pixels with gdk-pixbuf, after the
// size the image declares in its header has been checked against a pixel limit. An image
// declaring more pixels than the limit is refused before anything is allocated for its pixels.
//
// A picture may also be kept undecoded (a package's pictures): its header judged, its bytes kept
// and its pixels decoded when it is drawn (DecodedPictures.h), so that a book holds any number of
// large pictures while only those drawn lately take their pixels' memory.
//
// Known limit: only PNG, JPEG and GIF are accepted (the formats whose header we read
// ourselves); other formats are refused. A GIF gives its first frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The bytes of a picture file kept to be decoded when it is drawn.
struct EncodedImage {
    std::string name;   // the picture's file name, as messages name it
    std::string bytes;  // the file's bytes; its header was judged by TryImageHeader
};

struct DecodedImage {
    int width = 0;              // pixels, > 0
    int height = 0;             // pixels, > 0
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom, not premultiplied;
                                // empty while encoded holds the bytes to decode them from
    std::shared_ptr<const EncodedImage> encoded;  // set: width and height are the header's, the
                                                  // pixels are decoded on demand; null otherwise
};

// Whether image has pixels to draw: its own, or bytes to decode them from.
bool IsDrawableImage(const DecodedImage& image);

enum class ImageFormat { kUnknown, kPng, kJpeg, kGif };

struct ImageHeader {
    ImageFormat format = ImageFormat::kUnknown;
    uint32_t width = 0;   // as declared; 0 when the header was not found
    uint32_t height = 0;  // as declared; 0 when the header was not found
};

// The format and declared size of an image from its first bytes; kUnknown when the bytes are
// not PNG, JPEG or GIF or the size is not found within them.
ImageHeader ReadImageHeader(std::string_view bytes);

// The header of bytes when it can be decoded within maxPixels: a known format and a declared
// size that is not zero and has at most maxPixels pixels. False with error otherwise (the texts
// TryDecodeImage gives for them). Nothing is decoded.
[[nodiscard]] bool TryImageHeader(std::string_view bytes, uint64_t maxPixels, ImageHeader& header,
                                  std::string& error);

// Decodes bytes into out. False, out unchanged, when the format is unknown, the declared size is
// zero or has more than maxPixels pixels, or the bytes do not decode; error says which.
[[nodiscard]] bool TryDecodeImage(std::string_view bytes, uint64_t maxPixels, DecodedImage& out,
                                  std::string& error);
