#include "platform/PropertyList.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

PlistValue PlistValue::Boolean(bool value) {
    PlistValue v;
    v.m_kind = Kind::kBoolean;
    v.m_boolean = value;
    return v;
}

PlistValue PlistValue::Integer(int64_t value) {
    PlistValue v;
    v.m_kind = Kind::kInteger;
    v.m_integer = value;
    return v;
}

PlistValue PlistValue::Real(double value) {
    PlistValue v;
    v.m_kind = Kind::kReal;
    v.m_real = value;
    return v;
}

PlistValue PlistValue::String(std::string value) {
    PlistValue v;
    v.m_kind = Kind::kString;
    v.m_text = std::move(value);
    return v;
}

PlistValue PlistValue::Array(std::vector<PlistValue> items) {
    PlistValue v;
    v.m_kind = Kind::kArray;
    v.m_items = std::move(items);
    return v;
}

PlistValue PlistValue::Dictionary(std::vector<Member> members) {
    PlistValue v;
    v.m_kind = Kind::kDictionary;
    v.m_members = std::move(members);
    return v;
}

PlistValue PlistValue::Other() {
    PlistValue v;
    v.m_kind = Kind::kOther;
    return v;
}

bool PlistValue::IsNumber() const {
    return m_kind == Kind::kBoolean || m_kind == Kind::kInteger || m_kind == Kind::kReal;
}

bool PlistValue::AsBool() const {
    switch (m_kind) {
        case Kind::kBoolean: return m_boolean;
        case Kind::kInteger: return m_integer != 0;
        case Kind::kReal: return m_real != 0;
        default: return false;
    }
}

int64_t PlistValue::AsInteger() const {
    switch (m_kind) {
        case Kind::kBoolean: return m_boolean ? 1 : 0;
        case Kind::kInteger: return m_integer;
        case Kind::kReal: {
            // Clamp before converting: a huge or NaN real must not overflow the conversion.
            if (std::isnan(m_real)) return 0;
            constexpr double kMax = 9.2e18;
            if (m_real >= kMax) return std::numeric_limits<int64_t>::max();
            if (m_real <= -kMax) return std::numeric_limits<int64_t>::min();
            return static_cast<int64_t>(m_real);
        }
        default: return 0;
    }
}

double PlistValue::AsReal() const {
    switch (m_kind) {
        case Kind::kBoolean: return m_boolean ? 1 : 0;
        case Kind::kInteger: return static_cast<double>(m_integer);
        case Kind::kReal: return m_real;
        default: return 0;
    }
}

const PlistValue* PlistValue::Find(std::string_view key) const {
    for (const Member& member : m_members) {
        if (member.first == key) return &member.second;
    }
    return nullptr;
}

namespace {

std::string TooDeep(const PropertyListLimits& limits) {
    return "nested more than " + std::to_string(limits.maxDepth) + " deep";
}

std::string TooManyValues(const PropertyListLimits& limits) {
    return "more than " + std::to_string(limits.maxValues) + " values";
}

struct Converter {
    const PropertyListLimits& limits;
    size_t values = 0;
    std::string error;

    bool Convert(plist_t node, int depth, PlistValue& out) {
        if (++values > limits.maxValues) {
            error = TooManyValues(limits);
            return false;
        }
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                out = PlistValue::Boolean(b != 0);
                return true;
            }
            case PLIST_UINT: {
                // libplist keeps every integer as 64 bits; negative ones in two's complement.
                uint64_t u = 0;
                plist_get_uint_val(node, &u);
                out = PlistValue::Integer(static_cast<int64_t>(u));
                return true;
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                out = PlistValue::Real(d);
                return true;
            }
            case PLIST_STRING:
            case PLIST_KEY: {
                uint64_t length = 0;
                const char* text = plist_get_string_ptr(node, &length);
                out = PlistValue::String(text != nullptr ? std::string(text, length) : std::string());
                return true;
            }
            case PLIST_ARRAY: {
                if (depth >= limits.maxDepth) {
                    error = TooDeep(limits);
                    return false;
                }
                const uint32_t count = plist_array_get_size(node);
                std::vector<PlistValue> items;
                items.reserve(std::min<uint32_t>(count, 1u << 16));
                for (uint32_t i = 0; i < count; ++i) {
                    PlistValue item;
                    if (!Convert(plist_array_get_item(node, i), depth + 1, item)) return false;
                    items.push_back(std::move(item));
                }
                out = PlistValue::Array(std::move(items));
                return true;
            }
            case PLIST_DICT: {
                if (depth >= limits.maxDepth) {
                    error = TooDeep(limits);
                    return false;
                }
                std::vector<PlistValue::Member> members;
                plist_dict_iter iter = nullptr;
                plist_dict_new_iter(node, &iter);
                bool ok = iter != nullptr;
                while (ok) {
                    // The key is read apart: a damaged binary list may hold a non-key in its
                    // place, on which libplist's key reader asserts.
                    plist_t value = nullptr;
                    plist_dict_next_item(node, iter, nullptr, &value);
                    if (value == nullptr) break;
                    plist_t keyNode = plist_dict_item_get_key(value);
                    if (keyNode == nullptr || plist_get_node_type(keyNode) != PLIST_KEY) {
                        error = "a dictionary key is not a text";
                        ok = false;
                        break;
                    }
                    char* key = nullptr;
                    plist_get_key_val(keyNode, &key);
                    if (key == nullptr) break;
                    PlistValue converted;
                    ok = Convert(value, depth + 1, converted);
                    if (ok) members.emplace_back(std::string(key), std::move(converted));
                    free(key);
                }
                free(iter);
                if (!ok) return false;
                out = PlistValue::Dictionary(std::move(members));
                return true;
            }
            default:
                out = PlistValue::Other();
                return true;
        }
    }
};

