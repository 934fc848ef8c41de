// The book's font panel: font descriptions read into a face and a whole size (and the preset
// written so it reads back), and the panel itself where a display exists: preset to the book
// options, a choice stored in them, a second toggle closing it.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>

#include "foundation/Options.h"
#include "platform/GtkFontPanel.h"
#include "platform/GtkViewHost.h"
#include "support/StoreHooks.h"

namespace {

TEST(GtkFontPanelTest, DescriptionsGiveAFaceAndAWholeSize) {
    struct Case {
        const char* description;
        bool named;        // a family is named
        const char* face;  // when named
        int size;          // when named (the current size is 17)
    };
    const Case cases[] = {
        {"Georgia 20", true, "Georgia", 20},
        {"DejaVu Serif Bold 14.5", true, "DejaVu Serif", 14},
        {"Noto Sans CJK JP Italic 11.99", true, "Noto Sans CJK JP", 11},
        {"DejaVu Sans Condensed Bold Italic 9", true, "DejaVu Sans", 9},
        {"Georgia 12px", true, "Georgia", 12},
        // No usable size: the current one stays.
        {"Georgia", true, "Georgia", 17},
        {"Georgia 0.5", true, "Georgia", 17},
        {"Georgia 5000", true, "Georgia", 17},
        // A family list stays whole.
        {"Georgia,DejaVu Serif 13", true, "Georgia,DejaVu Serif", 13},
        // No family: nothing to store.
        {"", false, "", 0},
        {"Bold 12", false, "", 0},
        {"14", false, "", 0},
        {"   ", false, "", 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        std::string face = "kept";
        int size = -1;
        EXPECT_EQ(BookFontFromDescription(c.description, 17, face, size), c.named) << "case " << i;
        if (c.named) {
            EXPECT_EQ(face, c.face) << "case " << i;
            EXPECT_EQ(size, c.size) << "case " << i;
        } else {
            EXPECT_EQ(face, "kept") << "case " << i;
            EXPECT_EQ(size, -1) << "case " << i;
        }
    }
}

TEST(GtkFontPanelTest, ThePresetReadsBackWhole) {
    EXPECT_EQ(BookFontDescription("Georgia", 20), "Georgia 20");
    // Families ending in a number or a style word, and sizes out of range (no size written).
    for (const char* face : {"Georgia", "DejaVu Serif", "Font 3", "Serif Bold", "Mono Italic"}) {
        for (int size : {20, 9, 0, 5000}) {
            std::string readFace;
            int readSize = 0;
            ASSERT_TRUE(BookFontFromDescription(BookFontDescription(face, size), 33, readFace, readSize))
                << face << " " << size;
            EXPECT_EQ(readFace, face) << size;
            EXPECT_EQ(readSize, size >= 1 && size <= 999 ? size : 33) << face;
        }
    }
}

// The panel, where GTK can open a display.
class GtkFontPanelWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!InitGtk()) GTEST_SKIP() << "no display for GTK (tests/gtk/font-print-test.sh runs this under Xvfb)";
        Options::SetText(kOptBookFontFace, String8("DejaVu Sans"));
        Options::SetInt(kOptBookFontSize, 17);
    }
    void TearDown() override {
        if (BookFontPanel() != nullptr) ToggleBookFontPanel(nullptr);
    }
    // Runs GTK's pending events.
    static void Settle() {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    StoreHooks hooks;
};

TEST_F(GtkFontPanelWindowTest, PresetChosenAndToggledAway) {
    ToggleBookFontPanel(nullptr);
    GtkWidget* panel = BookFontPanel();
    ASSERT_NE(panel, nullptr);
    Settle();
    GtkFontChooser* chooser = GTK_FONT_CHOOSER(panel);
    EXPECT_EQ(gtk_font_chooser_get_level(chooser),
              GTK_FONT_CHOOSER_LEVEL_FAMILY | GTK_FONT_CHOOSER_LEVEL_STYLE);
    char* preset = gtk_font_chooser_get_font(chooser);
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(std::string(preset), "DejaVu Sans 17");
    g_free(preset);

    // A choice: the family becomes the face, the size is kept whole; the panel goes.
    gtk_font_chooser_set_font(chooser, "DejaVu Serif Bold 17.6");
    gtk_dialog_response(GTK_DIALOG(panel), GTK_RESPONSE_OK);
    Settle();
    EXPECT_EQ(BookFontPanel(), nullptr);
    EXPECT_STREQ(Options::GetText(kOptBookFontFace).Text(), "DejaVu Serif");
    EXPECT_EQ(Options::GetInt(kOptBookFontSize), 17);
    EXPECT_EQ(hooks.Setting("BookFontFace"), "DejaVu Serif");

    // Cancelled: nothing changes.
    ToggleBookFontPanel(nullptr);
    ASSERT_NE(BookFontPanel(), nullptr);
    gtk_font_chooser_set_font(GTK_FONT_CHOOSER(BookFontPanel()), "DejaVu Sans Mono 30");
    gtk_dialog_response(GTK_DIALOG(BookFontPanel()), GTK_RESPONSE_CANCEL);
    Settle();
    EXPECT_EQ(BookFontPanel(), nullptr);
    EXPECT_STREQ(Options::GetText(kOptBookFontFace).Text(), "DejaVu Serif");

    // Asked for twice: shown, then closed without a choice.
    ToggleBookFontPanel(nullptr);
    ASSERT_NE(BookFontPanel(), nullptr);
    ToggleBookFontPanel(nullptr);
    Settle();
    EXPECT_EQ(BookFontPanel(), nullptr);
    EXPECT_EQ(Options::GetInt(kOptBookFontSize), 17);
}

TEST_F(GtkFontPanelWindowTest, ClosesWithItsWindow) {
    GtkViewHost host("Book", 300, 200);
    host.Show();
    ToggleBookFontPanel(host.gtkWindow());
    ASSERT_NE(BookFontPanel(), nullptr);
    EXPECT_EQ(gtk_window_get_transient_for(GTK_WINDOW(BookFontPanel())), GTK_WINDOW(host.gtkWindow()));
    Settle();
    host.Close();
    Settle();
    EXPECT_EQ(BookFontPanel(), nullptr);
    EXPECT_STREQ(Options::GetText(kOptBookFontFace).Text(), "DejaVu Sans");
}

}  // namespace
