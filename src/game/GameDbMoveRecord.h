// GameDbMoveRecord: one game's record in the moves file of a game-library database: its setup
// stones and main line as a stream of 4-, 6- and 10-bit codes, each written relative to the
// code before it.
//
// In the file a record is a 2-byte big-endian bit count N and (N + 7) / 8 bytes of stream; bit
// i of the stream is bit i % 8 of byte i / 8, and a field's first bit is its least significant.
// Codes: 1..385 point codes (column + 20 * (row - 1); 382 pass), 386 end of setup, 387 black
// setup stones follow, 388 white setup stones follow, 389 the colour of the next move flips.
//
// A record holds at most 5,024 bits. Reading checks the whole record before it touches a node:
// a record cut short, longer than that, or holding a code outside 1..511 or a point off the
// 19x19 board fails and leaves the root as it was. Codes 390..511 are skipped.
#pragma once

#include <cstdint>
#include <string>

class FileStream;
class Node;

class GameDbMoveRecord {
  public:
    static constexpr int kMaxBits = 5024;
    static constexpr int kBufferBytes = kMaxBits / 8;
    static constexpr int kMaxMoves = 500;  // main-line moves a record stores

    static constexpr int kEndSetup = 386;
    static constexpr int kBlackSetup = 387;
    static constexpr int kWhiteSetup = 388;
    static constexpr int kFlipColour = 389;

    // Outcome of encoding or decoding.
    enum class Status {
        ok,
        cutShort,      // reading: the record ends before its announced bits or inside a code
        tooManyBits,   // reading: N above 5,024; writing: the codes need more bits
        badCode,       // reading: a code outside 1..511
        offBoard,      // reading: a setup stone or move off the 19x19 board
        mainLineLong,  // writing: more than 500 moves in the main line
        badMove,       // writing: a main-line move without a colour or point a record holds
    };

    // A code's form: prefix bits (stream order from bit 0) and the value that follows.
    struct Form {
        int value;
        int valueWidth;
        int prefix;
        int prefixWidth;
    };

    // An empty record (no bits, zeroed buffer); encodes root when one is given.
    explicit GameDbMoveRecord(bool collectionMark = false, const Node* root = nullptr);

    // The bits used and the buffer.
    int BitCount() const { return m_bitCount; }
    const uint8_t* Bytes() const { return m_buffer; }
    // The status of the last Encode, Decode or DecodeBytes.
    Status LastStatus() const { return m_status; }

    // --- Writing ---------------------------------------------------------------------------

    // Encodes the root's AB, AW and main line (moves only; nodes without a move carry nothing).
    // Refused (the record then holds no bits) when the main line has more than 500 moves, a
    // move the record cannot hold, or the codes exceed 5,024 bits.
    Status Encode(const Node* root);
    // Appends code in its form; previous becomes code. False, nothing appended, when the bits
    // would not fit.
    bool EncodeCode(int code, int& previous);
    // The form the writer chooses: 382..389 absolute; a neighbour step 4 bits; a near step 6 bits;
    // else absolute.
    static Form CodeForm(int code, int previous);
    // Stores the prefix bits at bit position and the value bits after them; the bits must end by
    // bit 5,024.
    void StoreBits(int prefix, int prefixWidth, int value, int valueWidth, int position);
    // Encodes root and writes the record; false when the root is refused or the stream failed.
    bool Write(FileStream& stream, const Node* root);
    // Writes the encoded record: N high byte, N low byte, then (N + 7) / 8 bytes.
    bool WriteEncoded(FileStream& stream) const;
    // Appends the same bytes to out.
    void AppendEncoded(std::string& out) const;

    // --- Reading ---------------------------------------------------------------------------

    // The next code at position (which advances), relative to previous.
    int ReadCode(int previous, int& position) const;
    int ReadBit(int& position) const;
    int ReadBits2(int& position) const;
    int ReadBits4(int& position) const;
    int ReadBits9(int& position) const;

    // Reads the record at the stream's position and rebuilds root's setup and main line (see
    // DecodeBytes). Cut short when the stream ends early.
    Status Decode(FileStream& stream, Node* root, bool preview);
    // The same from size bytes at data (the record from its two count bytes on; bytes after it
    // are ignored). Setup points are added to the root's AB or AW unless there; each move reuses
    // the current node's first child when it carries that move or none, else becomes a new first
    // child; moves are marked loaded (and collection games with the mark); the root ends marked
    // loaded, and gets PL white when a setup ends with White to play. preview only reads and
    // checks: nothing is changed. On failure nothing is changed either.
    Status DecodeBytes(const uint8_t* data, size_t size, Node* root, bool preview);

  private:
    // Checks the stream and collects what it holds; nothing is changed.
    struct Content;
    Status Scan(Content& content) const;
    void Apply(const Content& content, Node* root) const;

    bool m_collectionMark;                    // moves read get the collection mark
    Status m_status = Status::ok;             // outcome of the last encode or decode
    int m_bitCount = 0;                       // bits used in m_buffer
    uint8_t m_buffer[kBufferBytes + 2] = {};  // the stream; two spare bytes, always zero, keep
                                              // three-byte stores and reads in bounds
};
