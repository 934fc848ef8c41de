#include "board/GoBoardTestSupport.h"

#include <algorithm>

namespace {

// The core start-up fills the Zobrist tables; test programs fill them here, before any test.
const bool kHashTablesFilled = HashCode::TablesReady() || HashCode::InitTables();

}  // namespace

GoBoardParam MakeParam(int size, int rules) {
    return GoBoardParam(size, 0, rules, CouponStack(0, 0, 0), 0.0);
}

std::vector<int> ListValues(const List& list) {
    std::vector<int> values;
    for (ListIterator it(list); it; ++it) values.push_back(static_cast<int>(*it));
    return values;
}

void SetupFromText(GoBoard& board, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        int col = 0;
        for (char ch : rows[r]) {
            if (ch == ' ') continue;
            ++col;
            const int p = Pt(col, static_cast<int>(r) + 1);
            if (ch == 'X') (void)board.AddStone(p, Black);
            if (ch == 'O') (void)board.AddStone(p, White);
        }
    }
}

std::vector<std::string> PositionText(const GoBoard& board) {
    std::vector<std::string> rows;
    for (int row = 1; row <= board.size; ++row) {
        std::string text;
        for (int col = 1; col <= board.size; ++col) {
            const int c = board.color[Pt(col, row)] & 3;
            text += c == Black ? 'X' : c == White ? 'O' : '.';
        }
        rows.push_back(text);
    }
    return rows;
}

BoardSnapshot TakeSnapshot(const GoBoard& board, std::vector<std::string>* names) {
    BoardSnapshot snap;
    // Room for the fixed words and a few liberties per block, so that boards of many thousand
    // blocks are not copied over and over while the vector grows.
    snap.words.reserve(2048 + 12 * size_t(std::max(board.numBlocks, 1)));
    // Names are built only when asked for: snapshots are taken after every step of long runs.
    auto add = [&](const char* name, int index, int sub, int64_t value) {
        snap.words.push_back(value);
        if (!names) return;
        std::string text = name;
        if (index >= 0) text += "[" + std::to_string(index) + "]";
        if (sub >= 0) text += "[" + std::to_string(sub) + "]";
        names->push_back(text);
    };
    add("size", -1, -1, board.size);
    add("toPlay", -1, -1, board.toPlay);
    add("hash.m_code1", -1, -1, board.hash.m_code1);
    add("hash.m_code2", -1, -1, board.hash.m_code2);
    add("moveCount", -1, -1, board.moveCount);
    add("prisoners", 0, -1, board.prisoners[0]);
    add("prisoners", 1, -1, board.prisoners[1]);
    add("couponState.value", -1, -1, board.couponState.value);
    add("couponState.score", -1, -1, board.couponState.score);
    add("couponState.takes", -1, -1, board.couponState.cheapTakes);
    add("changeTop", -1, -1, board.changeTop);
    add("numStonesOnBoard", 0, -1, board.numStonesOnBoard[0]);
    add("numStonesOnBoard", 1, -1, board.numStonesOnBoard[1]);
    add("allBlocksHaveLiberties", -1, -1, board.allBlocksHaveLiberties);
    add("lastPassColour", -1, -1, board.lastPassColour);
    add("passCount", -1, -1, board.passCount);
    add("koPoint", -1, -1, board.koPoint);
    add("koColour", -1, -1, board.koColour);
    add("numBlocks", -1, -1, board.numBlocks);
    add("undoStack.count", -1, -1, board.undoStack.count);
    add("undoPool.used", -1, -1, board.undoPool.used);
    for (int c = Black; c <= White; ++c)
        for (int w = 0; w < PointSet::kNumWords; ++w)
            add("position.bits", c, w, board.position[c].bits[w]);
    for (int w = 0; w < PointSet::kNumWords; ++w)
        add("emptyPoints.bits", w, -1, board.emptyPoints.bits[w]);
    for (int p = 0; p < kNumPointSlots; ++p) {
        add("color", p, -1, board.color[p]);
        add("nbBits", p, -1, board.nbBits[p]);
        if (board.color[p] & 3) {
            add("nextStone", p, -1, board.nextStone[p]);
            add("block", p, -1, board.block[p]);
        }
    }
    for (int b = 1; b < board.numBlocks; ++b) {
        const BlockInfo& info = board.BlockRecord(b);
        add("blocks.header", b, -1, info.header);
        add("blocks.flags", b, -1, info.flags);
        add("blocks.liberties.count", b, -1, info.liberties.count);
        add("blocks.liberties.capacity", b, -1, info.liberties.capacity);
        add("blocks.liberties.start", b, -1, info.liberties.start);
        const int* libs = board.LibertyData(info);
        for (int i = 0; i < info.liberties.count; ++i) add("blocks.liberty", b, i, libs[i]);
    }
    return snap;
}

std::string CompareSnapshots(const BoardSnapshot& expected, const BoardSnapshot& actual,
                             const GoBoard& board) {
    if (expected.words == actual.words) return {};
    std::vector<std::string> names;
    TakeSnapshot(board, &names);
    const size_t n = std::min(expected.words.size(), actual.words.size());
    for (size_t i = 0; i < n; ++i) {
        if (expected.words[i] != actual.words[i]) {
            return names[i] + ": expected " + std::to_string(expected.words[i]) + ", got " +
                   std::to_string(actual.words[i]);
        }
    }
    if (expected.words.size() != actual.words.size())
        return "snapshot lengths differ: expected " + std::to_string(expected.words.size()) +
               ", got " + std::to_string(actual.words.size());
    return {};
}

