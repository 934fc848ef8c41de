// GameDbMoveRecord: encoding and decoding one game's setup and main line as a bit stream.
#include "game/GameDbMoveRecord.h"

#include <cassert>
#include <cstring>
#include <vector>

#include "board/PointCode.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr int kNeighbourDelta[4] = {-20, -1, 1, 20};
constexpr int kNearDelta[16] = {-21, -19, 19,  21,  -40, -2, 2,  40,
                                -41, -39, -22, -18, 18,  22, 39, 41};

constexpr int kLastCode = 511;

// A point a setup stone may stand on.
bool IsBoardPoint(int code) {
    return IsOnBoard(code, kMaxBoardSize);
}

// A move a record can hold: a board point, or a pass, tenuki, second pass or resignation.
bool IsRecordMove(int code) {
    return IsBoardPoint(code) || (code > NullPoint && code <= ResignPoint);
}

// Bits the code starting at position takes, from its prefix; 0 when the prefix itself is cut.
int CodeWidthAt(const GameDbMoveRecord& record, int position, int bitCount) {
    int p = position;
    if (record.ReadBit(p) == 1) return 10;
    if (p >= bitCount) return 0;
    return record.ReadBit(p) == 0 ? 4 : 6;
}

}  // namespace

// What a record holds, collected by Scan before anything is changed.
struct GameDbMoveRecord::Content {
    std::vector<int> setup[2];  // black and white setup points in stream order
    std::vector<int> moves;     // coded moves colour << 10 | point in line order
    bool whiteToPlay = false;   // a setup ended with White to play: PL white
};

GameDbMoveRecord::GameDbMoveRecord(bool collectionMark, const Node* root)
    : m_collectionMark(collectionMark) {
    if (root != nullptr) (void)Encode(root);
}

// --- Writing -------------------------------------------------------------------------------

GameDbMoveRecord::Form GameDbMoveRecord::CodeForm(int code, int previous) {
    if (code < kEndSetup - 4 || code > kFlipColour) {
        const int d = code - previous;
        for (int v = 0; v < 4; ++v)
            if (kNeighbourDelta[v] == d) return {v, 2, 0b00, 2};
        for (int v = 0; v < 16; ++v)
            if (kNearDelta[v] == d) return {v, 4, 0b10, 2};  // bits 0 then 1
    }
    return {code, 9, 1, 1};
}

void GameDbMoveRecord::StoreBits(int prefix, int prefixWidth, int value, int valueWidth,
                                 int position) {
    // At most 10 bits from any bit of a byte: three bytes hold them (the buffer has two spare).
    const int width = prefixWidth + valueWidth;
    assert(position >= 0 && position + width <= kMaxBits && width <= 16);
    const int shift = position & 7;
    uint8_t* at = m_buffer + (position >> 3);
    const uint32_t mask = ((1u << width) - 1) << shift;
    const uint32_t bits = (uint32_t(prefix) | uint32_t(value) << prefixWidth) << shift;
    uint32_t word = uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16;
    word = (word & ~mask) | (bits & mask);
    at[0] = uint8_t(word);
    at[1] = uint8_t(word >> 8);
    at[2] = uint8_t(word >> 16);
}

bool GameDbMoveRecord::EncodeCode(int code, int& previous) {
    const Form form = CodeForm(code, previous);
    const int width = form.prefixWidth + form.valueWidth;
    if (m_bitCount + width > kMaxBits) return false;
    StoreBits(form.prefix, form.prefixWidth, form.value, form.valueWidth, m_bitCount);
    m_bitCount += width;
    previous = code;
    return true;
}

GameDbMoveRecord::Status GameDbMoveRecord::Encode(const Node* root) {
    m_bitCount = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    m_status = Status::ok;
    int previous = 0;
    bool fits = true;
    auto put = [&](int code) { fits = fits && EncodeCode(code, previous); };

    bool setupWritten[2] = {false, false};
    for (int colour = 1; colour <= 2; ++colour) {
        List points;
        if (!Node::GetList(root, Property::IdForColor(prop::addBlack, colour), points) ||
            points.IsEmpty()) {
            continue;
        }
        put(colour == 1 ? kBlackSetup : kWhiteSetup);
        for (int i = 0, n = points.Length(); i < n; ++i) put(int(points.Nth(i)));
        setupWritten[colour - 1] = true;
    }
    if (setupWritten[0] || setupWritten[1]) put(kEndSetup);

    int expected = setupWritten[0] && !setupWritten[1] ? White : Black;
    int moves = 0;
    for (const Node* n = Node::FirstChild(root); n != nullptr && fits; n = Node::FirstChild(n)) {
        if (!Node::IsMove(n)) continue;  // a node without a move has nothing to store
        int move = 0;
        Node::GetMove(move, n);
        const int point = move & 0x3ff;
        const int colour = move >> 10;
        if ((colour != Black && colour != White) || !IsRecordMove(point)) {
            m_status = Status::badMove;
            break;
        }
        if (++moves > kMaxMoves) {
            m_status = Status::mainLineLong;
            break;
        }
        if (colour != expected) {
            put(kFlipColour);
            expected = colour;
        }
        put(point);
        expected = Opponent(expected);
    }
    if (m_status == Status::ok && !fits) m_status = Status::tooManyBits;
    if (m_status != Status::ok) {
        m_bitCount = 0;
        std::memset(m_buffer, 0, sizeof m_buffer);
    }
    return m_status;
}

void GameDbMoveRecord::AppendEncoded(std::string& out) const {
    out.push_back(char(m_bitCount >> 8));
    out.push_back(char(m_bitCount & 0xff));
    out.append(reinterpret_cast<const char*>(m_buffer), size_t((m_bitCount + 7) / 8));
}

