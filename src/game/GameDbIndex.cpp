// GameDb: writing and reading the game records of the index file around the string section.
#include <cstdlib>

#include "foundation/FileStream.h"
#include "foundation/InputLimits.h"
#include "foundation/StringIds.h"
#include "game/GameDb.h"
#include "game/GameDbInfoRecord.h"
#include "game/GameDbLineReader.h"
#include "tree/Node.h"

namespace {

// Each game's FO as the root holds it (a loaded game's is negative).
std::vector<int> RootOffsets(const std::vector<Node*>& games) {
    std::vector<int> offsets;
    offsets.reserve(games.size());
    for (const Node* root : games)
        offsets.push_back(std::abs(RootNode::GetInt(root, prop::fileOffset)));
    return offsets;
}

}  // namespace

bool GameDb::EncodeRecords(const std::vector<Node*>& games, const std::vector<int>& offsets,
                           std::string& records) {
    records.clear();
    records.reserve(games.size() * GameDbInfoRecord::kSize);
    int previous = 0;
    String8 name, value;
    for (size_t i = 0; i < games.size(); ++i) {
        const Node* root = games[i];
        const int game = int(i) + 1;
        GameDbInfoRecord record;
        PropID failed = prop::none;
        if (!record.Encode(root, *this, offsets[i], previous, failed)) {
            // A position that fits no field is a full table; a value missing from its table too.
            String8 detail;
            if (failed == prop::fileOffset) {
                detail.AppendInt(offsets[i] - previous);
            } else {
                ValueText(root, failed, detail);
            }
            Report(failed == prop::fileOffset ? kStrGameDbWriteOffset : kStrGameDbWriteTableFull,
                   game, failed, detail);
            return false;
        }
        // GN must read back as it is (its date placeholder restored from DT).
        name = EntryText(record.Position(prop::gameName), prop::gameName);
        RestoreGameName(name, EntryText(record.Position(prop::date), prop::date));
        (void)Node::GetText(root, prop::gameName, value);
        value.ReplaceChar('\r', ' ');
        value.ReplaceChar('\n', ' ');
        value.ReplaceChar('\t', ' ');
        if (name != value && !(value.IsBlank() && name.IsEmpty())) {
            Report(kStrGameDbWriteGameName, game, prop::gameName, value);
            return false;
        }
        uint8_t bytes[GameDbInfoRecord::kSize];
        record.ToBytes(bytes);
        records.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    return true;
}

bool GameDb::WriteRecords(FileStream& stream, const std::vector<Node*>& games) {
    std::string records;
    if (!EncodeRecords(games, RootOffsets(games), records)) return false;
    return stream.PutBytes(records.data(), int(records.size()));
}

bool GameDb::WriteIndex(FileStream& stream, const std::vector<Node*>& games) {
    std::string records;
    if (!EncodeRecords(games, RootOffsets(games), records)) return false;
    WriteStrings(stream);
    return stream.PutBytes(records.data(), int(records.size()));
}

bool GameDb::ReadRecords(const char* data, size_t size, size_t offset, std::vector<Node*>& roots) {
    int64_t running = 0;
    const size_t whole = (size - offset) / GameDbInfoRecord::kSize;
    if (whole > size_t(inputlimits::kMaxDatabaseGames)) {
        // Refused before any game is made: each takes a few hundred bytes.
        String8 detail;
        detail.AppendInt64(int64_t(whole));
        detail << " > ";
        detail.AppendInt64(inputlimits::kMaxDatabaseGames);
        Report(kStrGameDbTooManyGames, 0, 0, detail);
        return false;
    }
    roots.reserve(roots.size() + whole);
    for (size_t i = 0; i < whole; ++i) {
        GameDbInfoRecord record;
        record.FromBytes(reinterpret_cast<const uint8_t*>(data + offset) +
                         i * GameDbInfoRecord::kSize);
        Node* root = Node::NewRoot();
        record.Decode(*this, root, running, int(roots.size()) + 1);
        roots.push_back(root);
    }
    if (const size_t rest = (size - offset) % GameDbInfoRecord::kSize; rest != 0) {
        String8 where;
        where.AppendInt(int(rest));
        Report(kStrGameDbRecordCut, int(roots.size()) + 1, 0, where);
    }
    return true;
}

bool GameDb::ReadIndexBytes(const char* data, size_t size, std::vector<Node*>& roots) {
    roots.clear();
    LineReader lines(data, size);
    if (!ReadStringSection(lines)) return false;
    return ReadRecords(data, size, lines.Position(), roots);
}

bool GameDb::ReadIndex(FileStream& stream, std::vector<Node*>& roots) {
    if (m_fileName.IsEmpty()) m_fileName = stream.Path();
    String8 bytes;
    stream.ReadAll(bytes);
    const bool read = ReadIndexBytes(bytes.Text(), size_t(bytes.Length()), roots);
    if (stream.HasError()) {
        Report(kStrGameDbReadFailed, 0, 0);
        return false;
    }
    return read;
}
