// PackedMoves: packed move words in a shared buffer.
#include "book/PackedMoves.h"

#include <algorithm>
#include <utility>

#include "foundation/List.h"

PackedMoves::PackedMoves(const std::vector<uint16_t>& words) {
    if (words.empty()) return;
    std::shared_ptr<uint16_t[]> buffer = std::make_shared_for_overwrite<uint16_t[]>(words.size());
    for (size_t i = 0; i < words.size(); ++i) buffer[i] = uint16_t(words[i] & kWordMask);
    m_words = std::move(buffer);
    m_count = int32_t(words.size());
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
    range.m_words = m_words;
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
    m_words.swap(other.m_words);
    std::swap(m_first, other.m_first);
    std::swap(m_count, other.m_count);
}
