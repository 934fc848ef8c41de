// Fuzz target of the library files: the input is the companion file of a five-game file in the
// resource folder. Loading must keep the file's five games (companion games take the place of
// those they name, others are dropped), stamp FI on every root, save the changed games back into
// the companion and read them again with the same node counts; and the input, read as a location
// text, must name nothing or a node whose own location names it again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "foundation/Hooks.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "platform/TextHooksLinux.h"
#include "tabs/FileGroup.h"
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// Documents and resources below one scratch folder of the process.
class ScratchFileHooks : public FileHooks {
  public:
    explicit ScratchFileHooks(const std::string& root)
        : m_documents((root + "/documents").c_str()), m_resources((root + "/resources").c_str()),
          m_temp(root.c_str()) {
        std::filesystem::create_directories(m_documents.Text());
        std::filesystem::create_directories(m_resources.Text());
    }
    const String8& GetDocumentsFolder() override { return m_documents; }
    const String8& GetDataFolder() override { return m_documents; }
    const String8& GetResourceFolder() override { return m_resources; }
    const String8& GetTempFolder() override { return m_temp; }
    void MakeFolder(const String8&) override {}
    void BeginFolderScan(const String8&) override {}
    bool NextFolderEntry(String8&) override { return false; }

  private:
    String8 m_documents;
    String8 m_resources;
    String8 m_temp;
};

const std::string& Root() {
    static const std::string root = [] {
        std::string path = fuzzfiles::ScratchPath("library-fuzz") + ".d";
        std::filesystem::create_directories(path);
        static std::string removed;
        removed = path;
        std::atexit([] { std::filesystem::remove_all(removed); });
        return path;
    }();
    return root;
}

bool Setup() {
    static TextHooksLinux textHooks;
    static ScratchFileHooks fileHooks(Root());
    Property::RegisterAll();
    InitTextModule(9, String8(), String8(), String8());
    Options::SetInt(98, 0x08000100);  // DefaultEncoding
    const std::string games =
        "(;GM[1]FF[4]GN[a];B[pd];W[dp])(;GM[1]FF[4]GN[b];B[dd](;W[pp])(;W[pq]))"
        "(;GM[1]FF[4]GN[c])(;GM[1]FF[4]GN[d];B[qq];W[cc];B[cq])(;GM[1]FF[4]GN[e];W[ab])";
    FILE* file = std::fopen((Root() + "/resources/lib.sgf").c_str(), "wb");
    if (file == nullptr || std::fwrite(games.data(), 1, games.size(), file) != games.size()) std::abort();
    std::fclose(file);
    return true;
}

std::vector<int> NodeCounts(const FileInfo& file) {
    std::vector<int> counts;
    for (Node* root : file.games) {
        int n = 0;
        for (Node* node = root; node != nullptr; node = Node::NextInSubtree(node, root)) ++n;
        counts.push_back(n);
    }
    return counts;
}

// Opens the library file in a fresh group of store; aborts unless it loads whole.
FileInfo& OpenWhole(FileStore& store, FileGroup& group) {
    const String8 path((Root() + "/resources/lib.sgf").c_str());
    const int index = group.OpenFile(path, nullptr, false);
    FileInfo* file = store.GetFile(index);
    if (file == nullptr || file->GameCount() != 5 || !file->inResources) std::abort();
    for (Node* root : file->games)
        if (RootNode::GetInt(root, prop::fileID) != index) std::abort();
    return *file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    const std::string companion = Root() + "/documents/lib.sgf.user";
    FILE* file = std::fopen(companion.c_str(), "wb");
    if (file == nullptr || (size > 0 && std::fwrite(data, 1, size, file) != size)) std::abort();
    std::fclose(file);

    std::vector<int> counts;
    {
        FileStore store;
        FileGroup group(&store);
        FileInfo& info = OpenWhole(store, group);
        counts = NodeCounts(info);
        if (!info.Save(nullptr, true)) std::abort();
        // The input as a location text.
        std::string text(reinterpret_cast<const char*>(data), size);
        text.resize(std::strlen(text.c_str()));
        if (Node* node = group.GoToLocation(String8(text.c_str()))) {
            String8 location;
            group.MakeLocation(node, location);
            if (group.GoToLocation(location) != node) std::abort();
        }
    }
    FileStore store;
    FileGroup group(&store);
    if (NodeCounts(OpenWhole(store, group)) != counts) std::abort();
    return 0;
}
