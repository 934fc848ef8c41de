// PropertyList: a property list (XML or binary) read into an immutable tree of our own values,
// so that nothing above the platform layer sees libplist.
//
// Limits: the reader refuses input longer than PropertyListLimits::maxBytes, nested deeper than
// maxDepth or with more than maxValues values before libplist reads it (libplist recurses on
// nesting and copies a value once for every reference to it, so a deep or self-sharing list
// would exhaust the stack or the memory there); the check runs in one pass without recursion.
// A refused input leaves the output untouched. Dates, data and UIDs are kept as values of their
// own kind without contents (nothing here reads them). Integers are signed 64-bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PlistValue {
  public:
    enum class Kind { kNone, kBoolean, kInteger, kReal, kString, kArray, kDictionary, kOther };
    using Member = std::pair<std::string, PlistValue>;

    PlistValue() = default;
    static PlistValue Boolean(bool value);
    static PlistValue Integer(int64_t value);
    static PlistValue Real(double value);
    static PlistValue String(std::string value);
    static PlistValue Array(std::vector<PlistValue> items);
    static PlistValue Dictionary(std::vector<Member> members);
    static PlistValue Other();

    Kind kind() const { return m_kind; }
    bool IsNone() const { return m_kind == Kind::kNone; }
    bool IsString() const { return m_kind == Kind::kString; }
    bool IsArray() const { return m_kind == Kind::kArray; }
    bool IsDictionary() const { return m_kind == Kind::kDictionary; }
    // Whether the value is a number (integer, real or boolean, as the platform's number type).
    bool IsNumber() const;

    // The boolean value; a number counts as true when it is not zero; false otherwise.
    bool AsBool() const;
    // The integer value of a number (a real truncated toward zero and clamped); 0 otherwise.
    int64_t AsInteger() const;
    // The real value of a number; 0 otherwise.
    double AsReal() const;
    // The text of a string; the empty text otherwise.
    const std::string& AsString() const { return m_text; }
    // Items of an array; empty otherwise.
    const std::vector<PlistValue>& Items() const { return m_items; }
    // Members of a dictionary in the order read; empty otherwise.
    const std::vector<Member>& Members() const { return m_members; }
    // The value of the first member named key of a dictionary; null when absent or not a
    // dictionary.
    const PlistValue* Find(std::string_view key) const;

  private:
    Kind m_kind = Kind::kNone;           // what the value is
    bool m_boolean = false;              // valid for kBoolean
    int64_t m_integer = 0;               // valid for kInteger
    double m_real = 0;                   // valid for kReal
    std::string m_text;                  // valid for kString
    std::vector<PlistValue> m_items;     // valid for kArray
    std::vector<Member> m_members;       // valid for kDictionary; keys may repeat (first wins)
};

struct PropertyListLimits {
    size_t maxBytes = size_t{32} << 20;  // input bytes
    int maxDepth = 32;                   // nesting of arrays and dictionaries
    size_t maxValues = 4'000'000;        // values in the whole tree
};

// Reads bytes as an XML or binary property list into out. False, out unchanged, when the bytes
// are not a property list or pass a limit; error then says which ("nested more than 32 deep",
// "more than 1000 values", "larger than 100 bytes" with the limit's figure).
[[nodiscard]] bool TryReadPropertyList(std::string_view bytes, const PropertyListLimits& limits,
                                       PlistValue& out, std::string& error);
