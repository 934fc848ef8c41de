// FileHooksLinux: the folders of the Linux build (XdgFolders) and recursive folder scans.
// The documents folder and the data folder are created the first time they are asked for.
#pragma once

#include "foundation/Hooks.h"
#include "platform/XdgFolders.h"

#include <memory>

class FileHooksLinux : public FileHooks {
  public:
    explicit FileHooksLinux(const XdgFolders& folders);
    ~FileHooksLinux() override;

    const String8& GetDocumentsFolder() override;
    // The settings folder, which holds the settings file.
    const String8& GetDataFolder() override;
    const String8& GetResourceFolder() override;
    const String8& GetTempFolder() override;
    void MakeFolder(const String8& path) override;
    void BeginFolderScan(const String8& root) override;
    bool NextFolderEntry(String8& out) override;

    // Per-user data of the application (books, images, caches); created when first asked for.
    const String8& GetApplicationSupportFolder();

  private:
    struct Scan;
    // Creates path once per object; failures are silent (callers see errors when they write).
    static void EnsureFolder(const String8& path, bool& created);

    String8 m_documents;           // documents folder
    String8 m_data;                // settings folder
    String8 m_resources;           // read-only resources
    String8 m_temp;                // temporary folder
    String8 m_applicationSupport;  // per-user application data
    bool m_documentsMade;          // documents folder creation was attempted
    bool m_dataMade;               // settings folder creation was attempted
    bool m_supportMade;            // application data folder creation was attempted
    std::unique_ptr<Scan> m_scan;  // the open folder scan, null when none
};
