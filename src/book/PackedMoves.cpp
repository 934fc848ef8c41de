// PackedMoves: packed move words in a shared buffer.
#include "book/PackedMoves.h"

#include <algorithm>
#include <new>
#include <utility>

#include "foundation/List.h"

PackedMoves::PackedMoves(const std::vector<uint16_t>& words) {
    if (words.empty()) return;
    void* room = ::operator new(sizeof(Buffer) + words.size() * sizeof(uint16_t));
    m_buffer = new (room) Buffer;
    uint16_t* out = m_buffer->Words();
    for (size_t i = 0; i < words.size(); ++i) out[i] = uint16_t(words[i] & kWordMask);
    m_count = int32_t(words.size());
}

PackedMoves::PackedMoves(const PackedMoves& other) noexcept
    : m_buffer(other.m_buffer), m_first(other.m_first), m_count(other.m_count) {
    if (m_buffer != nullptr) m_buffer->references.fetch_add(1, std::memory_order_relaxed);
}

PackedMoves::PackedMoves(PackedMoves&& other) noexcept
    : m_buffer(std::exchange(other.m_buffer, nullptr)),
      m_first(std::exchange(other.m_first, 0)),
      m_count(std::exchange(other.m_count, 0)) {}

PackedMoves& PackedMoves::operator=(PackedMoves other) noexcept {
    Swap(other);
    return *this;
}

PackedMoves::~PackedMoves() { Release(m_buffer); }

void PackedMoves::Release(Buffer* buffer) noexcept {
    if (buffer == nullptr || buffer->references.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    buffer->~Buffer();
    ::operator delete(static_cast<void*>(buffer));
}

PackedMoves PackedMoves::FromList(const List& words) {
    std::vector<uint16_t> packed;
    for (ListIterator it(words); it; ++it) packed.push_back(uint16_t(*it & kWordMask));
    return PackedMoves(packed);
}

PackedMoves PackedMoves::Slice(int from, int count) const {
    from = std::clamp(from, 0, m_count);
    count = std::clamp(count, 0, m_count - from);
    PackedMoves range;
    if (count == 0) return range;
    range = *this;
    range.m_first = m_first + from;
    range.m_count = count;
    return range;
}

void PackedMoves::AppendTo(List& out) const {
    for (const int word : *this) out.Append(word);
}

bool PackedMoves::operator==(const PackedMoves& other) const {
    return std::equal(begin(), end(), other.begin(), other.end());
}

bool PackedMoves::IsEqual(const List& other) const {
    ListIterator it(other);
    for (const int word : *this) {
        if (!it || *it != word) return false;
        ++it;
    }
    return !it;
}

void PackedMoves::Swap(PackedMoves& other) noexcept {
    std::swap(m_buffer, other.m_buffer);
    std::swap(m_first, other.m_first);
    std::swap(m_count, other.m_count);
}
