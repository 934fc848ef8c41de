// The window settings file.
#include "shell/WindowSettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "foundation/ReplacementFile.h"
#include "foundation/XMLFileWriter.h"
#include "foundation/XMLReader.h"
#include "platform/PosixFiles.h"
#include "platform/XdgFolders.h"
#include "tabs/Frame.h"

namespace windowsettings {

namespace {

void Say(std::string* problem, const std::string& text) {
    if (problem != nullptr) *problem = text;
}

// Whether the document's first element is "frames".
bool IsWindowSettings(const std::string& bytes) {
    XMLReader reader(bytes.c_str());
    return reader.NextElement(nullptr) && reader.IsElement("frames");
}

}  // namespace

std::string DefaultPath() {
    return XdgFolders::FromEnvironment().settings + "/" + kFileName;
}

bool Write(FrameList& frames, const std::string& path, std::string* problem) {
    Say(problem, "");
    String8 text;
    {
        XMLFileWriter writer(String8("STRING"));
        frames.WriteSettings(writer);
        if (!writer.Finish()) {
            Say(problem, "The window settings could not be written.");
            return false;
        }
        text = writer.OutputText();
    }
    const std::string folder = FolderOfPath(path);
    if (!MakeFolderPath(folder)) {
        Say(problem, "The settings folder " + folder + " could not be created.");
        return false;
    }
    ReplacementFile file;  // discards its temporary file unless committed
    if (!file.Open(String8(path.c_str())) ||
        std::fwrite(text.Text(), 1, size_t(text.Length()), file.File()) != size_t(text.Length()) ||
        !file.Commit()) {
        Say(problem, "The window settings could not be saved as " + path + ": " +
                         ReplacementFile::FailureText(errno));
        return false;
    }
    return true;
}

bool Read(FrameList& frames, const std::string& path, std::string* problem) {
    Say(problem, "");
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return true;
    std::string bytes;
    const bool readable = S_ISREG(info.st_mode) && ReadFileUpTo(path, kMaxBytes, bytes);
    if (readable && bytes.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    if (readable && IsWindowSettings(bytes)) {
        XMLReader reader(bytes.c_str());
        while (reader.NextElement(nullptr))
            if (reader.IsElement("frames")) frames.ReadSettings(reader);
        return true;
    }
    // Kept for the user, never over an earlier file kept the same way.
    std::string aside;
    const std::string base = path + ".broken-" + std::to_string(static_cast<long long>(time(nullptr)));
    if (S_ISREG(info.st_mode) && MoveAsideWithoutReplacing(path, base, aside)) {
        Say(problem, "The window settings file " + path + " could not be read; it was kept as " +
                         aside + " and the windows start as new.");
    } else {
        Say(problem, "The window settings file " + path + " could not be read nor moved aside.");
    }
    return false;
}

}  // namespace windowsettings
