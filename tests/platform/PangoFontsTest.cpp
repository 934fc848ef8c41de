// The private font configuration's italics: text styled italic and bold italic is set with a
// slanted face in every family the book names (its own italic face when installed), never
// with the upright one.
#include "platform/PangoFonts.h"
#include "platform/StyledText.h"

#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <string>

namespace {

// What set the first glyph run at byte index `at`: the face's file name and slant, and
// whether fontconfig slants the face for it (a matrix with a shear).
struct UsedFace {
    std::string file;
    int slant = -1;
    int weight = -1;
    bool sheared = false;
};

UsedFace FaceAt(PangoLayout* layout, int at) {
    UsedFace used;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (run == nullptr || run->item->offset > at || at >= run->item->offset + run->item->length)
            continue;
        const FcPattern* pattern = PANGO_FC_FONT(run->item->analysis.font)->font_pattern;
        FcChar8* file = nullptr;
        if (FcPatternGetString(pattern, FC_FILE, 0, &file) == FcResultMatch) {
            used.file = reinterpret_cast<const char*>(file);
            used.file = used.file.substr(used.file.rfind('/') + 1);
        }
        (void)FcPatternGetInteger(pattern, FC_SLANT, 0, &used.slant);
        (void)FcPatternGetInteger(pattern, FC_WEIGHT, 0, &used.weight);
        FcMatrix* matrix = nullptr;
        used.sheared = FcPatternGetMatrix(pattern, FC_MATRIX, 0, &matrix) == FcResultMatch &&
                       matrix->xy != 0;
        break;
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return used;
}

TEST(PangoFonts, ItalicRunsAreSetWithSlantedFaces) {
    if (pangofonts::ThreadContext() == nullptr) GTEST_SKIP() << "DejaVu core fonts are missing";
    // Bytes 0, 8 and 15 start the three words: upright, italic, bold italic.
    const std::string words = "upright italic bolditalic";
    struct Case {
        const char* family;     // the text's font name
        const char* italic;     // the italic face's file
        const char* boldItalic; // the bold italic face's file
    };
    const Case cases[] = {
        {"DejaVu Serif", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"},
        {"Georgia", "DejaVuSerif-Italic.ttf", "DejaVuSerif-BoldItalic.ttf"},
        {"DejaVu Sans", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
        {"Helvetica", "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"},
        {"DejaVu Sans Mono", "DejaVuSansMono-Oblique.ttf", "DejaVuSansMono-BoldOblique.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        StyledText text;
        text.text = words;
        for (int i = 0; i <= static_cast<int>(words.size()); ++i) text.byteOffsets.push_back(i);
        text.fontName = c.family;
        text.size = 12;
        text.SetItalic(8, 14, true);
        text.SetItalic(15, StyledText::kToEnd, true);
        text.SetBold(15, StyledText::kToEnd, true);
        PangoLayout* layout = CreateFramesetterLocked(text);
        ASSERT_NE(layout, nullptr);
        const UsedFace upright = FaceAt(layout, 0), italic = FaceAt(layout, 8),
                       boldItalic = FaceAt(layout, 15);
        DiscardLayout(layout);

        EXPECT_EQ(upright.slant, FC_SLANT_ROMAN);
        EXPECT_FALSE(upright.sheared);
        for (const UsedFace* face : {&italic, &boldItalic}) {
            EXPECT_NE(face->slant, FC_SLANT_ROMAN) << face->file;
            // Without the italic faces the upright one is slanted.
            if (!pangofonts::HasItalicFaces()) {
                EXPECT_TRUE(face->sheared) << face->file;
            }
        }
        EXPECT_GE(boldItalic.weight, FC_WEIGHT_BOLD);
        if (pangofonts::HasItalicFaces()) {
            EXPECT_EQ(italic.file, c.italic);
            EXPECT_EQ(boldItalic.file, c.boldItalic);
            EXPECT_FALSE(italic.sheared);
        }
    }
}

}  // namespace
