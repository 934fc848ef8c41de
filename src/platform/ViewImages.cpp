#include "platform/ViewImages.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/String8.h"
#include "foundation/VisibleText.h"
#include "platform/ImageDecoder.h"
#include "platform/ImageSurface.h"
#include "platform/PosixFiles.h"
#include "platform/ScaledImages.h"

namespace {

struct SurfaceRelease {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ImageCache {
    std::string folder;                      // empty: the resource folder's "images"
    std::map<std::string, Surface> images;   // decoded, by name as asked
    std::set<std::string> missing;           // reported once each
};

ViewImageDrawer* gDrawer = nullptr;  // installed as the program starts

ImageCache& Cache() {
    static ImageCache cache;
    return cache;
}

std::string ImageFolder() {
    if (!Cache().folder.empty()) return Cache().folder;
    if (gFileHooks == nullptr) return "images";
    return std::string(gFileHooks->GetResourceFolder().Text()) + "/images";
}

Surface Load(const std::string& name, std::string& error) {
    if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos ||
        name.find('\0') != std::string::npos) {
        error = "not an image name";
        return nullptr;
    }
    std::string path = ImageFolder() + "/" + name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) path += ".png";
    std::string bytes;
    if (!ReadFileUpTo(path, static_cast<size_t>(inputlimits::kMaxImageBytes), bytes)) {
        error = "missing, unreadable or too large in " + ImageFolder();
        return nullptr;
    }
    DecodedImage image;
    if (!TryDecodeImage(bytes, inputlimits::kMaxImagePixels, image, error)) return nullptr;
    Surface surface(SurfaceOfDecodedImage(image));
    if (!surface) error = "out of memory";
    return surface;
}

}  // namespace

void SetViewImageDrawer(ViewImageDrawer* drawer) { gDrawer = drawer; }

ViewImageDrawer* CurrentViewImageDrawer() { return gDrawer; }

void SetViewImageFolder(const std::string& folder) {
    Cache().folder = folder;
    ClearViewImages();
}

cairo_surface_t* ViewImageNamed(const std::string& name) {
    ImageCache& cache = Cache();
    auto found = cache.images.find(name);
    if (found != cache.images.end()) return found->second.get();
    if (cache.missing.count(name) > 0) return nullptr;
    std::string error;
    Surface surface = Load(name, error);
    if (!surface && gDrawer != nullptr) {
        // The program's own pictures stand in for missing files.
        if (ImageSurface* drawn = gDrawer->FileImage(name))
            surface.reset(cairo_surface_reference(drawn->surface()));
    }
    if (!surface) {
        cache.missing.insert(name);
        String8 shown;
        AppendVisibleText(name.data(), static_cast<int64_t>(name.size()), 200, shown);
        std::fprintf(stderr, "folians: image \"%s\" not drawn: %s\n", shown.Text(),
                     error.c_str());
        return nullptr;
    }
    return cache.images.emplace(name, std::move(surface)).first->second.get();
}

ViewSize ViewImageSize(const std::string& name) {
    cairo_surface_t* image = ViewImageNamed(name);
    if (!image) return ViewSize{0, 0};
    return ViewSize{static_cast<double>(cairo_image_surface_get_width(image)),
                    static_cast<double>(cairo_image_surface_get_height(image))};
}

int ViewImageMissingReports() {
    return static_cast<int>(Cache().missing.size());
}

void ClearViewImages() {
    Cache().images.clear();
    Cache().missing.clear();
}
