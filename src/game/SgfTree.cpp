#include "game/SgfTree.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "foundation/ConvertUTF.h"
#include "foundation/String8.h"

namespace {

// Equal identifiers; most are one or two capitals, compared without a call to memcmp.
bool SameIdent(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    switch (a.size()) {
        case 0:
            return true;
        case 1:
            return a[0] == b[0];
        case 2:
            return a[0] == b[0] && a[1] == b[1];
        default:
            return std::memcmp(a.data(), b.data(), a.size()) == 0;
    }
}

}  // namespace

// The records' offsets and lengths always lie within the arena: no bounds check.
std::string_view SgfTree::Ident(int prop) const {
    const PropRec& p = m_props[size_t(prop)];
    return std::string_view(m_text.data() + p.identOffset, p.identLength);
}

std::string_view SgfTree::Text(int value) const {
    const ValueRec& v = m_values[size_t(value)];
    return std::string_view(m_text.data() + v.offset, v.length);
}

size_t SgfTree::HomeSlot(std::string_view ident, size_t mask) {
    return size_t(std::hash<std::string_view>()(ident) * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

void SgfTree::IndexInsert(NodeIndex& index, int32_t prop) {
    if (size_t(index.count + 1) * 2 > index.slots.size()) {
        std::vector<int32_t> old;
        old.swap(index.slots);
        index.slots.assign(std::max<size_t>(2 * kIndexFrom, old.size() * 2), kNone);
        index.count = 0;
        for (const int32_t p : old)
            if (p != kNone) IndexInsert(index, p);
    }
    const size_t mask = index.slots.size() - 1;
    size_t at = HomeSlot(Ident(prop), mask);
    while (index.slots[at] != kNone) at = (at + 1) & mask;
    index.slots[at] = prop;
    ++index.count;
}

void SgfTree::IndexErase(NodeIndex& index, int32_t prop) {
    const size_t mask = index.slots.size() - 1;
    size_t at = HomeSlot(Ident(prop), mask);
    while (index.slots[at] != prop) {
        if (index.slots[at] == kNone) return;
        at = (at + 1) & mask;
    }
    // The entries after it in the run move back where their probes would not find them
    // past the hole (deletion without markers, as linear probing allows).
    size_t hole = at;
    for (size_t next = (hole + 1) & mask; index.slots[next] != kNone; next = (next + 1) & mask) {
        const size_t home = HomeSlot(Ident(index.slots[next]), mask);
        // Stays when its home lies cyclically in (hole, next].
        const bool stays =
            hole < next ? (home > hole && home <= next) : (home > hole || home <= next);
        if (stays) continue;
        index.slots[hole] = index.slots[next];
        hole = next;
    }
    index.slots[hole] = kNone;
    --index.count;
}

void SgfTree::IndexNode(int node) {
    NodeRec& n = m_nodes[size_t(node)];
    n.indexed = true;
    NodeIndex& index = m_index[node];
    for (int p = n.firstProp; p != kNone; p = m_props[size_t(p)].next) IndexInsert(index, p);
}

int SgfTree::FindProp(int node, std::string_view ident) const {
    const NodeRec& n = m_nodes[size_t(node)];
    if (n.indexed) {
        const NodeIndex& index = m_index.find(node)->second;
        const size_t mask = index.slots.size() - 1;
        int found = kNone;
        // The first in the node's order when an identifier is held twice (after UnlinkProp
        // and AddProp), as the walk below answers.
        for (size_t at = HomeSlot(ident, mask); index.slots[at] != kNone; at = (at + 1) & mask) {
            const int p = index.slots[at];
            if (SameIdent(Ident(p), ident) && (found == kNone || p < found)) found = p;
        }
        return found;
    }
    for (int p = n.firstProp; p != kNone; p = m_props[size_t(p)].next) {
        if (SameIdent(Ident(p), ident)) return p;
    }
    return kNone;
}

int SgfTree::FindProp(int node, std::string_view ident) {
    const NodeRec& n = m_nodes[size_t(node)];
    if (!n.indexed) {
        int steps = 0;
        for (int p = n.firstProp; p != kNone && steps <= kIndexFrom; p = m_props[size_t(p)].next) {
            if (SameIdent(Ident(p), ident)) return p;
            ++steps;
        }
        if (steps <= kIndexFrom) return kNone;  // the whole list was walked
        IndexNode(node);
    }
    return std::as_const(*this).FindProp(node, ident);
}

int SgfTree::AddProp(int node, PropID id, std::string_view ident) {
    const int index = int(m_props.size());
    PropRec rec;
    rec.id = id;
    rec.identOffset = uint32_t(m_text.size());
    rec.identLength = uint32_t(ident.size());
    m_text.append(ident);
    m_props.push_back(rec);
    NodeRec& n = m_nodes[size_t(node)];
    if (n.indexed) IndexInsert(m_index.find(node)->second, index);
    if (n.lastProp == kNone) {
        n.firstProp = index;
    } else {
        m_props[size_t(n.lastProp)].next = index;
    }
    n.lastProp = index;
    return index;
}

void SgfTree::AddValue(int prop, std::string_view text) {
    const int index = int(m_values.size());
    ValueRec rec;
    rec.offset = uint32_t(m_text.size());
    rec.length = uint32_t(text.size());
    // After a long value, room for the short ones that follow: otherwise the next identifier
    // would copy all the text again.
    if (text.size() > kLongValue) m_text.reserve(m_text.size() + text.size() + kLongValue);
    m_text.append(text);
    m_values.push_back(rec);
    PropRec& p = m_props[size_t(prop)];
    if (p.lastValue == kNone) {
        p.firstValue = index;
    } else {
        m_values[size_t(p.lastValue)].next = index;
    }
    p.lastValue = index;
}

bool SgfTree::UnlinkProp(int node, int prop) {
    NodeRec& n = m_nodes[size_t(node)];
    int prev = kNone;
    for (int p = n.firstProp; p != kNone; prev = p, p = m_props[size_t(p)].next) {
        if (p != prop) continue;
        const int next = m_props[size_t(p)].next;
        if (prev == kNone) {
            n.firstProp = next;
        } else {
            m_props[size_t(prev)].next = next;
        }
        if (n.lastProp == p) n.lastProp = prev;
        m_props[size_t(p)].next = kNone;
        if (n.indexed) IndexErase(m_index.find(node)->second, p);
        return true;
    }
    return false;
}

namespace {

bool HasHighByte(const char* bytes, size_t length) {
    // Eight bytes at a time: the high bits of a word's bytes are tested at once.
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        uint64_t words[4];
        std::memcpy(words, bytes + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) return true;
    }
    for (; i < length; ++i) {
        if (uint8_t(bytes[i]) > 127) return true;
    }
    return false;
}

}  // namespace

int SgfTree::ConvertValues(int encoding) {
    if (encoding == String8::kEncodingUTF8) return 0;
    // Each conversion goes through the platform's converter, which is costly to start: the
    // values are joined by 0x01 bytes (never part of a multi-byte character) and converted at
    // once; only when that fails is each value converted alone.
    constexpr char kSeparator = '\x01';
    std::vector<size_t> which;
    std::string joined;
    for (size_t i = 0; i < m_values.size(); ++i) {
        const ValueRec& v = m_values[i];
        const char* bytes = m_text.data() + v.offset;
        if (!HasHighByte(bytes, v.length)) continue;
        if (std::memchr(bytes, kSeparator, v.length) != nullptr ||
            std::memchr(bytes, 0, v.length) != nullptr) {
            which.clear();
            joined.clear();
            break;  // not safe to join: convert one by one below
        }
        if (!which.empty()) joined.push_back(kSeparator);
        joined.append(bytes, v.length);
        which.push_back(i);
    }
    if (which.empty()) return ConvertValuesOneByOne(encoding);
    const String8 all(joined.c_str(), encoding);
    std::vector<std::string_view> parts;
    std::string_view rest(all.Text(), size_t(all.Length()));
    for (size_t at = rest.find(kSeparator); at != std::string_view::npos;
         at = rest.find(kSeparator)) {
        parts.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 1);
    }
    parts.push_back(rest);
    if (all.Length() == 0 || parts.size() != which.size()) return ConvertValuesOneByOne(encoding);
    for (size_t k = 0; k < which.size(); ++k) {
        ValueRec& v = m_values[which[k]];
        v.offset = uint32_t(m_text.size());
        v.length = uint32_t(parts[k].size());
        m_text.append(parts[k]);
    }
    return 0;
}

