// A generated book in a book view in a GTK window, for the book view test under Xvfb: the view
// scrolls with its current page as a scroll view would. Prints "ready" once the window has
// drawn, then "page N of P bars B" whenever the current page or the status bars change;
// "picture PATH" writes the window's views drawn offscreen now; "quit" closes. The desktop's
// context menus and text field are installed: "notes 'TEXTS'" tells the texts of the book's
// notes (each followed by \n) whenever they change.
#include <cstdio>
#include <memory>
#include <string>

#include "book/FlowBook.h"
#include "book/FlowPara.h"
#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "platform/DesktopServices.h"
#include "platform/GtkContextMenu.h"
#include "platform/GtkTextEditor.h"
#include "platform/GtkViewHost.h"
#include "platform/ImageSurface.h"
#include "platform/MainLoop.h"
#include "reader/CgBookView.h"
#include "reader/PangoTextLayout.h"
#include "reader/TgGoPageLayout.h"
#include "support/DemoWindow.h"
#include "support/GeneratedBook.h"
#include "support/StdinLines.h"

namespace {

constexpr int kWidth = 560, kHeight = 480;

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// The display texts of the notes under flow, in book order, each followed by "\n".
std::string NoteTexts(const Flow& flow) {
    std::string texts;
    for (ListOf<Flow>::Iterator it(flow.Children()); it; ++it) {
        if (const auto* para = dynamic_cast<const FlowPara*>(*it); para && para->note)
            texts += std::string(para->paragraph.Text().Text()) + "\\n";
        texts += NoteTexts(**it);
    }
    return texts;
}

}  // namespace

int main() {
    if (!InitGtk()) {
        std::fprintf(stderr, "book_view_demo: no display\n");
        return 3;
    }
    if (!AcquireDemoCore()) return 4;
    if (!PangoTextLayout::Available()) {
        std::fprintf(stderr, "book_view_demo: DejaVu core fonts are missing\n");
        ReleaseCore();
        return 5;
    }
    {
        GeneratedBookShape shape;
        shape.seed = 5;
        std::unique_ptr<FlowBook> book(ReadFlowBookFromString(String8(GeneratedBookSource(shape).c_str())));
        Options::SetInt(kOptBookNumColumns, 1);
        Options::SetInt(kOptBookFontSize, 12);
        MainLoop loop(MakeGLibWaiter());
        GtkContextMenuPresenter menus;
        GtkTextEditor field;
        DesktopServices::Installed().contextMenus = &menus;
        DesktopServices::Installed().textEditor = &field;
        GtkViewHost gtkHost("Folians book view test", kWidth, kHeight, false);
        View* clip = gtkHost.window().setRootView(std::make_unique<View>(ViewRect{0, 0, kWidth, kHeight}));
        auto* view = static_cast<CgBookView*>(
            clip->addSubview(std::make_unique<CgBookView>(ViewRect{0, 0, kWidth, kHeight})));
        view->onScrollToX = [clip](double x) {
            (void)clip->setBoundsOrigin(ViewPoint{x, 0});
            clip->setNeedsDisplay();
        };
        LanguageSet english;
        english.Add(kLanguageEnglish);
        view->initViewForFlowBook(book.get(), false, false, false, english);
        view->setVisibleSize(kWidth, kHeight);
        view->forceLayoutAndFormatAll();
        std::string reported, reportedNotes;
        bool quitAsked = false;
        PostStdinLines([&](const std::string& line) {
            char path[512];
            if (std::sscanf(line.c_str(), "picture %511s", path) == 1) {
                std::string error;
                auto image = ImageSurface::Create(kWidth, kHeight, error);
                ViewWindow::DrawDetached(*clip, image->canvas());
                Say(image && image->WritePng(path, error) ? "picture written" : "picture failed");
            } else if (line == "quit") {
                quitAsked = true;
            }
        });
        RunDemoWindow(loop, gtkHost, quitAsked, [&] {
            TgGoPageLayout* layout = view->goPageLayout();
            const std::string now = "page " + std::to_string(layout->CurrentPageNumber()) + " of " +
                                    std::to_string(layout->NumberOfPages()) + " bars " +
                                    std::to_string(view->statusBarIsActive() ? 1 : 0);
            if (now != reported) Say(now);
            reported = now;
            std::string line = "notes '" + NoteTexts(*book) + "'";
            if (line != reportedNotes) Say(line);
            reportedNotes = line;
        });
        DesktopServices::Installed().contextMenus = nullptr;
        DesktopServices::Installed().textEditor = nullptr;
        (void)MainQueue::Drain();
    }
    ReleaseCore();
    return 0;
}
