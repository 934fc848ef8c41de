#include "platform/GtkDialogs.h"

#include <gtk/gtk.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/GtkViewHost.h"

// GtkMessageDialog and GtkFileChooserDialog are what GTK 4.8 offers for these.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// The file chooser's sidebar loads the cloud providers' library, which leaks two path strings
// while the chooser is open; their stacks end inside GLib, where no suppression can name that
// library. The leak checker of sanitized builds ignores what the main thread allocates while a
// chooser is open (nothing in other builds).
void IgnoreLeaksWhileChooserOpen(bool open) {
#if defined(__SANITIZE_ADDRESS__)
    if (open) {
        __lsan_disable();
    } else {
        __lsan_enable();
    }
#else
    (void)open;
#endif
}

int& OpenAlerts() {
    static int open = 0;
    return open;
}

GtkWindow* ParentOf(const ViewWindow* parent) {
    GtkViewHost* host = parent != nullptr ? GtkViewHost::ForWindow(parent) : GtkViewHost::Front();
    return host != nullptr && host->gtkWindow() != nullptr ? GTK_WINDOW(host->gtkWindow())
                                                           : nullptr;
}

// The callback of one dialog, called once, then freed with the dialog.
template <typename Answer>
struct Pending {
    std::function<void(Answer)> done;
    bool answered = false;
    void Answer_(Answer answer) {
        if (answered) return;
        answered = true;
        if (done) done(answer);
    }
};

GtkMessageType MessageTypeOf(AlertStyle style) {
    switch (style) {
        case AlertStyle::kWarning: return GTK_MESSAGE_WARNING;
        case AlertStyle::kCritical: return GTK_MESSAGE_ERROR;
        case AlertStyle::kInformational: break;
    }
    return GTK_MESSAGE_INFO;
}

// A button's text as GTK takes it: button texts are read for mnemonics, so an underscore of the
// text is doubled to show as itself.
std::string ButtonText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '_') out += '_';
        out += c;
    }
    return out;
}

// One answer of a message box: its button's text and the answer it gives.
struct MessageButton {
    std::string text;
    int answer;
};

// A message box titled title over parent (modal and attached to it; the front window when
// null): the first line of text in bold above the rest, a button for each answer,
// defaultAnswer taken by Return. done gets the answer of the button pressed, or closed when the
// box was closed otherwise (Escape, or its window destroyed with its parent).
void ShowMessageBox(const std::string& title, GtkMessageType type, const std::string& text,
                    const std::vector<MessageButton>& buttons, int defaultAnswer, int closed,
                    const ViewWindow* parent, std::function<void(int)> done) {
    const size_t lineEnd = text.find('\n');
    const std::string first = text.substr(0, lineEnd);
    const std::string rest = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
    // "%s": the message is a plain text, never a format or markup.
    GtkWidget* dialog = gtk_message_dialog_new(
        ParentOf(parent), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), type,
        GTK_BUTTONS_NONE, "%s", first.c_str());
    if (!rest.empty()) {
        gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", rest.c_str());
    }
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // Room around the text, and a width that does not wrap a short question word by word.
    GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
    gtk_widget_set_margin_top(area, 18);
    gtk_widget_set_margin_bottom(area, 18);
    gtk_widget_set_margin_start(area, 24);
    gtk_widget_set_margin_end(area, 24);
    gtk_widget_set_size_request(area, 320, -1);
    // Buttons answer by their place in the list; GTK's own responses are all negative.
    for (size_t i = 0; i < buttons.size(); ++i) {
        gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonText(buttons[i].text).c_str(), int(i));
        if (buttons[i].answer == defaultAnswer) gtk_dialog_set_default_response(GTK_DIALOG(dialog), int(i));
    }
    struct Answers {
        std::vector<int> byButton;
        int closed;
        Pending<int> pending;
    };
    auto* answers = new Answers{{}, closed, Pending<int>{std::move(done)}};
    for (const MessageButton& button : buttons) answers->byButton.push_back(button.answer);
    ++OpenAlerts();
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
            auto* a = static_cast<Answers*>(data);
            const bool button = response >= 0 && response < int(a->byButton.size());
            a->pending.Answer_(button ? a->byButton[size_t(response)] : a->closed);
            gtk_window_destroy(GTK_WINDOW(d));
        }),
        answers,
        +[](gpointer data, GClosure*) {
            auto* a = static_cast<Answers*>(data);
            --OpenAlerts();
            a->pending.Answer_(a->closed);  // destroyed with its parent, unanswered
            delete a;
        },
        GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
}

}  // namespace

