// PangoFonts: the fonts the book layout measures text with, the same on every machine. A
// fontconfig configuration of our own holds only the DejaVu files: the six of the core package
// (sans, serif and mono, regular and bold) and the six italic and bold italic faces of the
// extra package when installed (without them italics are the upright faces slanted, and
// measure as upright text does). Names such as Georgia fall back to DejaVu Serif and
// Helvetica or Verdana to DejaVu Sans, and no other font installed on the machine changes a
// result, except a face the reader chose (UseFamily). Metrics are unhinted and glyph
// positions unrounded, at 72 points per inch.
//
// Pango objects are not shared between threads: each thread gets its own font map and context
// on first use, freed when the thread ends; the fontconfig configuration is made once.
#pragma once

#include <string>

typedef struct _PangoContext PangoContext;

namespace pangofonts {

// The folder holding the DejaVu font files.
constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";
// The Japanese face of kanji board coordinates (optional).
constexpr const char* kJapaneseFace = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// This thread's context; null when the DejaVu files are missing (Available() false).
PangoContext* ThreadContext();
// Adds the system's files of family to the configuration when the core files do not hold it
// (a face the reader chose in the font panel), so that text in that family shows in it; a
// family the system does not have keeps falling back as above. Any thread; call before
// measuring text in the family.
void UseFamily(const std::string& family);
// Whether the six DejaVu core files can be read.
bool Available();
// Whether the six italic and bold italic DejaVu files can be read.
bool HasItalicFaces();
// "pango 1.50.12, DejaVu 2.37": what text measurements depend on (the DejaVu version from the
// serif font's own version field; " (italics slanted)" after it without the italic faces).
std::string Versions();

}  // namespace pangofonts
