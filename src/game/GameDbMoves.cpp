// GameDb: reading one game's moves record from the moves file.
#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "game/GameDb.h"
#include "game/GameDbMoveRecord.h"
#include "tree/Node.h"

namespace {

int StatusMessage(GameDbMoveRecord::Status status) {
    switch (status) {
        case GameDbMoveRecord::Status::tooManyBits:
            return kStrGameDbMovesTooLong;
        case GameDbMoveRecord::Status::badCode:
            return kStrGameDbMovesBadCode;
        case GameDbMoveRecord::Status::offBoard:
            return kStrGameDbMovesOffBoard;
        default:
            return kStrGameDbMovesCut;
    }
}

// The answer of a read: root on success (with the collection mark when asked for), else null
// with problem, when given, saying why.
Node* Finish(GameDbMoveRecord::Status status, bool readFailed, int offset, Node* root,
             bool collectionMark, bool preview, GameDbProblem* problem) {
    if (status == GameDbMoveRecord::Status::ok && !readFailed) {
        if (collectionMark && !preview) Node::AddMarks(root, kNodeCollectionGame);
        return root;
    }
    if (problem != nullptr) {
        problem->stringId = readFailed ? kStrGameDbReadFailed : StatusMessage(status);
        problem->property = prop::fileOffset;
        problem->detail.Clear();
        problem->detail.AppendInt(offset);
    }
    return nullptr;
}

}  // namespace

Node* GameDb::ReadGameMoves(FileStream& stream, int offset, Node* root, bool collectionMark,
                            bool preview, GameDbProblem* problem) {
    if (root == nullptr || !Node::IsRoot(root) || offset < 0) return nullptr;
    stream.Seek(offset);
    GameDbMoveRecord record(collectionMark);
    const GameDbMoveRecord::Status status = record.Decode(stream, root, preview);
    return Finish(status, stream.HasError(), offset, root, collectionMark, preview, problem);
}

Node* GameDb::ReadGameMoves(const uint8_t* data, size_t size, int offset, Node* root,
                            bool collectionMark, bool preview, GameDbProblem* problem) {
    if (root == nullptr || !Node::IsRoot(root) || offset < 0) return nullptr;
    GameDbMoveRecord record(collectionMark);
    const size_t at = size_t(offset) < size ? size_t(offset) : size;
    const GameDbMoveRecord::Status status = record.DecodeBytes(data + at, size - at, root, preview);
    return Finish(status, false, offset, root, collectionMark, preview, problem);
}

void GameDb::CheckMoveOffsets(int64_t movesBytes, const std::vector<Node*>& roots) {
    for (size_t i = 0; i < roots.size(); ++i) {
        const int offset = RootNode::GetInt(roots[i], prop::fileOffset);
        if (offset <= 0) continue;  // no moves
        if (movesBytes < 0) {
            Report(kStrGameDbMovesMissing, 0, 0, MovesPath(m_fileName));
            return;
        }
        if (offset >= movesBytes) {
            String8 detail;
            detail.AppendInt(offset);
            Report(kStrGameDbMovesPastEnd, int(i) + 1, prop::fileOffset, detail);
        }
    }
}
