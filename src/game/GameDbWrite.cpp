// GameDb: writing a whole database. Every game is checked and encoded before a byte is written;
// then both files are written beside their targets and put in place only when both are whole.
#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "game/GameDb.h"
#include "game/GameDbMoveRecord.h"
#include "tree/Node.h"

namespace {

int MovesRefusal(GameDbMoveRecord::Status status) {
    switch (status) {
        case GameDbMoveRecord::Status::mainLineLong:
            return kStrGameDbWriteMainLine;
        case GameDbMoveRecord::Status::badMove:
            return kStrGameDbWriteBadMove;
        default:
            return kStrGameDbWriteRecordFull;
    }
}

}  // namespace

bool GameDb::WriteDatabase(const String8& indexPath, const std::vector<Node*>& games) {
    Reset();
    if (m_fileName.IsEmpty()) m_fileName = indexPath;
    if (MovesPath(indexPath) == indexPath) {
        // Without the ending ".index.kvd" both files would be one.
        Report(kStrGameDbWriteFailed, 0, 0, indexPath);
        return false;
    }
    // The moves file: one byte before the first record (FO 0 means "no moves"), then the
    // records in game order.
    std::string moves(1, '\0');
    std::vector<int> offsets;
    offsets.reserve(games.size());
    for (size_t i = 0; i < games.size(); ++i) {
        Node* root = games[i];
        const int game = int(i) + 1;
        if (Node::MovesNotLoaded(root) && !Node::LoadMoves(root, false)) {
            Report(kStrGameDbWriteMovesNotLoaded, game, prop::fileOffset);
            return false;
        }
        const int size = RootNode::GetInt(root, prop::size);
        if (size != 19 && size != 0) {
            String8 detail;
            detail.AppendInt(size);
            Report(kStrGameDbWriteBoardSize, game, prop::size, detail);
            return false;
        }
        if (moves.size() > size_t(kLargestOffset)) {
            Report(kStrGameDbWriteFileTooLarge, game, prop::fileOffset);
            return false;
        }
        GameDbMoveRecord record;
        const GameDbMoveRecord::Status status = record.Encode(root);
        if (status != GameDbMoveRecord::Status::ok) {
            Report(MovesRefusal(status), game, prop::move);
            return false;
        }
        offsets.push_back(int(moves.size()));
        record.AppendEncoded(moves);
    }
    BuildStrings(games);
    std::string records;
    if (!EncodeRecords(games, offsets, records)) return false;

    FileStream index(indexPath, FileStream::kWrite);
    FileStream movesFile(MovesPath(indexPath), FileStream::kWrite);
    WriteStrings(index);
    index.PutBytes(records.data(), int(records.size()));
    movesFile.PutBytes(moves.data(), int(moves.size()));
    if (!index.IsOpen() || !movesFile.IsOpen() || index.Flush(false) != 0 ||
        movesFile.Flush(false) != 0 || index.HasError() || movesFile.HasError()) {
        index.Abandon();
        movesFile.Abandon();
        (void)index.Close();
        (void)movesFile.Close();
        Report(kStrGameDbWriteFailed, 0, 0);
        return false;
    }
    // The moves go in place first: an index never names records its moves file lacks.
    const bool movesPlaced = movesFile.Close();
    if (!movesPlaced) index.Abandon();
    const bool indexPlaced = index.Close() && movesPlaced;
    if (!indexPlaced) Report(kStrGameDbWriteFailed, 0, 0);
    return indexPlaced;
}
