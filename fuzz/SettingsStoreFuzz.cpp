// Fuzz target of the settings store: any bytes as settings.json are loaded, read through the
// typed getters, changed and saved; the saved file must load again and give the same integers.
// A file the store refuses is moved aside, and each run starts from an empty folder.
#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/SettingsStore.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp != nullptr ? tmp : "/tmp") + "/settings-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        return pattern;
    }();
    return folder;
}

void EmptyFolder() {
    DIR* dir = opendir(Folder().c_str());
    if (dir == nullptr) std::abort();
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") std::remove((Folder() + "/" + name).c_str());
    }
    closedir(dir);
}

// Keys the program stores, and a few plain ones the fuzzer finds easily.
const char* const kKeys[] = {
    "BookFontSize", "DefaultEncoding", "LanguageFile", "WindowFrame", "a", "b", "", "Size", "0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EmptyFolder();
    const std::string path = Folder() + "/" + SettingsStore::kFileName;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
    std::fclose(file);

    SettingsStore store;
    (void)store.Load(path);
    int32_t ints[std::size(kKeys)];
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        ints[i] = store.GetInt(kKeys[i], -7);
        String8 text;
        store.GetText(kKeys[i], text, String8("default"));
        (void)store.Contains(kKeys[i]);
    }
    store.SetInt("FuzzMarker", int32_t(size));
    String8 bytes;
    bytes.AssignBytes(reinterpret_cast<const char*>(data), int(size < 64 ? size : 64));
    store.SetText("FuzzText", bytes);
    if (!store.Save()) std::abort();  // the folder is writable: a save must succeed

    SettingsStore again;
    if (!again.Load(path)) std::abort();  // what was saved must load
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (again.GetInt(kKeys[i], -7) != ints[i]) std::abort();
    }
    if (again.GetInt("FuzzMarker", -1) != int32_t(size)) std::abort();
    return 0;
}
