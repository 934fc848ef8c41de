// The "file" elements of a tab's settings: one per file, with "enabled" 0 for a disabled file,
// "multiple" 1 for a file that other tabs show too (or none), and the path as text, a leading
// documents folder written as '^'.
#include "foundation/Hooks.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"

namespace {

const String8& DocumentsFolder() {
    static const String8 none;
    return gFileHooks != nullptr ? gFileHooks->GetDocumentsFolder() : none;
}

}  // namespace

void FileGroup::WriteSettings(XMLFileWriter& writer) const {
    const String8& documents = DocumentsFolder();
    for (int row = 0; row < Count(); ++row) {
        const FileInfo* file = FileOfRow(row);
        if (file == nullptr || file->loadFailed || file->path.IsEmpty()) continue;
        XMLElementScope element(writer, "file");
        if (!file->enabled) writer.AddAttributeInt("enabled", 0);
        if (file->observers.size() != 1) writer.AddAttributeInt("multiple", 1);
        String8 text = file->path;
        if (!documents.IsEmpty() && text.StartsWith(documents, true)) {
            text.Delete(0, documents.Length());
            text.InsertChar(0, '^');
        }
        writer.WriteText(text);
    }
}

void FileGroup::ReadSettings(XMLReader& reader) {
    const bool enabled = reader.GetAttributeBool("enabled", true);
    const bool multiple = reader.GetAttributeBool("multiple", false);
    // The text is read once the element ends.
    while (reader.NextElement("file")) {
    }
    String8 path = reader.Text();
    if (path.IsEmpty()) return;
    if (path[0] == '^') {
        path.Delete(0, 1);
        path.InsertText(0, DocumentsFolder());
    }
    int index = multiple ? m_store->FindFile(path) : -1;
    if (index == -1) index = m_store->AddFile(path, true);
    m_store->GetFile(index)->SetEnabled(enabled);
    Join(index, nullptr, false);
}
