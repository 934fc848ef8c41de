#include "platform/FileHooksLinux.h"

#include "platform/PosixFiles.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

struct FileHooksLinux::Scan {
    fs::recursive_directory_iterator it;  // next entry; the end iterator when done
    String8 root;                         // the root as given to BeginFolderScan
};

FileHooksLinux::FileHooksLinux(const XdgFolders& folders)
    : m_documents(folders.documents.c_str()),
      m_data(folders.settings.c_str()),
      m_resources(folders.resources.c_str()),
      m_temp(folders.temp.c_str()),
      m_applicationSupport(folders.applicationSupport.c_str()),
      m_documentsMade(false),
      m_dataMade(false),
      m_supportMade(false) {}

FileHooksLinux::~FileHooksLinux() = default;

void FileHooksLinux::EnsureFolder(const String8& path, bool& created) {
    if (created) return;
    created = true;
    MakeFolderPath(path.Text());
}

const String8& FileHooksLinux::GetDocumentsFolder() {
    EnsureFolder(m_documents, m_documentsMade);
    return m_documents;
}

const String8& FileHooksLinux::GetDataFolder() {
    EnsureFolder(m_data, m_dataMade);
    return m_data;
}

const String8& FileHooksLinux::GetResourceFolder() {
    return m_resources;
}

const String8& FileHooksLinux::GetTempFolder() {
    return m_temp;
}

const String8& FileHooksLinux::GetApplicationSupportFolder() {
    EnsureFolder(m_applicationSupport, m_supportMade);
    return m_applicationSupport;
}

void FileHooksLinux::MakeFolder(const String8& path) {
    std::error_code error;
    if (!fs::exists(path.Text(), error)) MakeFolderPath(path.Text());
}

void FileHooksLinux::BeginFolderScan(const String8& root) {
    if (m_scan) return;
    std::error_code error;
    auto scan = std::make_unique<Scan>();
    scan->it = fs::recursive_directory_iterator(
        root.Text(), fs::directory_options::skip_permission_denied, error);
    if (error) return;  // an unreadable root gives no scan: NextFolderEntry answers false
    scan->root = root;
    m_scan = std::move(scan);
}

bool FileHooksLinux::NextFolderEntry(String8& out) {
    if (!m_scan) return false;
    std::error_code error;
    if (m_scan->it == fs::recursive_directory_iterator()) {
        m_scan.reset();
        return false;
    }
    fs::path relative = m_scan->it->path().lexically_relative(m_scan->root.Text());
    out = m_scan->root;
    if (!out.IsEmpty() && out.LastChar() != '/') out.AppendChar('/');
    out.Append(relative.c_str());
    m_scan->it.increment(error);
    if (error) m_scan->it = fs::recursive_directory_iterator();  // ends the scan next time
    return true;
}
