// PangoFonts: a private fontconfig configuration with the DejaVu core files and one pango
// font map and context per thread.
#include "platform/PangoFonts.h"

#include <fontconfig/fontconfig.h>
// fcfreetype.h needs fontconfig.h first.
#include <fontconfig/fcfreetype.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>
#include <unistd.h>

namespace pangofonts {
namespace {

const char* const kCoreFiles[] = {
    "DejaVuSans.ttf",      "DejaVuSans-Bold.ttf",      "DejaVuSerif.ttf",
    "DejaVuSerif-Bold.ttf", "DejaVuSansMono.ttf",      "DejaVuSansMono-Bold.ttf",
};

// The italic and bold italic faces of the three families (fonts-dejavu-extra), added when
// installed; without them italic text is slanted from the upright face (kConfig).
const char* const kItalicFiles[] = {
    "DejaVuSans-Oblique.ttf",     "DejaVuSans-BoldOblique.ttf",     "DejaVuSerif-Italic.ttf",
    "DejaVuSerif-BoldItalic.ttf", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf",
};

// Generic and sans names go to DejaVu Sans or Mono; every other name ends with DejaVu Serif.
// Italic asked of a family without an italic face gets the upright face slanted (fontconfig's
// default configuration does this, which a configuration of our own does not load).
const char* const kConfig = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <alias binding="same"><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Helvetica</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Verdana</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>GillSans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>Gill Sans</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias binding="same"><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <alias binding="same"><family>Courier</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="pattern">
    <edit name="family" mode="append_last" binding="weak"><string>DejaVu Serif</string></edit>
  </match>
  <match target="font">
    <test name="slant" compare="eq"><const>roman</const></test>
    <test target="pattern" name="slant" compare="not_eq"><const>roman</const></test>
    <edit name="matrix" mode="assign">
      <times><name>matrix</name><matrix><double>1</double><double>0.2</double><double>0</double><double>1</double></matrix></times>
    </edit>
    <edit name="slant" mode="assign"><const>oblique</const></edit>
  </match>
</fontconfig>
)";

std::string CorePath(const char* file) { return std::string(kDejaVuFolder) + "/" + file; }

// A configuration with the core files, the Japanese face when installed and the extra files;
// null when it cannot be made.
FcConfig* MakeConfig(const std::vector<std::string>& extraFiles) {
    if (!Available()) return nullptr;
    FcConfig* made = FcConfigCreate();
    if (!made) return made;
    if (!FcConfigParseAndLoadFromMemory(made, reinterpret_cast<const FcChar8*>(kConfig), FcTrue)) {
        FcConfigDestroy(made);
        return nullptr;
    }
    for (const char* file : kCoreFiles) {
        const std::string path = CorePath(file);
        FcConfigAppFontAddFile(made, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    for (const char* file : kItalicFiles) {
        const std::string path = CorePath(file);
        if (access(path.c_str(), R_OK) == 0)
            FcConfigAppFontAddFile(made, reinterpret_cast<const FcChar8*>(path.c_str()));
    }
    // Kanji coordinates of the board come from the Japanese face when it is installed;
    // DejaVu has no kanji.
    if (access(kJapaneseFace, R_OK) == 0) {
        FcConfigAppFontAddFile(made, reinterpret_cast<const FcChar8*>(kJapaneseFace));
    }
    for (const std::string& file : extraFiles)
        FcConfigAppFontAddFile(made, reinterpret_cast<const FcChar8*>(file.c_str()));
    return made;
}

// The faces chosen beyond the core files. A configuration, once made, is never changed or
// freed: fontconfig answers queries on one configuration from several threads, and a thread
// may still use the one before.
struct Faces {
    std::mutex mutex;
    std::set<std::string> asked;           // families looked up already, found or not
    std::vector<std::string> extraFiles;   // their files among the system's fonts
    std::vector<FcConfig*> made;           // every configuration made, kept to the end
    std::atomic<FcConfig*> config{nullptr};
    std::atomic<int> generation{0};        // grows with each new configuration
};

Faces& TheFaces() {
    static Faces* const faces = [] {
        auto* made = new Faces;
        FcConfig* first = MakeConfig({});
        if (first != nullptr) made->made.push_back(first);
        made->config.store(first);
        return made;
    }();
    return *faces;
}

// The system's files of family (exactly that family, no substitute), from fontconfig's own
// configuration of the system's fonts.
std::vector<std::string> SystemFilesOf(const std::string& family) {
    std::vector<std::string> files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (pattern && objects) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                    files.emplace_back(reinterpret_cast<const char*>(file));
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return files;
}

struct ThreadFonts {
    ThreadFonts() {
        generation = TheFaces().generation.load();
        FcConfig* config = TheFaces().config.load();
        if (!config) return;
        map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        if (!map) return;
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 72.0);
        context = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_cairo_context_set_resolution(context, 72.0);
        pango_context_set_round_glyph_positions(context, FALSE);
    }
    ~ThreadFonts() {
        if (context) g_object_unref(context);
        if (map) g_object_unref(map);
    }
    ThreadFonts(const ThreadFonts&) = delete;
    ThreadFonts& operator=(const ThreadFonts&) = delete;

    PangoFontMap* map = nullptr;       // this thread's font map
    PangoContext* context = nullptr;   // this thread's context on the map
    int generation = 0;                // of the configuration the map uses
};

}  // namespace

PangoContext* ThreadContext() {
    thread_local ThreadFonts fonts;
    const int generation = TheFaces().generation.load();
    if (fonts.map != nullptr && fonts.generation != generation) {
        // A face was added since: the map takes the new configuration (and drops its caches).
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fonts.map), TheFaces().config.load());
        fonts.generation = generation;
    }
    return fonts.context;
}