uint64_t BigEndianOf(const unsigned char* p, size_t size) {
    uint64_t value = 0;
    for (size_t i = 0; i < size; ++i) value = (value << 8) | p[i];
    return value;
}

// Reads a binary list's trailer and offset table, and each object's marker and length, without
// following references. Every structure out of bounds refuses the list: libplist would refuse it
// too, and the checks below must see the same objects libplist reads.
class BinaryListLayout {
  public:
    explicit BinaryListLayout(std::string_view bytes)
        : m_p(reinterpret_cast<const unsigned char*>(bytes.data())), m_n(bytes.size()) {}

    // False when the trailer or the offset table does not fit the bytes.
    bool Read() {
        if (m_n < 40) return false;
        const unsigned char* trailer = m_p + m_n - 32;
        m_offsetSize = trailer[6];
        m_refSize = trailer[7];
        m_count = BigEndianOf(trailer + 8, 8);
        m_top = BigEndianOf(trailer + 16, 8);
        m_table = BigEndianOf(trailer + 24, 8);
        const uint64_t body = m_n - 32;
        return m_offsetSize >= 1 && m_offsetSize <= 8 && m_refSize >= 1 && m_refSize <= 8 &&
               m_count >= 1 && m_top < m_count && m_table >= 8 && m_table <= body &&
               m_count <= (body - m_table) / m_offsetSize;
    }

    uint64_t Count() const { return m_count; }
    uint64_t Top() const { return m_top; }

    // The object's marker, and its length and where its contents start (length is the number
    // of items of a container, of characters of a text); false when they lie outside the bytes.
    bool Object(uint64_t index, unsigned& kind, uint64_t& length, uint64_t& start) const {
        const uint64_t at = BigEndianOf(m_p + m_table + index * m_offsetSize, m_offsetSize);
        if (at < 8 || at >= m_table) return false;
        const unsigned char marker = m_p[at];
        kind = marker >> 4;
        length = marker & 0x0F;
        start = at + 1;
        const bool counted = kind == 0x4 || kind == 0x5 || kind == 0x6 || kind == 0xA ||
                             kind == 0xC || kind == 0xD;
        if (counted && length == 0x0F) {
            if (start >= m_table || (m_p[start] >> 4) != 0x1) return false;
            const size_t intSize = size_t{1} << (m_p[start] & 0x0F);
            if (intSize > 8 || start + 1 + intSize > m_table) return false;
            length = BigEndianOf(m_p + start + 1, intSize);
            start += 1 + intSize;
        }
        return start <= m_table;
    }

    // The references of a container object (a dictionary's keys first, then its values):
    // false when they pass the objects' area or name an object that does not exist.
    bool References(uint64_t start, uint64_t refs, std::vector<uint64_t>& out) const {
        out.clear();
        if (refs > (m_table - start) / m_refSize) return false;
        out.reserve(refs);
        for (uint64_t k = 0; k < refs; ++k) {
            const uint64_t ref = BigEndianOf(m_p + start + k * m_refSize, m_refSize);
            if (ref >= m_count) return false;
            out.push_back(ref);
        }
        return true;
    }

    const unsigned char* Bytes() const { return m_p; }