int SgfTree::ConvertValuesOneByOne(int encoding) {
    int failures = 0;
    std::string converted;
    for (ValueRec& v : m_values) {
        if (!HasHighByte(m_text.data() + v.offset, v.length)) continue;
        converted.assign(m_text, v.offset, v.length);
        String8 text(converted.c_str(), encoding);
        if (text.Length() == 0) {
            ++failures;
            continue;
        }
        v.offset = uint32_t(m_text.size());
        v.length = uint32_t(text.Length());
        m_text.append(text.Text(), size_t(text.Length()));
    }
    return failures;
}

bool SgfTree::HasNonAscii() const {
    for (const ValueRec& v : m_values) {
        for (uint32_t i = 0; i < v.length; ++i) {
            if (uint8_t(m_text[v.offset + i]) > 127) return true;
        }
    }
    return false;
}

bool SgfTree::HasInvalidUTF8() const {
    // Text of plain ASCII (most games) is valid whatever links to it: one pass over the arena.
    if (!HasHighByte(m_text.data(), m_text.size())) return false;
    for (int i = 0; i < m_nodeCount; ++i) {
        const NodeRec& node = m_nodes[size_t(i)];
        for (int p = node.firstProp; p != kNone; p = m_props[size_t(p)].next) {
            for (int v = m_props[size_t(p)].firstValue; v != kNone; v = m_values[size_t(v)].next) {
                const ValueRec& value = m_values[size_t(v)];
                const auto* bytes = reinterpret_cast<const UTF8*>(m_text.data() + value.offset);
                if (ValidUTF8Length(bytes, value.length) != value.length) return true;
            }
        }
    }
    return false;
}

