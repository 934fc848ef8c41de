// The file chooser: a file to open, or a name and place to save under. Shown without waiting:
// done gets the path chosen, or "" when the user cancelled. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

class FileChooser {
  public:
    enum class Mode { kOpen, kSave };

    virtual ~FileChooser() = default;
    // title heads the chooser; suggested is the proposed name (saving) or file (opening);
    // extensions (without dots) limit what is offered, empty: every file.
    virtual void Show(Mode mode, const std::string& title, const std::string& suggested,
                      const std::vector<std::string>& extensions,
                      std::function<void(const std::string& path)> done) = 0;
};