void GtkMessageBox::Show(const AlertPresentation& alert, const ViewWindow* parent,
                          std::function<void(int)> done) {
    std::vector<MessageButton> buttons;
    if (alert.hasCancel) buttons.push_back({"Cancel", kCancelButton});
    buttons.push_back({alert.firstButton.Text(), kFirstButton});
    ShowMessageBox("Folians", MessageTypeOf(alert.style), alert.message.Text(), buttons,
                   kFirstButton, kClosed, parent, std::move(done));
}

int GtkMessageBox::OpenCount() {
    return OpenAlerts();
}

void GtkChoiceBox::Show(const std::string& question, const std::vector<std::string>& choices,
                        int selected, const ViewWindow* parent, std::function<void(int)> done) {
    // Cancel first, the choices after it in reverse, so the first choice ends at the right.
    std::vector<MessageButton> buttons{{"Cancel", -1}};
    for (size_t i = choices.size(); i-- > 0;) buttons.push_back({choices[i], int(i)});
    // The question is the window's title too, for window lists.
    ShowMessageBox(question, GTK_MESSAGE_QUESTION, question, buttons, selected, -1, parent,
                   std::move(done));
}

namespace {

struct SheetAnswer {
    std::function<void(bool, const std::vector<int>&)> done;
    std::function<std::vector<SheetRow>(const std::vector<int>&)> changed;
    std::vector<GtkWidget*> dropDowns;            // owned by the dialog
    std::vector<std::vector<std::string>> items;  // what each drop-down shows
    bool answered = false;
    bool updating = false;  // drop-downs being given new items: their changes are not choices
    std::vector<int> Selected() const {
        std::vector<int> selected;
        for (GtkWidget* dropDown : dropDowns) {
            const guint item = gtk_drop_down_get_selected(GTK_DROP_DOWN(dropDown));
            selected.push_back(item == GTK_INVALID_LIST_POSITION ? -1 : static_cast<int>(item));
        }
        return selected;
    }
    void Answer(bool ok) {
        if (answered) return;
        answered = true;
        // Only OK reads the drop-downs: a dialog destroyed unanswered may have lost them.
        done(ok, ok ? Selected() : std::vector<int>());
    }
    // A choice made: rows whose items now read otherwise show the new ones.
    void Changed() {
        if (answered || updating || !changed) return;
        const std::vector<SheetRow> rows = changed(Selected());
        updating = true;
        for (size_t i = 0; i < rows.size() && i < dropDowns.size(); ++i) {
            if (rows[i].items == items[i]) continue;
            items[i] = rows[i].items;
            std::vector<const char*> texts;
            for (const std::string& item : items[i]) texts.push_back(item.c_str());
            texts.push_back(nullptr);
            const guint kept = gtk_drop_down_get_selected(GTK_DROP_DOWN(dropDowns[i]));
            GtkStringList* model = gtk_string_list_new(texts.data());
            gtk_drop_down_set_model(GTK_DROP_DOWN(dropDowns[i]), G_LIST_MODEL(model));
            g_object_unref(model);
            gtk_drop_down_set_selected(GTK_DROP_DOWN(dropDowns[i]), kept);
        }
        updating = false;
    }
};

// The sheet a drop-down's handler serves, while it is shown; null once it has gone.
struct SheetLink {
    SheetAnswer* answer = nullptr;
};

}  // namespace

