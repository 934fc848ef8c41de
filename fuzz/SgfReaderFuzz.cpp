// Fuzz target of the game-file readers: any bytes are read as a game file that allows Ishi Press
// text besides SGF, as flat records and as game trees; every game read is written (from the
// records and from the trees) and the text written is read again, which must give the same
// number of games and nodes.
//
// The first byte chooses how the rest is read: from memory up to its first NUL (most bytes,
// among them every '(' that begins an SGF seed), or through FileStream from a file holding the
// bytes as they are (NULs and UTF-16 included), the bytes compressed after a "Data" header, or
// the bytes themselves after a "Data" header (a damaged compressed stream). A first byte 0x04
// chooses the view-fill mode instead (SgfViewFillMode.h): the games are shown node by node.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "FuzzFiles.h"
#include "GameFileFuzzSetup.h"
#include "SgfViewFillMode.h"
#include "foundation/Options.h"
#include "game/GameFile.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

// Reads written back; aborts unless it gives games of the given node counts.
void CheckReadsBack(const String8& written, const std::vector<int>& nodeCounts) {
    std::vector<SgfTree> again;
    bool oldMarkup = false;
    GameFile reread(written.Text());
    reread.ReadGames(again, oldMarkup);
    if (again.size() != nodeCounts.size()) std::abort();
    for (size_t i = 0; i < again.size(); ++i) {
        if (again[i].NumNodes() != nodeCounts[i]) std::abort();
    }
}

// How the input is read.
enum class Source { kMemory, kPlainFile, kCompressedFile, kRawDataFile };

Source SourceOf(uint8_t first) {
    switch (first) {
        case 0x01:
            return Source::kPlainFile;
        case 0x02:
            return Source::kCompressedFile;
        case 0x03:
            return Source::kRawDataFile;
        default:
            return Source::kMemory;
    }
}

// Writes the input (after its first byte) to the scratch file as source wants it.
const std::string& WriteInputFile(Source source, const uint8_t* data, size_t size) {
    if (source == Source::kCompressedFile) {
        uLongf packedSize = compressBound(size);
        std::string packed(packedSize, '\0');
        if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, data, size, 9) != Z_OK)
            std::abort();
        packed.resize(packedSize);
        return fuzzfiles::WriteScratch("sgf-fuzz", "Data004 fuzz\n" + packed, nullptr, 0);
    }
    return fuzzfiles::WriteScratch(
        "sgf-fuzz", source == Source::kRawDataFile ? "Data004 fuzz\n" : "", data, size);
}

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpGameFileReading();
    (void)ready;
    if (size > 0 && data[0] == 0x04) {
        viewfill::Run(data + 1, size - 1);
        return 0;
    }
    const Source source = size > 0 ? SourceOf(data[0]) : Source::kMemory;
    const std::string text(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    const std::string* path =
        source == Source::kMemory ? nullptr : &WriteInputFile(source, data + 1, size - 1);
    // A game file over the input as source says; Ishi Press text allowed.
    const auto open = [&]() {
        auto file = path == nullptr ? std::make_unique<GameFile>(text.c_str())
                                    : std::make_unique<GameFile>(String8(path->c_str()),
                                                                 FileStream::kRead, true);
        file->SetIshiPressAllowed(true);
        return file;
    };
    std::vector<SgfTree> games;
    bool oldMarkup = false;
    ReadFailure failure = ReadFailure::kNone;
    {
        const auto file = open();
        file->ReadGames(games, oldMarkup);
        failure = file->InputFailure();
    }
    // Compressed data may be damaged or inflate too much (a plain file that begins with a
    // "Data" header is compressed too); a read error or a size beyond the limit cannot happen
    // for the fuzzer's small files.
    if (failure == ReadFailure::kReadError || failure == ReadFailure::kTooLarge) std::abort();
    std::vector<int> nodeCounts;
    for (const SgfTree& game : games) nodeCounts.push_back(game.NumNodes());
    {
        GameFile out(String8("STRING"), FileStream::kWrite, false);
        for (SgfTree& game : games) out.WriteGame(game, 0, false, true);
        out.Stream().Flush(true);
        CheckReadsBack(out.Stream().OutputText(), nodeCounts);
    }

    // The same input as game trees: one tree per game, node for node; written from the trees
    // (in the compact form of collections), the games come back whole.
    std::vector<Node*> roots;
    {
        const auto file = open();
        file->ReadGames(roots, oldMarkup);
    }
    if (roots.size() != games.size()) std::abort();
    GameFile out(String8("STRING"), FileStream::kWrite, false);
    for (size_t i = 0; i < roots.size(); ++i) {
        if (CountNodes(roots[i]) != nodeCounts[i]) std::abort();
        out.WriteGame(roots[i], 0, true, true, false, true);
        Node::DeleteTree(roots[i]);
    }
    out.Stream().Flush(true);
    CheckReadsBack(out.Stream().OutputText(), nodeCounts);
    return 0;
}