std::string SgfTree::FirstValue(int node, std::string_view ident) const {
    const int p = FindProp(node, ident);
    if (p == kNone || m_props[size_t(p)].firstValue == kNone) return std::string();
    return std::string(Text(m_props[size_t(p)].firstValue));
}

int SgfTree::ValueCount(int prop) const {
    int count = 0;
    for (int v = m_props[size_t(prop)].firstValue; v != kNone; v = m_values[size_t(v)].next)
        ++count;
    return count;
}

void SgfTree::GrowNodes() {
    m_nodes.resize(std::max<size_t>(8, m_nodes.size() * 2));
}

void SgfTree::Clear() {
    m_text.clear();
    m_nodeCount = 0;
    m_props.clear();
    m_values.clear();
    m_index.clear();
}

void SgfTree::ReserveLike(const SgfTree& other) {
    m_text.reserve(other.m_text.size());
    if (m_nodes.size() < size_t(other.m_nodeCount)) m_nodes.resize(size_t(other.m_nodeCount));
    m_props.reserve(other.m_props.size());
    m_values.reserve(other.m_values.size());
}

size_t SgfTree::MemoryBytes() const {
    return m_text.capacity() + m_nodes.capacity() * sizeof(NodeRec) +
           m_props.capacity() * sizeof(PropRec) + m_values.capacity() * sizeof(ValueRec);
}
