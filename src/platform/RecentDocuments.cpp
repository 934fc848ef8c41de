#include "platform/RecentDocuments.h"

#include <gtk/gtk.h>

void AddRecentDocument(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    char* uri = g_file_get_uri(file);
    // The entry names the program that added it (GTK warns when it has to guess).
    GtkRecentData data{};
    data.app_name = const_cast<char*>("Folians");
    data.app_exec = const_cast<char*>("folians --window %f");
    char* type = g_content_type_guess(path.c_str(), nullptr, 0, nullptr);
    char* mime = type != nullptr ? g_content_type_get_mime_type(type) : nullptr;
    data.mime_type = mime != nullptr ? mime : const_cast<char*>("application/octet-stream");
    gtk_recent_manager_add_full(gtk_recent_manager_get_default(), uri, &data);
    g_free(mime);
    g_free(type);
    g_free(uri);
    g_object_unref(file);
}
