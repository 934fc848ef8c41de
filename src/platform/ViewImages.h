// ViewImages: the pictures views draw by name (PNG files of the image folder), decoded once and
// kept for the rest of the process. A name that is missing or does not decode draws nothing and
// is reported once on stderr. Main thread.
#pragma once

#include <string>

#include "platform/ViewGeometry.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
struct DecodedImage;

// The folder names are looked up in: set by the host or a test; by default the "images" folder
// of the resource folder.
void SetViewImageFolder(const std::string& folder);
// The decoded image of name ("stone" or "stone.png"), owned by the cache; null when it cannot be
// had. Names with a '/' or starting with '.' are refused.
cairo_surface_t* ViewImageNamed(const std::string& name);
// The natural size of the image of name; zero when it cannot be had.
ViewSize ViewImageSize(const std::string& name);
// Names reported missing so far (each once).
int ViewImageMissingReports();
// Forgets every cached image (tests; the folder changed).
void ClearViewImages();
// Draws a decoded image scaled into the rectangle (nothing for an empty or damaged image).
void DrawDecodedImage(cairo_t* cr, const DecodedImage& image, double x, double y, double width,
                      double height);
