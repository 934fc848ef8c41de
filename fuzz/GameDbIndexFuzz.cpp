// Fuzz target of the game-library index reader: any bytes are read as an index file; the games
// read are written as an index again and read back, and writing those must give the same bytes
// (what a damaged file reads as is sound enough to be stored and read unchanged).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GameDbFuzzSetup.h"
#include "foundation/FileStream.h"
#include "game/GameDb.h"
#include "tree/Node.h"

namespace {

void Release(std::vector<Node*>& roots) {
    for (Node* root : roots) Node::DeleteTree(root);
    roots.clear();
}

// The index written for roots; false when the writer refuses a game.
bool WriteIndex(std::vector<Node*>& roots, String8& out) {
    GameDb db;
    db.BuildStrings(roots);
    FileStream stream(String8("STRING"), FileStream::kWrite);
    if (!db.WriteIndex(stream, roots)) return false;
    stream.Flush(true);
    out = stream.OutputText();
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpGameDbFuzzing();
    (void)ready;
    std::vector<Node*> first;
    {
        GameDb db;
        db.ReadIndexBytes(reinterpret_cast<const char*>(data), size, first);
        for (const GameDbProblem& problem : db.Problems()) (void)db.ProblemText(problem);
    }
    for (Node* root : first) {
        const int fo = RootNode::GetInt(root, prop::fileOffset);
        if (fo < 0 || fo > GameDb::kLargestOffset) std::abort();
    }
    String8 written;
    if (WriteIndex(first, written)) {
        std::vector<Node*> second;
        GameDb db;
        if (!db.ReadIndexBytes(written.Text(), size_t(written.Length()), second)) std::abort();
        if (!db.Problems().empty() || second.size() != first.size()) std::abort();
        String8 again;
        if (!WriteIndex(second, again) || again != written) std::abort();
        Release(second);
    }
    Release(first);
    return 0;
}