void GtkSettingsSheet::Show(const std::string& title, const std::vector<SheetRow>& rows,
                            const std::string& ok, const std::string& cancel,
                            std::function<void(bool, const std::vector<int>&)> done,
                            std::function<std::vector<SheetRow>(const std::vector<int>&)> changed) {
    GtkWidget* dialog = gtk_dialog_new_with_buttons(
        title.c_str(), ParentOf(nullptr),
        GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT), cancel.c_str(),
        GTK_RESPONSE_CANCEL, ok.c_str(), GTK_RESPONSE_OK, nullptr);
    auto* answer = new SheetAnswer{std::move(done), std::move(changed), {}, {}};
    auto link = std::make_shared<SheetLink>(SheetLink{answer});
    GtkWidget* grid = gtk_grid_new();
    gtk_grid_set_row_spacing(GTK_GRID(grid), 8);
    gtk_grid_set_column_spacing(GTK_GRID(grid), 8);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        GtkWidget* label = gtk_label_new(rows[i].label.c_str());
        gtk_label_set_xalign(GTK_LABEL(label), 1);
        std::vector<const char*> items;
        for (const std::string& item : rows[i].items) items.push_back(item.c_str());
        items.push_back(nullptr);
        GtkWidget* dropDown = gtk_drop_down_new_from_strings(items.data());
        gtk_drop_down_set_selected(GTK_DROP_DOWN(dropDown),
                                   rows[i].selected < 0 ? GTK_INVALID_LIST_POSITION
                                                        : static_cast<guint>(rows[i].selected));
        gtk_grid_attach(GTK_GRID(grid), label, 0, i, 1, 1);
        gtk_grid_attach(GTK_GRID(grid), dropDown, 1, i, 1, 1);
        answer->dropDowns.push_back(dropDown);
        answer->items.push_back(rows[i].items);
        g_signal_connect_data(
            dropDown, "notify::selected", G_CALLBACK(+[](GObject*, GParamSpec*, gpointer data) {
                if (SheetAnswer* a = (*static_cast<std::shared_ptr<SheetLink>*>(data))->answer)
                    a->Changed();
            }),
            new std::shared_ptr<SheetLink>(link),
            +[](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<SheetLink>*>(data); },
            GConnectFlags(0));
    }
    GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_widget_set_margin_start(grid, 20);
    gtk_widget_set_margin_end(grid, 20);
    gtk_widget_set_margin_top(grid, 12);
    gtk_widget_set_margin_bottom(grid, 12);
    gtk_box_append(GTK_BOX(content), grid);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
    // Return is OK wherever the focus is (an open drop-down list has its own window).
    GtkEventController* keys = gtk_event_controller_key_new();
    gtk_event_controller_set_propagation_phase(keys, GTK_PHASE_CAPTURE);
    g_signal_connect(keys, "key-pressed",
                     G_CALLBACK(+[](GtkEventControllerKey*, guint keyval, guint, GdkModifierType,
                                    gpointer d) -> gboolean {
                         if (keyval != GDK_KEY_Return && keyval != GDK_KEY_KP_Enter) return FALSE;
                         gtk_dialog_response(GTK_DIALOG(d), GTK_RESPONSE_OK);
                         return TRUE;
                     }),
                     dialog);
    gtk_widget_add_controller(dialog, keys);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
            static_cast<SheetAnswer*>(data)->Answer(response == GTK_RESPONSE_OK);
            gtk_window_destroy(GTK_WINDOW(d));
        }),
        answer,
        +[](gpointer data, GClosure*) {
            auto* a = static_cast<SheetAnswer*>(data);
            a->Answer(false);
            delete a;
        },
        GConnectFlags(0));
    // The drop-downs' handlers outlive the answer only as long as the dialog's disposal takes.
    g_signal_connect_data(
        dialog, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
            (*static_cast<std::shared_ptr<SheetLink>*>(data))->answer = nullptr;
        }),
        new std::shared_ptr<SheetLink>(link),
        +[](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<SheetLink>*>(data); },
        GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
}

void GtkFilePicker::Show(Mode mode, const std::string& title, const std::string& suggested,
                          const std::vector<std::string>& extensions,
                          std::function<void(const std::string&)> done) {
    const bool save = mode == Mode::kSave;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        title.c_str(), ParentOf(nullptr),
        save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "Cancel",
        GTK_RESPONSE_CANCEL, save ? "Save" : "Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    if (save && !suggested.empty()) {
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested.c_str());
    }
    if (!extensions.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        for (const std::string& extension : extensions) {
            gtk_file_filter_add_suffix(filter, extension.c_str());
        }
        gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
        g_object_unref(filter);
    }
    auto* pending = new Pending<std::string>{std::move(done)};
    IgnoreLeaksWhileChooserOpen(true);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* d, int response, gpointer data) {
            auto* p = static_cast<Pending<std::string>*>(data);
            std::string path;
            if (response == GTK_RESPONSE_ACCEPT) {
                GFile* file = gtk_file_chooser_get_file(GTK_FILE_CHOOSER(d));
                if (file != nullptr) {
                    // The name as the file system has it: bytes, not necessarily UTF-8.
                    if (char* name = g_file_get_path(file)) {
                        path = name;
                        g_free(name);
                    }
                    g_object_unref(file);
                }
            }
            p->Answer_(path);
            gtk_window_destroy(GTK_WINDOW(d));
        }),
        pending,
        +[](gpointer data, GClosure*) {
            auto* p = static_cast<Pending<std::string>*>(data);
            p->Answer_(std::string());
            delete p;
            IgnoreLeaksWhileChooserOpen(false);
        },
        GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(dialog));
}
