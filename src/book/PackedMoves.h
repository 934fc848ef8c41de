// PackedMoves: the move words of a game data, two bytes each, in a buffer that ranges share.
//
// A move word is 12 bits (GoData's layout: colour << 10 | point), so two bytes hold one. The
// buffer is never changed once made: a range of another list (Slice) points into the same
// buffer, so the figures cut from a game keep no moves of their own, and copies cost one
// reference. Lists are rebuilt, never edited in place; a change makes a fresh buffer. The
// reference count is atomic, so lists sharing a buffer may live on different threads. The
// count heads the buffer, so a list is two words: every figure of a large collection's book
// holds one.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

class List;

class PackedMoves {
  public:
    // The bits a move word keeps: the point (10) and the colour (2).
    static constexpr int kWordMask = 0xfff;

    // No moves.
    PackedMoves() = default;
    PackedMoves(const PackedMoves& other) noexcept;
    PackedMoves(PackedMoves&& other) noexcept;
    PackedMoves& operator=(PackedMoves other) noexcept;
    ~PackedMoves();
    // The words of a vector, each masked to 12 bits, in order.
    explicit PackedMoves(const std::vector<uint16_t>& words);
    // The values of a list, each masked to 12 bits, in order.
    static PackedMoves FromList(const List& words);

    // The moves with 0-based indexes from..from + count - 1, clamped to the moves there are;
    // shares this list's buffer.
    PackedMoves Slice(int from, int count) const;

    int Length() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // The word at 0-based index i (0 <= i < Length()).
    int operator[](int i) const { return begin()[i]; }
    int First() const { return (*this)[0]; }
    int Last() const { return (*this)[m_count - 1]; }
    // The words in order, for range-for: each reads as a move word.
    const uint16_t* begin() const {
        return m_buffer != nullptr ? m_buffer->Words() + m_first : nullptr;
    }
    const uint16_t* end() const { return begin() + m_count; }
    // Appends every word to out, in order.
    void AppendTo(List& out) const;
    // Same words in the same order (buffers may differ).
    bool operator==(const PackedMoves& other) const;
    // Same words as the list's values, in the same order.
    bool IsEqual(const List& other) const;

    void Clear() { *this = PackedMoves(); }
    void Swap(PackedMoves& other) noexcept;

  private:
    // The reference count, followed by the words.
    struct Buffer {
        std::atomic<int32_t> references{1};
        int32_t unused = 0;
        uint16_t* Words() { return reinterpret_cast<uint16_t*>(this + 1); }
        const uint16_t* Words() const { return reinterpret_cast<const uint16_t*>(this + 1); }
    };
    // One reference fewer; the buffer goes with the last.
    static void Release(Buffer* buffer) noexcept;

    Buffer* m_buffer = nullptr;  // the shared buffer; null when it was empty
    int32_t m_first = 0;         // index of the first word of this range
    int32_t m_count = 0;         // words in this range
};
