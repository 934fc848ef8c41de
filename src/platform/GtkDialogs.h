// The shell's dialogs on GTK 4: message boxes and questions (a GtkMessageDialog, modal and
// attached to the window of the message, its text plain and shown whole, its answers as
// buttons) and the file chooser. Each dialog is
// shown without waiting and reports through its callback once; a dialog whose parent window
// closes is closed with the "closed" answer. Main thread only; GTK must be initialised.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/AlertDialog.h"
#include "platform/ChoiceDialog.h"
#include "platform/FileChooser.h"

class GtkMessageBox : public AlertDialog {
  public:
    void Show(const AlertPresentation& alert, const ViewWindow* parent,
              std::function<void(int button)> done) override;
    // Dialogs shown and not yet answered (tests look for leftovers).
    static int OpenCount();
};

class GtkChoiceBox : public ChoiceDialog {
  public:
    // A button for each choice and Cancel; selected is the default button.
    void Show(const std::string& question, const std::vector<std::string>& choices, int selected,
              const ViewWindow* parent, std::function<void(int index)> done) override;
};

// A modal window of settings: a label and a drop-down per row, Cancel and OK. Return is OK and
// Escape Cancel; done gets whether OK was chosen and each row's item (-1: none chosen). When
// changed is given, each choice asks it for the rows as they now read (by each row's item), and
// a row whose items differ shows the new ones.
struct SheetRow {
    std::string label;
    std::vector<std::string> items;
    int selected = -1;  // -1: none
};

class GtkSettingsSheet {
  public:
    static void Show(const std::string& title, const std::vector<SheetRow>& rows,
                     const std::string& ok, const std::string& cancel,
                     std::function<void(bool ok, const std::vector<int>& selected)> done,
                     std::function<std::vector<SheetRow>(const std::vector<int>& selected)> changed = {});
};

class GtkFilePicker : public FileChooser {
  public:
    void Show(Mode mode, const std::string& title, const std::string& suggested,
              const std::vector<std::string>& extensions,
              std::function<void(const std::string& path)> done) override;
};
