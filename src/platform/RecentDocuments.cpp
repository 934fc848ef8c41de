#include "platform/RecentDocuments.h"

#include <gtk/gtk.h>

void AddRecentDocument(const std::string& path) {
    GFile* file = g_file_new_for_path(path.c_str());
    char* uri = g_file_get_uri(file);
    gtk_recent_manager_add_item(gtk_recent_manager_get_default(), uri);
    g_free(uri);
    g_object_unref(file);
}
