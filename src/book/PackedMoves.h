// PackedMoves: the move words of a game data, two bytes each, in a buffer that ranges share.
//
// A move word is 12 bits (GoData's layout: colour << 10 | point), so two bytes hold one. The
// buffer is never changed once made: a range of another list (Slice) points into the same
// buffer, so the figures cut from a game keep no moves of their own, and copies cost one
// reference. Lists are rebuilt, never edited in place; a change makes a fresh buffer. The
// reference count is atomic, so lists sharing a buffer may live on different threads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class List;

class PackedMoves {
  public:
    // The bits a move word keeps: the point (10) and the colour (2).
    static constexpr int kWordMask = 0xfff;

    // No moves.
    PackedMoves() = default;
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
    int operator[](int i) const { return m_words.get()[m_first + i]; }
    int First() const { return (*this)[0]; }
    int Last() const { return (*this)[m_count - 1]; }
    // The words in order, for range-for: each reads as a move word.
    const uint16_t* begin() const { return m_words.get() + m_first; }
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
    std::shared_ptr<const uint16_t[]> m_words;  // the shared buffer; null when it was empty
    int32_t m_first = 0;                        // index of the first word of this range
    int32_t m_count = 0;                        // words in this range
};
