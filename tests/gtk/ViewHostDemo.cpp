// The demo scene in a GTK window, for the window-host test under Xvfb: prints "ready" once it
// has drawn, writes the same scene drawn offscreen to the PNG named by its first argument, and
// prints one line for each mouse event a probe view gets, each key and each popover change;
// commands on standard input present popovers, show a text field, a toolbar, a message box and
// a choice, put a text on the clipboard, and close the window.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/MainQueue.h"
#include "platform/GtkDialogs.h"
#include "platform/GtkTextEditor.h"
#include "platform/GtkToolbarBox.h"
#include "platform/GtkViewHost.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "platform/UIHooksGtk.h"
#include "shell/CgPopovers.h"
#include "support/DemoScene.h"
#include "support/FakeHooks.h"
#include "support/StdinLines.h"

namespace {

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: view_host_demo OFFSCREEN.png\n");
        return 2;
    }
    if (!InitGtk()) {
        std::fprintf(stderr, "view_host_demo: no display\n");
        return 3;
    }
    char folderTemplate[] = "/tmp/folians-demo-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr || !PrepareDemoImages(folder)) return 4;

    {
        ViewWindow offscreen;
        BuildDemoScene(offscreen, nullptr);
        std::string error;
        auto image = ImageSurface::Create(kDemoWidth, kDemoHeight, error);
        offscreen.Display(image->canvas(), true);
        if (!image->WritePng(argv[1], error)) {
            std::fprintf(stderr, "view_host_demo: %s\n", error.c_str());
            return 4;
        }
    }

    FakeSystemHooks hooks;  // the clock of the loop; settings stay in memory
    MainLoop loop(MakeGLibWaiter());
    GtkPopoverHost popoverHost;
    CgPopovers popovers(&popoverHost);
    std::vector<std::string> log;
    GtkToolbarBox toolbar;  // outlives the window that shows it
    GtkViewHost host("Folians view test", kDemoWidth, kDemoHeight, false);
    auto present = [&](NSUIView& anchor) {
        popovers.presentPopoverWith(std::make_unique<NSUIView>(ViewRect{0, 0, 120, 80}), &anchor,
                                    anchor.bounds(), true, false, true, nullptr, "info");
    };
    BuildDemoScene(host.window(), &log, present);
    NSUIView* anchor = static_cast<NSUIView*>(host.window().rootView()->subviews().back());

    // Keys reach a view of the root; it prints them.
    struct Keys : View {
        void keyDown(const KeyEvent& e) override {
            char line[120];
            std::snprintf(line, sizeof line, "key %d '%s' %x", static_cast<int>(e.code),
                          e.characters.c_str(), e.modifiers);
            Say(line);
        }
    };
    View* keyView = host.window().rootView()->addSubview(std::make_unique<Keys>());
    host.window().setFirstResponder(keyView);

    // Commands come on standard input, one a line, read by a thread that posts them to the
    // main loop: present2 (a popover presented twice in a row), box (where the open popover
    // lies), edit (a text field over the top left of the scene), toolbar (a button and a
    // segmented control above the views), alert and choice (a message box and a choice of
    // three), clip TEXT (the clipboard written and read back), quit (closes the window,
    // popover open or not).
    bool closed = false;
    bool quitAsked = false;
    host.setClosedHandler([&] { closed = true; });
    GtkTextEditor editor;
    GtkMessageBox alerts;
    GtkChoiceBox choices;
    UIHooksGtk uiHooks;
    auto command = [&](const std::string& line) {
        if (line == "edit") {
            const bool shown = editor.Begin(*host.window().rootView(), ViewRect{20, 20, 240, 30},
                                            "start", false, TextEditor::Start::kCaretAtEnd,
                                            [](const std::string& text, bool committed) {
                                                Say("edited '" + text + "' " +
                                                    (committed ? "committed" : "cancelled"));
                                            });
            Say(shown ? "editing" : "no field");
        } else if (line == "toolbar") {
            toolbar.Install({ToolbarItem{5, "Go", {}, {}}, ToolbarItem{7, "Mode", {"A", "B", "C"}, {}}},
                            [](int32_t tag, int segment) {
                                Say("toolbar " + std::to_string(tag) + " " + std::to_string(segment));
                            });
            toolbar.SetSelectedSegment(7, 0);  // reports nothing
            host.SetToolbar(toolbar.widget());
            Say("toolbar shown");
        } else if (line == "alert") {
            AlertPresentation alert{String8("Plain <b>text</b> with_underscore"), String8("Merge"),
                                    true, AlertStyle::kWarning, false};
            alerts.Show(alert, &host.window(),
                        [](int button) { Say("alert " + std::to_string(button)); });
        } else if (line == "choice") {
            choices.Show("Pick", {"one", "two", "three"}, 1, &host.window(),
                         [](int index) { Say("choice " + std::to_string(index)); });
        } else if (line.rfind("clip ", 0) == 0) {
            String8 text;
            uiHooks.SetClipboardText(String8(line.substr(5).c_str()));
            const bool got = uiHooks.GetClipboardText(text);
            Say(std::string("clip '") + text.Text() + "' " + (got ? "1" : "0"));
        } else if (line == "present2") {
            present(*anchor);
            present(*anchor);
            Say("open popovers " + std::to_string(GtkPopoverHost::OpenCount()));
        } else if (line == "box") {
            ViewRect box;
            if (GtkPopoverHost::LastOpenBox(box)) {
                char text[120];
                std::snprintf(text, sizeof text, "popover box %g,%g %gx%g", box.x, box.y,
                              box.width, box.height);
                Say(text);
            } else {
                Say("popover box none");
            }
        } else if (line == "quit") {
            quitAsked = true;
        }
    };
    PostStdinLines(command);
    host.Show();

    bool ready = false;
    size_t printed = 0;
    std::string lastId;
    loop.RunUntil([&] {
        for (; printed < log.size(); ++printed) Say(log[printed]);
        if (!ready && host.HasDrawn()) {
            ready = true;
            Say("ready");
        }
        if (popovers.popoverID() != lastId) {
            lastId = popovers.popoverID();
            Say("popover id='" + lastId + "' sender=" +
                (popovers.prevSenderView() == anchor ? "anchor" : "none"));
        }
        if (quitAsked && !closed) {
            Say("closing with popovers " + std::to_string(GtkPopoverHost::OpenCount()));
            host.Close();
        }
        return closed;
    });
    Say("closed, popovers " + std::to_string(GtkPopoverHost::OpenCount()));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
