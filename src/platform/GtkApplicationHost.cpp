#include "platform/GtkApplicationHost.h"

#include <gtk/gtk.h>

struct GtkApplicationHostCallbacks {
    static void Startup(GApplication*, gpointer data) {
        auto* host = static_cast<GtkApplicationHost*>(data);
        if (host->m_handlers.startup) host->m_handlers.startup();
    }
    static void Activate(GApplication*, gpointer data) {
        auto* host = static_cast<GtkApplicationHost*>(data);
        if (host->m_handlers.activate) host->m_handlers.activate();
    }
    static void Open(GApplication*, GFile** files, int count, const char* hint, gpointer data) {
        auto* host = static_cast<GtkApplicationHost*>(data);
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            char* path = g_file_get_path(files[i]);
            if (path != nullptr) {
                paths.emplace_back(path);
                g_free(path);
            } else {
                char* uri = g_file_get_uri(files[i]);  // not a local file: named as it came
                paths.emplace_back(uri != nullptr ? uri : "");
                g_free(uri);
            }
        }
        if (host->m_handlers.open) host->m_handlers.open(paths, hint != nullptr ? hint : "");
    }
};

GtkApplicationHost::GtkApplicationHost(const std::string& id, Handlers handlers)
    : m_application(gtk_application_new(id.c_str(), G_APPLICATION_HANDLES_OPEN)),
      m_handlers(std::move(handlers)) {
    g_signal_connect(m_application, "startup", G_CALLBACK(GtkApplicationHostCallbacks::Startup),
                     this);
    g_signal_connect(m_application, "activate",
                     G_CALLBACK(GtkApplicationHostCallbacks::Activate), this);
    g_signal_connect(m_application, "open", G_CALLBACK(GtkApplicationHostCallbacks::Open), this);
}

GtkApplicationHost::~GtkApplicationHost() {
    g_signal_handlers_disconnect_by_data(m_application, this);
    g_object_unref(m_application);
}

bool GtkApplicationHost::Register(const std::vector<std::string>& paths, const std::string& hint,
                                  bool& remote, std::string& why) {
    remote = false;
    GError* error = nullptr;
    if (!g_application_register(G_APPLICATION(m_application), nullptr, &error)) {
        why = error != nullptr ? error->message : "cannot register";
        if (error != nullptr) g_error_free(error);
        return false;
    }
    remote = g_application_get_is_remote(G_APPLICATION(m_application)) != FALSE;
    if (paths.empty()) {
        g_application_activate(G_APPLICATION(m_application));
    } else {
        std::vector<GFile*> files;
        for (const std::string& path : paths) files.push_back(g_file_new_for_commandline_arg(path.c_str()));
        g_application_open(G_APPLICATION(m_application), files.data(), int(files.size()),
                           hint.c_str());
        for (GFile* file : files) g_object_unref(file);
    }
    // A remote call goes out on the bus before this process ends.
    if (remote) {
        GDBusConnection* bus = g_application_get_dbus_connection(G_APPLICATION(m_application));
        if (bus != nullptr) g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    }
    return true;
}
