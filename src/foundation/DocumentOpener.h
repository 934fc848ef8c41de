// DocumentOpener: how the book library asks the front end to open a file as a document and
// show it. The front end installs its opener at start-up; tests install a recording one. Without
// an opener nothing is opened.
#pragma once

#include <string>

class DocumentOpener {
  public:
    virtual ~DocumentOpener() = default;
    // Opens the file at path as a document and displays it. Main thread.
    virtual void OpenDocument(const std::string& path) = 0;

    // The installed opener, or null. Main thread.
    static DocumentOpener* Installed();
    // Installs opener (null removes it); the caller keeps it alive while installed. Main thread.
    static void Install(DocumentOpener* opener);
};
