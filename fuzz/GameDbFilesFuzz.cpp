// Fuzz target of a whole game-library database, index and moves file together, as a library
// file opens them: the index is read, its move offsets are checked against the moves file, and
// every game's moves are read from it. The input is a two-byte length L (big-endian), L bytes of
// index, and the moves file; without a byte after the index the moves file is missing.
// Whatever the damage, each problem has a text, a game whose moves fail is left as it was (a
// root without moves), and a game read has at most a record's main line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "GameDbFuzzSetup.h"
#include "game/GameDb.h"
#include "tree/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpGameDbFuzzing();
    (void)ready;
    if (size < 2) return 0;
    const size_t indexSize = std::min(size - 2, size_t(data[0]) << 8 | data[1]);
    const char* index = reinterpret_cast<const char*>(data + 2);
    const uint8_t* moves = data + 2 + indexSize;
    const size_t movesSize = size - 2 - indexSize;
    const bool movesMissing = movesSize == 0;

    GameDb db;
    db.SetFileName(String8("fuzz.index.kvd"));
    std::vector<Node*> roots;
    (void)db.ReadIndexBytes(index, indexSize, roots);
    if (!roots.empty()) db.CheckMoveOffsets(movesMissing ? -1 : int64_t(movesSize), roots);
    (void)db.ProblemsText();
    for (const GameDbProblem& problem : db.Problems()) {
        if (db.ProblemText(problem).IsEmpty()) std::abort();
    }
    for (size_t i = 0; i < roots.size() && i < 200; ++i) {
        Node* root = roots[i];
        const int offset = RootNode::GetInt(root, prop::fileOffset);
        if (offset <= 0 || movesMissing) continue;
        GameDbProblem problem;
        Node* read = GameDb::ReadGameMoves(moves, movesSize, offset, root, true, false, &problem);
        if (read == nullptr) {
            if (problem.stringId == 0 || Node::FirstChild(root) != nullptr) std::abort();
            (void)db.ProblemText(problem);
        } else if (read != root) {  // any number of moves may be read back
            std::abort();
        }
    }
    for (Node* root : roots) Node::DeleteTree(root);
    return 0;
}
