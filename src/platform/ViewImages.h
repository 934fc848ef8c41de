// ViewImages: the pictures views draw by name (PNG files of the image folder), decoded once and
// kept for the rest of the process. A name that is missing or does not decode draws nothing and
// is reported once on stderr, unless the program draws that picture itself (ViewImageDrawer).
// Main thread.
#pragma once

#include <string>

#include "platform/ViewGeometry.h"

typedef struct _cairo_surface cairo_surface_t;
class ImageSurface;

// Pictures the program draws itself rather than reads, by name: installed once as the program
// starts (SetViewImageDrawer). The pictures are the drawer's; they stay valid while no other is
// asked for.
class ViewImageDrawer {
  public:
    virtual ~ViewImageDrawer() = default;
    // The picture of name at the size of its file, standing in when the file is missing; null
    // for a name the drawer does not draw.
    virtual ImageSurface* FileImage(const std::string& name) = 0;
    // The picture of name drawn on a square of side pixels (side rounded up, possibly not
    // finite), used in place of any file so that it stays sharp at the size it covers; null for
    // a name drawn only at its file's size or not at all.
    virtual ImageSurface* ImageCovering(const std::string& name, double side) = 0;
};
// Installs drawer (not owned; null: none). Set before any view draws.
void SetViewImageDrawer(ViewImageDrawer* drawer);
// The drawer installed; null when none.
ViewImageDrawer* CurrentViewImageDrawer();

// The folder names are looked up in: set by the host or a test; by default the "images" folder
// of the resource folder.
void SetViewImageFolder(const std::string& folder);
// The decoded image of name ("wood" or "wood.png"), owned by the cache; null when it cannot be
// had. Names with a '/' or starting with '.' are refused.
cairo_surface_t* ViewImageNamed(const std::string& name);
// The natural size of the image of name; zero when it cannot be had.
ViewSize ViewImageSize(const std::string& name);
// Names reported missing so far (each once).
int ViewImageMissingReports();
// Forgets every cached image (tests; the folder changed).
void ClearViewImages();