  private:
    const unsigned char* m_p;  // the list's bytes
    size_t m_n;                // their number
    size_t m_offsetSize = 0;   // bytes of one offset table entry
    size_t m_refSize = 0;      // bytes of one object reference
    uint64_t m_count = 0;      // objects in the offset table
    uint64_t m_top = 0;        // the root object
    uint64_t m_table = 0;      // where the offset table starts; objects lie before it
};

bool IsContainer(unsigned kind) { return kind == 0xA || kind == 0xC || kind == 0xD; }

// Checks a binary list before libplist reads it. libplist copies an object once for every
// reference to it and recurses on nesting, so what counts is the tree the references unfold
// to: its depth and its number of values, worked out per object from those of its children in
// one pass (a list whose arrays each refer twice to the next unfolds to 2^n values while
// holding n objects). A list that refers to itself, holds a text with a NUL character (libplist
// asserts on such a dictionary key) or has a structure out of bounds is refused.
bool CheckBinaryList(std::string_view bytes, const PropertyListLimits& limits, std::string& error) {
    BinaryListLayout layout(bytes);
    if (!layout.Read()) {
        error = "not a property list";
        return false;
    }
    const uint64_t count = layout.Count();
    // A writer stores each distinct value once, so a list within the limit holds at most a
    // key and a value per value allowed; more objects than that are refused before the
    // per-object tables below are made.
    if (count > 2 * uint64_t(limits.maxValues) + 2) {
        error = TooManyValues(limits);
        return false;
    }
    // Per object: 0 not seen, 1 being unfolded, 2 done with its values and depth known.
    std::vector<uint8_t> state(count, 0);
    std::vector<uint64_t> values(count, 0);
    std::vector<uint32_t> depth(count, 0);
    const uint64_t maxValues = limits.maxValues;
    struct Frame {
        uint64_t object;
        std::vector<uint64_t> refs;
        size_t next;
        size_t keys;  // the first refs that are dictionary keys (counted as no values)
    };
    std::vector<Frame> stack;
    std::vector<uint64_t> refs;
    // Enters object: a leaf is done at once; a container is pushed with its references.
    auto enter = [&](uint64_t object) -> bool {
        unsigned kind = 0;
        uint64_t length = 0, start = 0;
        if (!layout.Object(object, kind, length, start)) {
            error = "not a property list";
            return false;
        }
        if (kind == 0x5 || kind == 0x6) {
            const uint64_t unit = kind == 0x6 ? 2 : 1;
            if (length > (bytes.size() - start) / unit) {
                error = "not a property list";
                return false;
            }
            for (uint64_t k = 0; k < length; ++k) {
                const unsigned char* c = layout.Bytes() + start + k * unit;
                if (c[0] == 0 && (unit == 1 || c[1] == 0)) {
                    error = "a text holds a NUL character";
                    return false;
                }
            }
        }
        if (!IsContainer(kind)) {
            state[object] = 2;
            values[object] = 1;
            return true;
        }
        if (stack.size() >= size_t(limits.maxDepth)) {
            error = TooDeep(limits);
            return false;
        }
        const uint64_t items = kind == 0xD ? 2 * length : length;
        if (length > bytes.size() || !layout.References(start, items, refs)) {
            error = "not a property list";
            return false;
        }
        state[object] = 1;
        stack.push_back(Frame{object, refs, 0, kind == 0xD ? size_t(length) : 0});
        return true;
    };
    if (!enter(layout.Top())) return false;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next < frame.refs.size()) {
            const uint64_t child = frame.refs[frame.next++];
            if (state[child] == 1) {
                error = "a value contains itself";
                return false;
            }
            if (state[child] == 0 && !enter(child)) return false;
            continue;
        }
        uint64_t total = 1;
        uint32_t deepest = 0;
        for (size_t k = 0; k < frame.refs.size(); ++k) {
            const uint64_t child = frame.refs[k];
            if (k >= frame.keys) total = std::min(total + values[child], maxValues + 1);
            deepest = std::max(deepest, depth[child]);
        }
        if (total > maxValues) {
            error = TooManyValues(limits);
            return false;
        }
        const uint64_t object = frame.object;
        values[object] = total;
        depth[object] = deepest + 1;
        if (depth[object] > uint32_t(limits.maxDepth)) {
            error = TooDeep(limits);
            return false;
        }
        state[object] = 2;
        stack.pop_back();
    }
    return true;
}