bool GameDbMoveRecord::WriteEncoded(FileStream& stream) const {
    std::string bytes;
    AppendEncoded(bytes);
    return stream.PutBytes(bytes.data(), int(bytes.size()));
}

bool GameDbMoveRecord::Write(FileStream& stream, const Node* root) {
    return Encode(root) == Status::ok && WriteEncoded(stream);
}

// --- Reading -------------------------------------------------------------------------------

int GameDbMoveRecord::ReadBit(int& position) const {
    const int bit = (m_buffer[position >> 3] >> (position & 7)) & 1;
    ++position;
    return bit;
}

int GameDbMoveRecord::ReadBits2(int& position) const {
    const int low = ReadBit(position);
    return low | ReadBit(position) << 1;
}

int GameDbMoveRecord::ReadBits4(int& position) const {
    const int low = ReadBits2(position);
    return low | ReadBits2(position) << 2;
}

int GameDbMoveRecord::ReadBits9(int& position) const {
    const int low = ReadBits4(position);
    const int middle = ReadBits4(position);
    return low | middle << 4 | ReadBit(position) << 8;
}

int GameDbMoveRecord::ReadCode(int previous, int& position) const {
    if (ReadBit(position) == 1) return ReadBits9(position);
    if (ReadBit(position) == 0) return previous + kNeighbourDelta[ReadBits2(position)];
    return previous + kNearDelta[ReadBits4(position)];
}

GameDbMoveRecord::Status GameDbMoveRecord::Scan(Content& content) const {
    int position = 0;
    int previous = 0;
    int colour = Black;
    int setupColour = 0;
    while (position < m_bitCount) {
        const int width = CodeWidthAt(*this, position, m_bitCount);
        if (width == 0 || position + width > m_bitCount) return Status::cutShort;
        const int code = ReadCode(previous, position);
        if (code < 1 || code > kLastCode) return Status::badCode;
        previous = code;
        switch (code) {
            case kEndSetup:
                setupColour = 0;
                if (colour == White) content.whiteToPlay = true;
                continue;
            case kBlackSetup:
                setupColour = Black;
                colour = White;
                continue;
            case kWhiteSetup:
                setupColour = White;
                colour = Black;
                continue;
            case kFlipColour:
                colour = Opponent(colour);
                continue;
            default:
                break;
        }
        if (code > kFlipColour) continue;  // not written; skipped
        if (setupColour != 0) {
            if (!IsBoardPoint(code)) return Status::offBoard;
            content.setup[setupColour - 1].push_back(code);
            continue;
        }
        if (!IsRecordMove(code)) return Status::offBoard;
        content.moves.push_back(colour << 10 | code);
        colour = Opponent(colour);
    }
    return Status::ok;
}

void GameDbMoveRecord::Apply(const Content& content, Node* root) const {
    // Cleared first, so that the setup added here is not taken for the user's (a game whose
    // information the user changed keeps that mark).
    const NodeFlags userMark = Node::FlagsOf(root) & kNodeUserChanged;
    Node::RemoveMarks(root, kNodeLoaded | kNodeUserChanged);
    for (int colour = 1; colour <= 2; ++colour) {
        const std::vector<int>& points = content.setup[colour - 1];
        if (points.empty()) continue;
        const PropID id = Property::IdForColor(prop::addBlack, colour);
        List list;
        (void)Node::GetList(root, id, list);
        bool changed = false;
        for (int p : points) {
            if (list.Contains(p)) continue;
            list.Append(p);
            changed = true;
        }
        if (changed) Node::SetList(root, id, list);
    }
    if (content.whiteToPlay) Node::SetInt(root, prop::player, White);

    Node* current = root;
    for (int move : content.moves) {
        Node* child = Node::FirstChild(current);
        int existing = 0;
        if (child != nullptr) Node::GetMove(existing, child);
        if (child == nullptr || (Node::IsMove(child) && existing != move)) {
            child = Node::AddFirstChild(current, true);
        }
        Node::RemoveMarks(child, kNodeUserChanged);
        Node::SetMove(child, move, false);
        if (m_collectionMark) Node::AddMarks(child, kNodeCollectionGame);
        Node::AddMarks(child, kNodeLoaded);
        current = child;
    }
    Node::AddMarks(root, kNodeLoaded | userMark);
}

GameDbMoveRecord::Status GameDbMoveRecord::DecodeBytes(const uint8_t* data, size_t size, Node* root,
                                                       bool preview) {
    m_bitCount = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    if (size < 2) return m_status = Status::cutShort;
    const int bits = data[0] << 8 | data[1];
    if (bits > kMaxBits) return m_status = Status::tooManyBits;
    const size_t bytes = size_t((bits + 7) / 8);
    if (size - 2 < bytes) return m_status = Status::cutShort;
    std::memcpy(m_buffer, data + 2, bytes);
    m_bitCount = bits;
    Content content;
    m_status = Scan(content);
    if (m_status == Status::ok && !preview) Apply(content, root);
    return m_status;
}

GameDbMoveRecord::Status GameDbMoveRecord::Decode(FileStream& stream, Node* root, bool preview) {
    uint8_t bytes[2 + kBufferBytes];
    const int high = stream.GetChar();
    const int low = high < 0 ? -1 : stream.GetChar();
    if (low < 0) return DecodeBytes(bytes, 0, root, preview);
    bytes[0] = uint8_t(high);
    bytes[1] = uint8_t(low);
    const int bits = high << 8 | low;
    if (bits > kMaxBits) return DecodeBytes(bytes, 2, root, preview);
    size_t size = 2;
    for (int i = 0, n = (bits + 7) / 8; i < n; ++i) {
        const int c = stream.GetChar();
        if (c < 0) break;
        bytes[size++] = uint8_t(c);
    }
    return DecodeBytes(bytes, size, root, preview);
}
