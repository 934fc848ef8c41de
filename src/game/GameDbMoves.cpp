// GameDb: reading one game's moves record from the moves file.
#include "foundation/FileStream.h"
#include "game/GameDb.h"
#include "game/GameDbMessages.h"
#include "game/GameDbMoveRecord.h"
#include "tree/Node.h"

namespace {

int StatusMessage(GameDbMoveRecord::Status status) {
    switch (status) {
        case GameDbMoveRecord::Status::tooManyBits:
            return gamedbmsg::kMovesTooLong;
        case GameDbMoveRecord::Status::badCode:
            return gamedbmsg::kMovesBadCode;
        case GameDbMoveRecord::Status::offBoard:
            return gamedbmsg::kMovesOffBoard;
        default:
            return gamedbmsg::kMovesCut;
    }
}

}  // namespace

Node* GameDb::ReadGameMoves(FileStream& stream, int offset, Node* root, bool collectionMark,
                            bool preview, GameDbProblem* problem) {
    if (root == nullptr || !Node::IsRoot(root) || offset < 0) return nullptr;
    stream.Seek(offset);
    GameDbMoveRecord record(collectionMark);
    const GameDbMoveRecord::Status status = record.Decode(stream, root, preview);
    if (status != GameDbMoveRecord::Status::ok || stream.HasError()) {
        if (problem != nullptr) {
            problem->stringId = stream.HasError() ? gamedbmsg::kReadFailed : StatusMessage(status);
            problem->property = prop::fileOffset;
            problem->detail.Clear();
            problem->detail.AppendInt(offset);
        }
        return nullptr;
    }
    if (collectionMark && !preview) Node::AddMarks(root, kNodeCollectionGame);
    return root;
}
