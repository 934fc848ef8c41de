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

struct Converter {
    const PropertyListLimits& limits;
    size_t values = 0;
    std::string error;

    bool Convert(plist_t node, int depth, PlistValue& out) {
        if (++values > limits.maxValues) {
            error = "too many values";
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
                    error = "nested too deeply";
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
                    error = "nested too deeply";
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

// Whether a binary property list holds a text with a NUL character. libplist asserts when such
// a text is a dictionary key, so these lists are refused before it reads them. Structures out of
// bounds are left for libplist to refuse.
bool BinaryListHasNulText(std::string_view bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 40 || bytes.substr(0, 8) != "bplist00") return false;
    const unsigned char* trailer = p + n - 32;
    const size_t offsetSize = trailer[6];
    const uint64_t count = BigEndianOf(trailer + 8, 8);
    const uint64_t table = BigEndianOf(trailer + 24, 8);
    if (offsetSize == 0 || offsetSize > 8 || table >= n || count > (n - table) / offsetSize) return false;
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t at = BigEndianOf(p + table + i * offsetSize, offsetSize);
        if (at >= n) continue;
        const unsigned char marker = p[at];
        const unsigned kind = marker >> 4;
        if (kind != 0x5 && kind != 0x6) continue;
        uint64_t length = marker & 0x0F;
        uint64_t start = at + 1;
        if (length == 0x0F) {
            if (start >= n || (p[start] >> 4) != 0x1) continue;
            const size_t intSize = size_t{1} << (p[start] & 0x0F);
            if (intSize > 8 || start + 1 + intSize > n) continue;
            length = BigEndianOf(p + start + 1, intSize);
            start += 1 + intSize;
        }
        const uint64_t unit = kind == 0x6 ? 2 : 1;
        if (start > n || length > (n - start) / unit) continue;
        for (uint64_t k = 0; k < length; ++k) {
            const unsigned char* c = p + start + k * unit;
            if (c[0] == 0 && (unit == 1 || c[1] == 0)) return true;
        }
    }
    return false;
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
    if (BinaryListHasNulText(bytes)) {
        error = "a text holds a NUL character";
        return false;
    }
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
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
