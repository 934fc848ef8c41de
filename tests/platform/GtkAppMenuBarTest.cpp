// The menu bar in a GTK application where a display exists: keys taken from items and given
// back while the menus' widgets exist (their buttons inside popovers, as in every window's menu
// bar), with GTK logging no warning; a key chooses its item only while the item is enabled; a
// window's focus on an item of the bar goes when another set of menus takes the item away.
// tests/gtk/font-print-test.sh runs these under Xvfb; without a display they skip.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/GtkAppMenuBar.h"
#include "platform/GtkViewHost.h"

namespace {

MenuItem CommandItem(int32_t tag, const char* title, int code) {
    MenuItem item;
    item.tag = tag;
    item.title = title;
    item.key.code = code;
    return item;
}

class GtkAppMenuBarWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!InitGtk()) GTEST_SKIP() << "no display for GTK (tests/gtk/font-print-test.sh runs this under Xvfb)";
        // No id: the application stays off the session bus.
        application = gtk_application_new(nullptr, G_APPLICATION_DEFAULT_FLAGS);
        GError* error = nullptr;
        ASSERT_TRUE(g_application_register(G_APPLICATION(application), nullptr, &error))
            << (error != nullptr ? error->message : "");
        for (const char* domain : {"Gtk", "GLib-GObject", "GLib"}) {
            handlers.emplace_back(domain, g_log_set_handler(domain,
                GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL),
                [](const char* domain, GLogLevelFlags, const char* message, gpointer data) {
                    static_cast<std::vector<std::string>*>(data)->push_back(
                        std::string(domain) + ": " + message);
                },
                &complaints));
        }
    }
    void TearDown() override {
        if (window != nullptr) gtk_window_destroy(GTK_WINDOW(window));
        Settle();
        for (const auto& [domain, id] : handlers) g_log_remove_handler(domain, id);
        if (application != nullptr) g_object_unref(application);
    }
    // Runs GTK's pending events.
    static void Settle() {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    // A window of the application with its menu bar, and the menus once more as a popover menu
    // inside it: their buttons sit in popovers and follow the actions' keys.
    void ShowWindow() {
        window = gtk_application_window_new(application);
        gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);
        GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_set_size_request(box, 200, 100);
        gtk_window_set_child(GTK_WINDOW(window), box);
        GtkWidget* popover = gtk_popover_menu_new_from_model(gtk_application_get_menubar(application));
        gtk_widget_set_parent(popover, box);
        gtk_window_present(GTK_WINDOW(window));
        Settle();
    }
    // The one action the key accel answers with ("" when none or several).
    std::string ActionOfKey(const char* accel) {
        char** names = gtk_application_get_actions_for_accel(application, accel);
        std::string name = names != nullptr && names[0] != nullptr && names[1] == nullptr ? names[0] : "";
        g_strfreev(names);
        return name;
    }

    GtkApplication* application = nullptr;
    GtkWidget* window = nullptr;
    std::vector<std::pair<const char*, guint>> handlers;
    std::vector<std::string> complaints;  // GTK's and GLib's warnings while the test ran
};

TEST_F(GtkAppMenuBarWindowTest, KeysTakenAndGivenBackWhileMenusAreShown) {
    // Two items with one key, as a game window's first-move and page-start items have Home.
    GtkAppMenuBar bar(application);
    std::vector<int32_t> chosen;
    const std::vector<Menu> menus{{"Go",
                                   {CommandItem(4087, "Start", kKeyHome), CommandItem(4356, "Top", kKeyHome),
                                    CommandItem(4090, "Forward", kKeyRightArrow)}}};
    // One of them lacks its key when the window comes. Then the key is given back and taken
    // again in one go, as a focus change followed by a window's activation does, before GTK
    // has updated the window's keys on its idle pass; several times over.
    bar.Install(menus, [&chosen](const MenuItem& item) { chosen.push_back(item.tag); });
    const KeyEquivalent home = menus[0].items[0].key;
    bar.SetKey(4356, KeyEquivalent());
    ShowWindow();
    for (int round = 0; round < 3; ++round) {
        bar.SetKey(4356, home);
        bar.SetKey(4356, KeyEquivalent());
        Settle();
        EXPECT_TRUE(complaints.empty()) << "round " << round << ": " << complaints.front();
    }
    EXPECT_NE(ActionOfKey("Right"), "");

    // Given to one item only, the key chooses that item; once the item is disabled the key
    // does nothing.
    bar.SetKey(4087, KeyEquivalent());
    bar.SetKey(4356, home);
    Settle();
    const std::string action = ActionOfKey("Home");
    ASSERT_EQ(action.rfind("app.", 0), 0u) << action;
    const std::string name = action.substr(4);
    g_action_group_activate_action(G_ACTION_GROUP(application), name.c_str(), nullptr);
    EXPECT_EQ(chosen, std::vector<int32_t>{4356});
    bar.SetItemState(4356, false, false);
    EXPECT_FALSE(g_action_group_get_action_enabled(G_ACTION_GROUP(application), name.c_str()));
    // A check item from now on; its key still chooses it.
    bar.SetItemState(4356, true, true);
    const std::string checked = ActionOfKey("Home");
    ASSERT_EQ(checked.rfind("app.", 0), 0u) << checked;
    EXPECT_TRUE(g_action_group_get_action_enabled(G_ACTION_GROUP(application), checked.substr(4).c_str()));
    g_action_group_activate_action(G_ACTION_GROUP(application), checked.substr(4).c_str(), nullptr);
    EXPECT_EQ(chosen, (std::vector<int32_t>{4356, 4356}));
    bar.SetKey(4356, KeyEquivalent());
    Settle();
    EXPECT_EQ(ActionOfKey("Home"), "");
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

// The first widget in widget's tree (widget itself included) of the GTK type named type.
GtkWidget* FindWidgetOfType(GtkWidget* widget, const char* type) {
    if (g_strcmp0(G_OBJECT_TYPE_NAME(widget), type) == 0) return widget;
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child != nullptr;
         child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = FindWidgetOfType(child, type)) return found;
    }
    return nullptr;
}

TEST_F(GtkAppMenuBarWindowTest, FocusOnTheBarGoesWithTheMenusItWasOn) {
    // F10 and Escape leave a window's focus on an item of its bar. Another set of menus (a new
    // game window's) then takes the bar's items away: the window's focus must not stay on the
    // removed item, where GTK drops every key the window gets until it next lays the window out.
    GtkAppMenuBar bar(application);
    bar.Install({{"Book", {CommandItem(4917, "Quit", 'q')}}}, [](const MenuItem&) {});
    ShowWindow();
    GtkWidget* item = FindWidgetOfType(window, "GtkPopoverMenuBarItem");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(gtk_widget_grab_focus(item));
    ASSERT_EQ(gtk_window_get_focus(GTK_WINDOW(window)), item);
    bar.Install({{"Game", {CommandItem(4917, "Quit", 'q')}}}, [](const MenuItem&) {});
    Settle();
    ASSERT_NE(FindWidgetOfType(window, "GtkPopoverMenuBarItem"), item) << "the bar kept its item";
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(window));
    EXPECT_TRUE(focus == nullptr || gtk_widget_get_root(focus) == GTK_ROOT(window))
        << "the focus stayed on a removed " << G_OBJECT_TYPE_NAME(focus);
    EXPECT_TRUE(complaints.empty()) << complaints.front();
}

}  // namespace
