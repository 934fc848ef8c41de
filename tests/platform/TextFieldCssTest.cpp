// The look of a text field as CSS: the font and colours of what it edits, or nothing.
#include <gtest/gtest.h>

#include <string>

#include "platform/GtkTextEditor.h"

TEST(TextFieldCss, FontAndColoursOrTheDesktopsLook) {
    struct Case {
        TextFieldLook look;
        std::string css;
    };
    const CanvasColor paper{0.96, 0.92, 0.84, 1}, ink{0, 0, 0, 1};
    const Case cases[] = {
        {{"DejaVu Serif", 16, paper, ink},
         ".folians-field, .folians-field text { font-family: \"DejaVu Serif\"; font-size: "
         "16.0px; color: rgba(0,0,0,1.000); background-color: rgba(245,235,214,1.000); }"},
        // A quote or backslash in the name would end the CSS string early: left out.
        {{"Evil\" } * { color: red", 12, paper, ink},
         ".folians-field, .folians-field text { font-family: \"Evil } * { color: red\"; "
         "font-size: 12.0px; color: rgba(0,0,0,1.000); background-color: rgba(245,235,214,1.000); }"},
        // Colours out of range are clamped; a huge size is kept readable.
        {{"Serif", 1000, CanvasColor{2, -1, 0.5, 0.5}, ink},
         ".folians-field, .folians-field text { font-family: \"Serif\"; font-size: 200.0px; "
         "color: rgba(0,0,0,1.000); background-color: rgba(255,0,128,0.500); }"},
        // No face or no size: the desktop's own look.
        {{"", 16, paper, ink}, ""},
        {{"Serif", 0, paper, ink}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFieldCss(c.look), c.css) << c.look.fontFace;
}
