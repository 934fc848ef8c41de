// Fuzz target of the game-library moves reader: any bytes are read as one moves record, in
// preview and in full, under a root that already holds a short line. A refused record must leave
// the root as it was; an accepted one, written again from the tree and read under a new root,
// must give the same setup stones and main line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "GameDbFuzzSetup.h"
#include "foundation/List.h"
#include "game/GameDbMoveRecord.h"
#include "tree/Node.h"

namespace {

// The root's AB and AW points.
std::string Setup(Node* root) {
    std::string out;
    for (PropID id : {prop::addBlack, prop::addWhite}) {
        List points;
        (void)Node::GetList(root, id, points);
        for (int i = 0; i < points.Length(); ++i) out += std::to_string(points.Nth(i)) + ",";
        out += ";";
    }
    return out;
}

// The setup and main line as text, with each node's move and flag bits.
std::string Shape(Node* root) {
    std::string out = Setup(root);
    for (Node* n = root; n != nullptr; n = Node::FirstChild(n)) {
        int move = 0;
        Node::GetMove(move, n);
        out += std::to_string(move) + "/" + std::to_string(Node::FlagsOf(n) & 0xfffff) + " ";
    }
    return out;
}

// The setup and the moves only, which a record written again must give back.
std::string Content(Node* root) {
    std::string out = Setup(root);
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        int move = 0;
        Node::GetMove(move, n);
        if (Node::IsMove(n)) out += std::to_string(move) + " ";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = SetUpGameDbFuzzing();
    (void)ready;
    RootHolder holder;
    Node* root = holder.root();
    Node::AppendMovesFromText(root, String8("dd pp"));
    const std::string before = Shape(root);

    GameDbMoveRecord preview(false);
    const auto previewStatus = preview.DecodeBytes(data, size, root, true);
    if (Shape(root) != before) std::abort();

    GameDbMoveRecord record(true);
    const auto status = record.DecodeBytes(data, size, root, false);
    if (status != previewStatus) std::abort();
    if (status != GameDbMoveRecord::Status::ok) {
        if (Shape(root) != before) std::abort();
        return 0;
    }
    GameDbMoveRecord again(false);
    if (again.Encode(root) != GameDbMoveRecord::Status::ok) return 0;  // over 500 moves
    std::string bytes;
    again.AppendEncoded(bytes);
    RootHolder other;
    GameDbMoveRecord reread(false);
    if (reread.DecodeBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                           other.root(), false) != GameDbMoveRecord::Status::ok) {
        std::abort();
    }
    if (Content(other.root()) != Content(root)) std::abort();
    return 0;
}
