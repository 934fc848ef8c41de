// The desktop program: the application delegate on GTK 4 windows, menus and dialogs, run by
// the program's main loop on GLib's main context. The first start of a user's session becomes
// the program; a later start hands its files to it and ends.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "shell/DocumentController.h"
#include "shell/LibraryContentView.h"

class MainLoop;

struct DesktopOptions {
    std::vector<std::string> files;  // to open once launched
    std::string script;              // a user-interface script run once launched; "" none
    bool editGames = false;          // game files open in game windows, not as books
    // The window of a book (or a game file shown as a book) on screen, its file followed on
    // loop; null having posted why when it cannot be read. Empty: books open nothing, game
    // files open in game windows.
    std::function<std::unique_ptr<Document>(const std::string& path, DocumentWindowHooks hooks,
                                            MainLoop& loop)>
        openBook;
    LibraryContentMaker libraryContent;  // the library window's content; empty: an empty view
    std::function<void()> coreStarted;    // once the core runs, before launching (the store's set-up)
    std::function<void(bool force)> syncBooks;  // a synchronisation of the user's books
    std::function<bool(int id)> isDocumentCommand;  // a command only a document window performs
    // When the first window has drawn: prints the time since started and the peak memory, and
    // quits (for measuring the start).
    bool reportFirstFrame = false;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
};

// Runs until the user quits. Exit statuses: 0 quit normally (or the files went to the first
// instance), 3 the script could not be read, 4 the program could not start (no display, no
// core, no texts).
int RunDesktopApp(const DesktopOptions& options);
