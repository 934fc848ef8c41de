// GameDbInfoRecord: packing a game's values into its 24-byte index record and back.
#include "game/GameDbInfoRecord.h"

#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "game/GameDb.h"
#include "tree/Node.h"

namespace {

// The text members stored by their store index, in the order they are decoded.
constexpr PropID kIndexedMembers[10] = {
    prop::playerBlack, prop::rankBlack, prop::playerWhite, prop::rankWhite, prop::event,
    prop::round,       prop::date,      prop::place,       prop::result,    prop::rules};

// The parts of a KM entry: komi text, handicap text and OH text, split at the first two "|".
void SplitKomiEntry(const String8& entry, String8& komi, String8& handicap, String8& oh) {
    komi.Clear();
    handicap.Clear();
    oh.Clear();
    const int first = entry.FindChar('|');
    if (first < 0) {
        komi = entry;
        return;
    }
    komi.AssignBytes(entry.Text(), first);
    String8 rest;
    (void)entry.RestFrom(first + 1, rest);
    const int second = rest.FindChar('|');
    if (second < 0) {
        handicap = rest;
        return;
    }
    handicap.AssignBytes(rest.Text(), second);
    (void)rest.RestFrom(second + 1, oh);
}

}  // namespace

void GameDbInfoRecord::FromBytes(const uint8_t* data) {
    for (int w = 0; w < 3; ++w) {
        uint64_t value = 0;
        for (int b = 7; b >= 0; --b) value = value << 8 | data[w * 8 + b];
        words[w] = value;
    }
}

void GameDbInfoRecord::ToBytes(uint8_t* out) const {
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 8; ++b) out[w * 8 + b] = uint8_t(words[w] >> (8 * b));
}

bool GameDbInfoRecord::Read(FileStream& stream) {
    uint8_t bytes[kSize];
    for (uint8_t& byte : bytes) {
        const int c = stream.GetChar();
        if (c < 0) return false;
        byte = uint8_t(c);
    }
    FromBytes(bytes);
    return true;
}

bool GameDbInfoRecord::Write(FileStream& stream) const {
    uint8_t bytes[kSize];
    ToBytes(bytes);
    return stream.PutBytes(reinterpret_cast<const char*>(bytes), kSize);
}

uint32_t GameDbInfoRecord::FieldValue(const Field& f) const {
    return uint32_t((words[f.word] >> f.shift) & ((uint64_t(1) << f.width) - 1));
}

void GameDbInfoRecord::SetFieldValue(const Field& f, uint32_t value) {
    const uint64_t mask = ((uint64_t(1) << f.width) - 1) << f.shift;
    words[f.word] = (words[f.word] & ~mask) | ((uint64_t(value) << f.shift) & mask);
}

int GameDbInfoRecord::Position(PropID id) const {
    for (const Field& f : kFields)
        if (f.id == id) return int(FieldValue(f));
    return 0;
}

bool GameDbInfoRecord::Encode(const Node* root, GameDb& db, int fo, int& previousOffset,
                              PropID& failedId) {
    words[0] = words[1] = words[2] = 0;
    for (const Field& f : kFields) {
        const int position = db.FieldPosition(root, f.id, f.width);
        if (position < 0) {
            failedId = f.id;
            return false;
        }
        SetFieldValue(f, uint32_t(position));
    }
    const int64_t delta = int64_t(fo) - previousOffset;
    if (delta < 0 || delta > GameDb::kMaxOffsetDelta) {
        failedId = prop::fileOffset;
        return false;
    }
    SetFieldValue(kOffsetDelta, uint32_t(delta));
    previousOffset = fo;
    return true;
}

void GameDbInfoRecord::Decode(GameDb& db, Node* root, int64_t& runningOffset, int game) const {
    runningOffset += OffsetDelta();
    if (runningOffset > GameDb::kLargestOffset) {
        // A cut offset would load another game's moves: the game is kept without them.
        String8 where;
        where.AppendInt64(runningOffset);
        db.Report(kStrGameDbOffsetTooLarge, game, prop::fileOffset, where);
        RootNode::SetInt(root, prop::fileOffset, 0);
    } else {
        RootNode::SetInt(root, prop::fileOffset, int(runningOffset));
    }
    RootNode::SetInt(root, prop::size, 19);
    for (const Field& f : kFields) {
        const GameDbStrings* table = db.Table(f.id);
        const int position = int(FieldValue(f));
        if (position != 0 && (table == nullptr || position >= table->Count())) {
            String8 where;
            where.AppendInt(position);
            db.Report(kStrGameDbFieldPastTable, game, f.id, where);
        }
    }
    RootNode::SetInt(root, prop::handicap, Handicap(db));
    // The library keeps no komi apart from komi 0: 0 is none, as before.
    if (const int komi = Komi(db); komi != 0) {
        RootNode::SetInt(root, prop::komi, komi);
    } else {
        RootNode::DeleteMember(root, prop::komi);
    }
    String8 text;
    GameName(db, text);
    RootNode::SetText(root, prop::gameName, text);
    Node::SetText(root, prop::gameComment,
                  db.EntryText(Position(prop::gameComment), prop::gameComment));
    OHText(db, text);
    Node::SetText(root, prop::oldHand, text);
    for (PropID id : kIndexedMembers) RootNode::SetStringIndex(root, id, StringIndex(db, id));
}

// --- Accessors -------------------------------------------------------------------------------

int GameDbInfoRecord::Komi(const GameDb& db) const {
    String8 komi, handicap, oh;
    SplitKomiEntry(db.EntryText(Position(prop::komi), prop::komi), komi, handicap, oh);
    return GameDb::KomiFromText(komi);
}

int GameDbInfoRecord::Handicap(const GameDb& db) const {
    String8 komi, handicap, oh;
    SplitKomiEntry(db.EntryText(Position(prop::komi), prop::komi), komi, handicap, oh);
    return handicap.IsEmpty() ? 0 : handicap.ParseInt();
}

void GameDbInfoRecord::OHText(const GameDb& db, String8& out) const {
    String8 komi, handicap;
    SplitKomiEntry(db.EntryText(Position(prop::komi), prop::komi), komi, handicap, out);
}

void GameDbInfoRecord::GameName(const GameDb& db, String8& out) const {
    out = db.EntryText(Position(prop::gameName), prop::gameName);
    GameDb::RestoreGameName(out, db.EntryText(Position(prop::date), prop::date));
}

int GameDbInfoRecord::StringIndex(const GameDb& db, PropID id) const {
    const GameDbStrings* table = db.Table(id);
    return table != nullptr ? table->IdAt(Position(id)) : 0;
}

int GameDbInfoRecord::IntValue(const GameDb& db, PropID id) const {
    switch (id) {
        case prop::size:
            return 19;
        case prop::handicap:
            return Handicap(db);
        case prop::komi:
            return Komi(db);
        case prop::fileOffset:
            return OffsetDelta();
        default:
            return 0;
    }
}

void GameDbInfoRecord::TextValue(const GameDb& db, PropID id, String8& out) const {
    String8 handicap, oh;
    switch (id) {
        case prop::gameName:
            GameName(db, out);
            return;
        case prop::komi:
            SplitKomiEntry(db.EntryText(Position(id), id), out, handicap, oh);
            return;
        case prop::oldHand:
            OHText(db, out);
            return;
        default:
            out = db.EntryText(Position(id), id);
            return;
    }
}