void UseFamily(const std::string& family) {
    if (family.empty()) return;
    Faces& faces = TheFaces();
    std::lock_guard<std::mutex> lock(faces.mutex);
    if (!faces.asked.insert(family).second) return;
    bool added = false;
    for (std::string& file : SystemFilesOf(family)) {
        // The core files and the Japanese face are there already.
        if (file.rfind(std::string(kDejaVuFolder) + "/", 0) == 0 || file == kJapaneseFace) continue;
        if (std::find(faces.extraFiles.begin(), faces.extraFiles.end(), file) != faces.extraFiles.end()) continue;
        faces.extraFiles.push_back(std::move(file));
        added = true;
    }
    if (!added) return;
    FcConfig* made = MakeConfig(faces.extraFiles);
    if (made == nullptr) return;
    faces.made.push_back(made);  // the one before stays too: a thread may still read it
    faces.config.store(made);
    faces.generation.fetch_add(1);
}

bool HasItalicFaces() {
    for (const char* file : kItalicFiles) {
        if (access(CorePath(file).c_str(), R_OK) != 0) return false;
    }
    return true;
}

bool Available() {
    for (const char* file : kCoreFiles) {
        if (access(CorePath(file).c_str(), R_OK) != 0) return false;
    }
    return true;
}

std::string Versions() {
    std::string out = "pango " + std::string(pango_version_string());
    FcPattern* pattern = FcFreeTypeQuery(
        reinterpret_cast<const FcChar8*>(CorePath("DejaVuSerif.ttf").c_str()), 0, nullptr,
        nullptr);
    int version = 0;
    if (pattern && FcPatternGetInteger(pattern, FC_FONTVERSION, 0, &version) == FcResultMatch) {
        // The version field is 16.16 fixed point: 2.37 is 0x25738 (2 + 0.37 × 65536).
        char text[32];
        std::snprintf(text, sizeof text, "%d.%02d", version >> 16,
                      static_cast<int>(((version & 0xFFFF) * 100 + 32768) / 65536));
        out += ", DejaVu " + std::string(text);
        if (!HasItalicFaces()) out += " (italics slanted)";
    } else {
        out += ", DejaVu missing";
    }
    if (pattern) FcPatternDestroy(pattern);
    return out;
}

}  // namespace pangofonts

// Fontconfig keeps what it reads for the life of the process (its default configuration, which
// cairo loads once, and ours) and stores character sets as offsets rather than pointers, so the
// leak checker of sanitized builds cannot see that they are still held. Only linked with this
// file; ignored by builds without the leak checker. GTK parses the markup of its own dialogs
// (the font chooser's) into buffers it keeps for the life of the process as well.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:g_markup_parse_context_parse\n";
}
