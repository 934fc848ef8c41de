// RecordingDocumentOpener: the document opener of the tests. Installed while it lives; records
// the path of every document it was asked to open, in order.
#pragma once

#include <string>
#include <vector>

#include "foundation/DocumentOpener.h"

class RecordingDocumentOpener : public DocumentOpener {
  public:
    RecordingDocumentOpener() { DocumentOpener::Install(this); }
    ~RecordingDocumentOpener() override { DocumentOpener::Install(nullptr); }
    void OpenDocument(const std::string& path) override { opened.push_back(path); }

    std::vector<std::string> opened;  // paths asked for, in order
};
