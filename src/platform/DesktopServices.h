// The desktop services the Linux user interface reaches the desktop through: a URL opener (the
// desktop's default handler of a scheme), the application's own handler of its scheme, the front
// window (full screen, toolbar, toolbar revalidation) and the question presenter behind
// AskUser, and the dialogs, text field, context menus and menu bar the shell shows. Documents open through the
// DocumentOpener of the foundation. The windowed front end installs its services at start-up;
// tests install recording ones. Without a service the call
// does nothing (a question is answered Cancel, as one nobody saw). Main thread only.
#pragma once

#include <string>

struct AlertRecord;
class AlertDialog;
class ChoiceDialog;
class ContextMenuPresenter;
class FileChooser;
class MenuBar;
class TextEditor;

// Opens a URL; false when nothing could take it.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual bool OpenUrl(const std::string& url) = 0;
};

// The window in front, as far as the user interface acts on it.
class FrontWindow {
  public:
    virtual ~FrontWindow() = default;
    virtual void ToggleFullScreen() = 0;
    virtual void ToggleToolbar() = 0;
    // The window's present state (a window that cannot tell: windowed, toolbar shown).
    virtual bool IsFullScreen() const { return false; }
    virtual bool IsToolbarShown() const { return true; }
    // The toolbar asks again which of its items are enabled.
    virtual void RevalidateToolbar() = 0;
};

// Shows a queued message as a question and answers the button pressed: 1 OK of a kind-2
// question, 3 OK of a kind-3 question, 4 "do not warn again", 2 Cancel or closed.
class QuestionPresenter {
  public:
    virtual ~QuestionPresenter() = default;
    virtual int Ask(const AlertRecord& message) = 0;
};

// The installed services; each may be null. Installing null removes one; the caller keeps an
// installed service alive while it is installed.
struct DesktopServices {
    UrlOpener* desktopUrls = nullptr;  // http, https, mailto
    UrlOpener* ownScheme = nullptr;    // the program's own scheme, handled inside the program
    FrontWindow* frontWindow = nullptr;
    QuestionPresenter* questions = nullptr;
    // What the shell shows through the toolkit: the GTK ones in the program, recording ones in
    // tests.
    AlertDialog* alerts = nullptr;
    ChoiceDialog* choices = nullptr;
    FileChooser* files = nullptr;
    TextEditor* textEditor = nullptr;
    ContextMenuPresenter* contextMenus = nullptr;
    MenuBar* menuBar = nullptr;

    static DesktopServices& Installed();
};

// The desktop's default handler of the URL's scheme, launched through GIO.
class GioUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(const std::string& url) override;
};