// Checks an XML list before libplist reads it: elements properly nested and closed, at most
// maxDepth containers deep (with the plist element and a leaf around them), and not more
// values than allowed (elements other than keys and the plist element), in one pass without
// recursion. Comments, CDATA and one
// prologue of declarations and a document type are skipped as libplist skips them; any other
// markup libplist might read differently is refused.
bool CheckXmlList(std::string_view bytes, const PropertyListLimits& limits, std::string& error) {
    const size_t n = bytes.size();
    size_t i = 0;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    auto skipSpace = [&] {
        while (i < n && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n')) ++i;
    };
    auto notAList = [&] {
        error = "not a property list";
        return false;
    };
    // Moves i past the first end after i; false when there is none.
    auto skipPast = [&](std::string_view end) {
        const size_t at = bytes.find(end, i);
        if (at == std::string_view::npos) return false;
        i = at + end.size();
        return true;
    };
    skipSpace();
    if (i >= n || bytes[i] != '<') return notAList();
    const size_t maxOpen = size_t(limits.maxDepth) + 2;  // plist, the containers and a leaf
    const uint64_t maxValues = limits.maxValues;
    std::vector<std::string_view> open;
    uint64_t values = 0;
    uint64_t keys = 0;
    bool rootSeen = false;
    while (true) {
        const size_t lt = bytes.find('<', i);
        if (lt == std::string_view::npos) break;
        i = lt + 1;
        if (i >= n) return notAList();
        if (bytes.substr(i, 3) == "!--") {
            i += 3;
            if (!skipPast("-->")) return notAList();
            continue;
        }
        if (bytes.substr(i, 8) == "![CDATA[") {
            if (open.empty()) return notAList();
            i += 8;
            if (!skipPast("]]>")) return notAList();
            continue;
        }
        if (bytes[i] == '?' || bytes[i] == '!') {
            // Declarations and the document type come before the root only; a document type
            // with declarations of its own is refused (entities would be expanded).
            if (rootSeen) return notAList();
            const std::string_view end = bytes[i] == '?' ? "?>" : ">";
            const size_t at = bytes.find(end, i);
            if (at == std::string_view::npos || bytes.substr(i, at - i).find('[') != std::string_view::npos)
                return notAList();
            i = at + end.size();
            continue;
        }
        const bool closing = bytes[i] == '/';
        if (closing) ++i;
        const size_t nameStart = i;
        while (i < n && bytes[i] != '>' && bytes[i] != '/' && bytes[i] != ' ' && bytes[i] != '\t' &&
               bytes[i] != '\r' && bytes[i] != '\n' && bytes[i] != '"')
            ++i;
        const std::string_view name = bytes.substr(nameStart, i - nameStart);
        if (name.empty()) return notAList();
        // The rest of the tag, with quoted attribute values skipped as libplist skips them.
        bool selfClosing = false;
        while (i < n && bytes[i] != '>') {
            if (bytes[i] == '"') {
                const size_t quote = bytes.find('"', i + 1);
                if (quote == std::string_view::npos) return notAList();
                i = quote;
            }
            selfClosing = bytes[i] == '/';
            ++i;
        }
        if (i >= n) return notAList();
        ++i;
        if (closing) {
            if (open.empty() || open.back() != name) return notAList();
            open.pop_back();
            continue;
        }
        if (rootSeen && open.empty()) return notAList();  // a second root
        rootSeen = true;
        // A key is no value, but as many keys as values are allowed.
        if (name == "key" ? ++keys > maxValues : name != "plist" && ++values > maxValues) {
            error = TooManyValues(limits);
            return false;
        }
        if (selfClosing) continue;
        if (open.size() >= maxOpen) {
            error = TooDeep(limits);
            return false;
        }
        open.push_back(name);
    }
    if (!rootSeen || !open.empty()) return notAList();
    return true;
}

}  // namespace

bool TryReadPropertyList(std::string_view bytes, const PropertyListLimits& limits,
                         PlistValue& out, std::string& error) {
    if (bytes.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return false;
    }
    if (bytes.size() < 8) {
        error = "not a property list";
        return false;
    }
    // libplist recurses on nesting and unfolds shared references while it reads and frees, so
    // the shape is checked first, without recursion; only a list within the limits reaches it.
    const bool binary = bytes.substr(0, 8) == "bplist00";
    if (binary ? !CheckBinaryList(bytes, limits, error) : !CheckXmlList(bytes, limits, error))
        return false;
    plist_t root = nullptr;
    if (binary) {
        plist_from_bin(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    } else {
        plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    }
    if (root == nullptr) {
        error = "not a property list";
        return false;
    }
    Converter converter{limits, 0, std::string()};
    PlistValue tree;
    const bool ok = converter.Convert(root, 0, tree);
    plist_free(root);
    if (!ok) {
        error = converter.error;
        return false;
    }
    out = std::move(tree);
    return true;
}
