#include "platform/XdgFolders.h"

#include <pwd.h>
#include <unistd.h>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "foundation/OutsideFile.h"

namespace {

// user-dirs.dirs is a few lines; a larger file is not read.
constexpr int64_t kMaxUserDirsBytes = 64 << 10;

std::string Env(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return WithoutTrailingSlash(home);
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? WithoutTrailingSlash(pw->pw_dir) : "/tmp";
}

// The override when set, else base (from XDG variable or fallback) joined with "folians".
std::string AppFolder(const char* overrideVar, const char* xdgVar, const std::string& fallback) {
    std::string path = Env(overrideVar);
    if (!path.empty()) return WithoutTrailingSlash(path);
    std::string base = Env(xdgVar);
    if (base.empty() || base[0] != '/') base = fallback;  // XDG ignores relative paths
    return WithoutTrailingSlash(base) + "/folians";
}

std::string ProgramFolder() {
    char buffer[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0) return ".";
    std::string exe(buffer, static_cast<size_t>(n));
    size_t slash = exe.rfind('/');
    return slash == std::string::npos || slash == 0 ? "/" : exe.substr(0, slash);
}

}  // namespace

std::string DocumentsFolderFromUserDirs(const std::string& fileText, const std::string& home) {
    std::istringstream in(fileText);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string result;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string value = line.substr(start + key.size());
        if (value.size() >= 2 && value.front() == '"') {
            size_t close = value.find('"', 1);
            if (close == std::string::npos) continue;
            value = value.substr(1, close - 1);
        }
        if (value.compare(0, 5, "$HOME") == 0) value = home + value.substr(5);
        if (value.empty() || value[0] != '/') continue;
        result = WithoutTrailingSlash(value);  // the last assignment wins, as in a shell
    }
    return result;
}

XdgFolders XdgFolders::FromEnvironment() {
    XdgFolders f;
    std::string home = HomeFolder();
    f.settings = AppFolder("FOLIANS_CONFIG_DIR", "XDG_CONFIG_HOME", home + "/.config");
    f.applicationSupport = AppFolder("FOLIANS_DATA_DIR", "XDG_DATA_HOME", home + "/.local/share");

    f.documents = WithoutTrailingSlash(Env("FOLIANS_DOCUMENTS_DIR"));
    if (f.documents.empty()) f.documents = WithoutTrailingSlash(Env("XDG_DOCUMENTS_DIR"));
    if (f.documents.empty()) {
        std::string configHome = Env("XDG_CONFIG_HOME");
        if (configHome.empty() || configHome[0] != '/') configHome = home + "/.config";
        // A settings file of the desktop: read only when it is a small regular file.
        std::string text;
        OutsideOpen why;
        if (!ReadOutsideFile((WithoutTrailingSlash(configHome) + "/user-dirs.dirs").c_str(),
                             kMaxUserDirsBytes, text, why))
            text.clear();
        f.documents = DocumentsFolderFromUserDirs(text, home);
    }
    if (f.documents.empty()) f.documents = home + "/Documents";

    f.resources = WithoutTrailingSlash(Env("FOLIANS_RESOURCE_DIR"));
    if (f.resources.empty()) f.resources = ProgramFolder() + "/../share/folians";

    f.temp = WithoutTrailingSlash(Env("TMPDIR"));
    if (f.temp.empty()) f.temp = "/tmp";
    return f;
}
