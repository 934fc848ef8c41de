// The shell's dialogs on GTK 4: message boxes (a modal GtkMessageDialog over the window of the
// message, its text plain), choices (a small modal list) and the file chooser. Each dialog is
// shown without waiting and reports through its callback once; a dialog whose parent window
// closes is closed with the "closed" answer. Main thread only; GTK must be initialised.
#pragma once

#include "platform/AlertDialog.h"
#include "platform/ChoiceDialog.h"
#include "platform/FileChooser.h"

class GtkMessageBox : public AlertDialog {
  public:
    void Show(const AlertPresentation& alert, ViewWindow* parent,
              std::function<void(int button)> done) override;
    // Dialogs shown and not yet answered (tests look for leftovers).
    static int OpenCount();
};

class GtkChoiceBox : public ChoiceDialog {
  public:
    void Show(const std::string& title, const std::vector<std::string>& choices, int selected,
              std::function<void(int index)> done) override;
};

class GtkFilePicker : public FileChooser {
  public:
    void Show(Mode mode, const std::string& title, const std::string& suggested,
              const std::vector<std::string>& extensions,
              std::function<void(const std::string& path)> done) override;
};