namespace {

const int kDirections[8] = {DirUp,     DirLeft,    DirRight,    DirDown,
                            DirUpLeft, DirUpRight, DirDownLeft, DirDownRight};

std::string At(int p) {
    return " at point " + std::to_string(p);
}

// The neighbour word of q recomputed from the colour words.
uint32_t ExpectedNbBits(const GoBoard& board, int q) {
    uint32_t word = 0;
    for (int i = 0; i < 8; ++i) {
        const int n = q + kDirections[i];
        if (!IsOnBoard(n, board.size)) continue;
        const int bit = 1 << (i & 3);
        const int diagonal = i >= 4 ? 4 : 0;
        const int c = board.color[n] & 3;
        word |= static_cast<uint32_t>(bit) << (8 * c + diagonal);
        if (c != 0) word |= static_cast<uint32_t>(bit) << (24 + diagonal);
    }
    return word;
}

}  // namespace

std::string CheckConsistency(const GoBoard& board) {
    const int size = board.size;
    int stones[3] = {0, 0, 0};
    for (int p = 0; p < kNumPointSlots; ++p) {
        const int word = board.color[p];
        if (!IsOnBoard(p, size)) {
            if (word != GoBoard::kBorder) return "colour word of an off-board slot" + At(p);
            continue;
        }
        const int c = word & 3;
        if (c == 3) return "colour bits 3" + At(p);
        if (c != 0) {
            if (word != c) return "stone colour word with extra bits" + At(p);
            ++stones[c];
        } else if ((word & ~GoBoard::kNeverOccupied) != GoBoard::kEmpty) {
            return "empty colour word" + At(p);
        }
        if (board.emptyPoints.Contains(p) != (c == 0)) return "emptyPoints" + At(p);
        if (board.position[Black].Contains(p) != (c == Black)) return "black set" + At(p);
        if (board.position[White].Contains(p) != (c == White)) return "white set" + At(p);
        if (board.nbBits[p] != ExpectedNbBits(board, p)) return "neighbour word" + At(p);
    }
    if (stones[1] != board.numStonesOnBoard[0] || stones[2] != board.numStonesOnBoard[1])
        return "stone counts";

    // Blocks by naive flood fill. Per-point marks instead of sets keep this cheap enough to
    // run after every step of long random games.
    uint8_t seen[kNumPointSlots] = {};
    std::vector<uint8_t> recordSeen(board.numBlocks, 0);
    bool someBlockWithoutLiberty = false;
    int part[kNumPointSlots];
    for (int p = 1; p < kNumPointSlots; ++p) {
        const int c = board.color[p] & 3;
        if (!IsOnBoard(p, size) || c == 0 || seen[p]) continue;
        int numStones = 0;
        int numLibs = 0;
        uint8_t isLib[kNumPointSlots] = {};
        part[numStones++] = p;
        seen[p] = 1;
        for (int i = 0; i < numStones; ++i) {
            for (int d = 0; d < 4; ++d) {
                const int n = part[i] + kDirections[d];
                if (!IsOnBoard(n, size)) continue;
                if ((board.color[n] & 3) == 0 && !isLib[n]) {
                    isLib[n] = 1;
                    ++numLibs;
                }
                if ((board.color[n] & 3) == c && !seen[n]) {
                    seen[n] = 1;
                    part[numStones++] = n;
                }
            }
        }
        const int b = board.block[p];
        if (b <= 0 || b >= board.numBlocks) return "block index out of range" + At(p);
        if (recordSeen[b]++) return "two blocks share a record" + At(p);
        int anchor = p;
        for (int i = 0; i < numStones; ++i) {
            if (board.block[part[i]] != b)
                return "stone in another record than its block" + At(part[i]);
            anchor = std::min(anchor, part[i]);
        }
        const BlockInfo& info = board.BlockRecord(b);
        if (info.NumStones() != numStones) return "stone count" + At(p);
        if (info.Anchor() != anchor) return "anchor" + At(p);
        uint8_t onRing[kNumPointSlots] = {};
        int ringLength = 0;
        int s = p;
        do {
            if (onRing[s] || board.block[s] != b || ++ringLength > numStones) return "ring" + At(p);
            onRing[s] = 1;
            s = board.nextStone[s];
        } while (s != p);
        if (ringLength != numStones) return "ring misses stones" + At(p);
        const int* data = board.LibertyData(info);
        if (info.liberties.count != numLibs) return "liberty count" + At(p);
        for (int i = 0; i < info.liberties.count; ++i) {
            if (data[i] < 0 || data[i] >= kNumPointSlots || isLib[data[i]] != 1)
                return "liberty list" + At(p);
            isLib[data[i]] = 2;  // listed twice would fail the test above
        }
        if (info.liberties.count >= info.liberties.capacity) return "no scratch slot" + At(p);
        if (numLibs == 0) someBlockWithoutLiberty = true;
    }
    if (board.allBlocksHaveLiberties != (someBlockWithoutLiberty ? 0 : 1))
        return "allBlocksHaveLiberties is " + std::to_string(board.allBlocksHaveLiberties);
    if (board.AllBlocksHaveLiberties() == someBlockWithoutLiberty)
        return "AllBlocksHaveLiberties()";
    return {};
}

HashCode StonesHash(const GoBoard& board) {
    HashCode code;
    for (int p = 1; p < kNumPointSlots; ++p) {
        const int c = board.color[p] & 3;
        if (IsOnBoard(p, board.size) && c != 0) code.Add(HashCode::StoneIndex(p, c));
    }
    return code;
}
