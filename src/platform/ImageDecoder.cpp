#include "platform/ImageDecoder.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

uint32_t BigEndian16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }

ImageHeader PngHeader(const unsigned char* p, size_t n) {
    ImageHeader header;
    header.format = ImageFormat::kPng;
    // Signature (8), then the first chunk, which must be IHDR: length (4), type (4), width, height.
    if (n >= 24 && std::memcmp(p + 12, "IHDR", 4) == 0) {
        header.width = BigEndian32(p + 16);
        header.height = BigEndian32(p + 20);
    }
    return header;
}

ImageHeader JpegHeader(const unsigned char* p, size_t n) {
    ImageHeader header;
    header.format = ImageFormat::kJpeg;
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xFF) return header;
        const unsigned char marker = p[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            i += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return header;  // end of image or scan before a frame
        const uint32_t length = BigEndian16(p + i + 2);
        if (length < 2) return header;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            if (i + 9 > n) return header;
            header.height = BigEndian16(p + i + 5);
            header.width = BigEndian16(p + i + 7);
            return header;
        }
        i += 2 + length;
    }
    return header;
}

// The logical screen of a GIF: width and height, little-endian, after the six-byte signature.
ImageHeader GifHeader(const unsigned char* p, size_t n) {
    ImageHeader header;
    header.format = ImageFormat::kGif;
    if (n >= 10) {
        header.width = uint32_t{p[6]} | (uint32_t{p[7]} << 8);
        header.height = uint32_t{p[8]} | (uint32_t{p[9]} << 8);
    }
    return header;
}

// The name of the gdk-pixbuf loader of a known format.
const char* LoaderName(ImageFormat format) {
    switch (format) {
        case ImageFormat::kPng: return "png";
        case ImageFormat::kJpeg: return "jpeg";
        case ImageFormat::kGif: return "gif";
        case ImageFormat::kUnknown: break;
    }
    return nullptr;
}

struct SizeGuard {
    uint64_t maxPixels;
    bool tooLarge = false;
};

void OnSizePrepared(GdkPixbufLoader*, gint width, gint height, gpointer data) {
    auto* guard = static_cast<SizeGuard*>(data);
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > guard->maxPixels) {
        guard->tooLarge = true;
    }
}

}  // namespace

ImageHeader ReadImageHeader(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (n >= 8 && std::memcmp(p, kPngSignature, 8) == 0) return PngHeader(p, n);
    if (n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF) return JpegHeader(p, n);
    if (n >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return GifHeader(p, n);
    return ImageHeader{};
}

bool IsDrawableImage(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    const size_t pixels = size_t(image.width) * size_t(image.height);
    return image.rgba.size() == pixels * 4 || (image.rgba.empty() && image.encoded != nullptr);
}

bool TryImageHeader(std::string_view bytes, uint64_t maxPixels, ImageHeader& header,
                    std::string& error) {
    header = ReadImageHeader(bytes);
    if (header.format == ImageFormat::kUnknown) {
        error = "not a PNG, JPEG or GIF image";
        return false;
    }
    if (header.width == 0 || header.height == 0) {
        error = "no image size in the header";
        return false;
    }
    if (uint64_t{header.width} * header.height > maxPixels) {
        error = "image of " + std::to_string(header.width) + " x " +
                std::to_string(header.height) + " pixels is too large";
        return false;
    }
    return true;
}

bool TryDecodeImage(std::string_view bytes, uint64_t maxPixels, DecodedImage& out,
                    std::string& error) {
    ImageHeader header;
    if (!TryImageHeader(bytes, maxPixels, header, error)) return false;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(LoaderName(header.format), nullptr);
    if (loader == nullptr) {
        error = "no image loader";
        return false;
    }
    // A second guard in case the decoder finds another size than the header we read.
    SizeGuard guard{maxPixels};
    g_signal_connect(loader, "size-prepared", G_CALLBACK(OnSizePrepared), &guard);
    GError* gerror = nullptr;
    bool ok = gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes.data()),
                                      bytes.size(), &gerror) != FALSE;
    if (gerror != nullptr) g_clear_error(&gerror);
    ok = (gdk_pixbuf_loader_close(loader, &gerror) != FALSE) && ok;
    if (gerror != nullptr) g_clear_error(&gerror);
    GdkPixbuf* pixbuf = ok && !guard.tooLarge ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf == nullptr) {
        g_object_unref(loader);
        error = guard.tooLarge ? "image too large" : "the image does not decode";
        return false;
    }
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        gdk_pixbuf_get_bits_per_sample(pixbuf) != 8) {
        g_object_unref(loader);
        error = "unsupported pixel layout";
        return false;
    }
    DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const guchar* row = pixels + static_cast<size_t>(y) * stride;
        uint8_t* target = image.rgba.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            target[x * 4 + 0] = row[x * channels + 0];
            target[x * 4 + 1] = row[x * channels + 1];
            target[x * 4 + 2] = row[x * channels + 2];
            target[x * 4 + 3] = channels == 4 ? row[x * channels + 3] : 255;
        }
    }
    g_object_unref(loader);
    out = std::move(image);
    return true;
}
