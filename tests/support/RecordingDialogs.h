// Recording twins of the shell's dialogs, text field and menu bar: each installs itself in
// DesktopServices while it lives, records what it was shown and answers when the test says so
// (or at once, from a list of scripted answers).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "platform/AlertDialog.h"
#include "platform/ChoiceDialog.h"
#include "platform/ContextMenuPresenter.h"
#include "platform/DesktopServices.h"
#include "platform/FileChooser.h"
#include "platform/MenuBar.h"
#include "platform/TextEditor.h"

class RecordingAlertDialog : public AlertDialog {
  public:
    RecordingAlertDialog() { DesktopServices::Installed().alerts = this; }
    ~RecordingAlertDialog() override { DesktopServices::Installed().alerts = nullptr; }

    void Show(const AlertPresentation& alert, const ViewWindow* parent,
              std::function<void(int)> done) override {
        shown.push_back(alert);
        pending.push_back(std::move(done));
        if (onShow) onShow();
    }
    // The user presses button of the oldest open box.
    void Answer(int button) {
        auto done = std::move(pending.front());
        pending.pop_front();
        done(button);
    }
    bool IsOpen() const { return !pending.empty(); }

    std::vector<AlertPresentation> shown;           // every box, in order
    std::deque<std::function<void(int)>> pending;   // open boxes, oldest first
    std::function<void()> onShow;                   // runs after each Show
};

class RecordingChoiceDialog : public ChoiceDialog {
  public:
    RecordingChoiceDialog() { DesktopServices::Installed().choices = this; }
    ~RecordingChoiceDialog() override { DesktopServices::Installed().choices = nullptr; }
    void Show(const std::string& title, const std::vector<std::string>& choices, int selected,
              const ViewWindow*, std::function<void(int)> done) override {
        titles.push_back(title);
        offered.push_back(choices);
        const int answer = answers.empty() ? -1 : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        done(answer);
    }
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> offered;
    std::vector<int> answers;  // given in order; -1 (nothing chosen) once used up
};

class RecordingFileChooser : public FileChooser {
  public:
    RecordingFileChooser() { DesktopServices::Installed().files = this; }
    ~RecordingFileChooser() override { DesktopServices::Installed().files = nullptr; }
    void Show(Mode mode, const std::string& title, const std::string& suggested,
              const std::vector<std::string>& extensions,
              std::function<void(const std::string&)> done) override {
        modes.push_back(mode);
        filters.push_back(extensions);
        const std::string answer = answers.empty() ? std::string() : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        done(answer);
    }
    std::vector<Mode> modes;
    std::vector<std::vector<std::string>> filters;  // the endings offered, one list a call
    std::vector<std::string> answers;  // paths given in order; "" (cancelled) once used up
};

class RecordingTextEditor : public TextEditor {
  public:
    RecordingTextEditor() { DesktopServices::Installed().textEditor = this; }
    ~RecordingTextEditor() override { DesktopServices::Installed().textEditor = nullptr; }
    bool Begin(View&, const ViewRect& r, const std::string& t, bool multiLine, Start s,
               std::function<void(const std::string&, bool)> d) override {
        End(true);
        rect = r;
        text = t;
        start = s;
        look = std::exchange(nextLook, TextFieldLook());
        ++begun;
        done = std::move(d);
        return true;
    }
    void End(bool commit) override {
        if (!done) return;
        auto d = std::move(done);
        done = nullptr;
        d(text, commit);
    }
    bool IsEditing() const override { return done != nullptr; }
    void SetNextLook(const TextFieldLook& l) override { nextLook = l; }

    TextFieldLook nextLook;  // set for the next edit
    TextFieldLook look;      // of the current or last edit
    ViewRect rect;     // of the current or last edit
    std::string text;  // what the user "typed": a test sets it before End
    Start start = Start::kCaretAtEnd;  // of the current or last edit
    int begun = 0;                     // edits begun
    std::function<void(const std::string&, bool)> done;
};

// Records each menu shown; the test chooses an item of the open one (or closes it unchosen).
class RecordingContextMenus : public ContextMenuPresenter {
  public:
    RecordingContextMenus() { DesktopServices::Installed().contextMenus = this; }
    ~RecordingContextMenus() override { DesktopServices::Installed().contextMenus = nullptr; }
    void Show(View&, ViewPoint a, const std::vector<ContextMenuEntry>& e,
              std::function<void(int)> c) override {
        at = a;
        shown.push_back(e);
        chosen = std::move(c);
    }
    // Picks the open menu's item with title; false (the menu stays) when it has none or the
    // item is disabled.
    bool Choose(const std::string& title) {
        if (!chosen || shown.empty()) return false;
        const std::vector<ContextMenuEntry>& menu = shown.back();
        for (size_t i = 0; i < menu.size(); ++i) {
            if (menu[i].title != title || !menu[i].enabled) continue;
            auto c = std::move(chosen);
            chosen = nullptr;
            c(static_cast<int>(i));
            return true;
        }
        return false;
    }
    // The titles of the menu shown last; empty when none was.
    std::vector<std::string> LastTitles() const {
        std::vector<std::string> titles;
        if (!shown.empty())
            for (const ContextMenuEntry& entry : shown.back()) titles.push_back(entry.title);
        return titles;
    }

    ViewPoint at;                                       // of the last menu, view coordinates
    std::vector<std::vector<ContextMenuEntry>> shown;   // every menu, in order
    std::function<void(int)> chosen;                    // the open menu's; empty when none
};

class RecordingMenuBar : public MenuBar {
  public:
    RecordingMenuBar() { DesktopServices::Installed().menuBar = this; }
    ~RecordingMenuBar() override { DesktopServices::Installed().menuBar = nullptr; }
    struct State {
        bool enabled = true;
        bool checked = false;
    };
    void Install(const std::vector<Menu>& m, std::function<void(const MenuItem&)> c) override {
        menus = m;
        chosen = std::move(c);
        ++installs;
    }
    void SetItemState(int32_t tag, bool enabled, bool checked) override {
        states[tag] = State{enabled, checked};
    }
    void SetKey(int32_t tag, const KeyEquivalent& key) override { keys[tag] = key; }
    bool TextHasFocus() const override { return textFocus; }

    // The installed item of tag; null when none.
    const MenuItem* Find(int32_t tag) const { return FindMenuItem(menus, tag); }
    // The user picks the item of tag.
    void Choose(int32_t tag) {
        if (const MenuItem* item = Find(tag)) chosen(*item);
    }

    std::vector<Menu> menus;
    std::function<void(const MenuItem&)> chosen;
    std::map<int32_t, State> states;        // last state set per tag
    std::map<int32_t, KeyEquivalent> keys;  // last key set per tag
    int installs = 0;
    bool textFocus = false;  // what TextHasFocus answers
};
