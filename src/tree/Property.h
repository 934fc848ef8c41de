// Property: the value of one piece of information on a game-tree node (setup stones, a comment,
// a mark, a game-information field, ...), and the property registry, which gives every
// property number its SGF identifier, its class (through a prototype that is cloned), its
// display name and its flag word.
//
// The registry is built once by RegisterAll at start-up and read-only afterwards, apart from
// the tag table. Everything runs on the main thread; no lock guards the tables.
#pragma once

#include <cstdint>

#include "tree/PropertyIds.h"

class ReplayTarget;
class String8;
struct PointTransform;

// Two SGF identifier characters packed into 16 bits: the first in the low byte, the second in
// the high byte (0 for a one-letter identifier); 0 for none.
using PropChars = uint16_t;

// Packs the identifier characters c1 and c2.
constexpr PropChars MakePropChars(char c1, char c2) {
    return PropChars(uint8_t(c1) | uint8_t(c2) << 8);
}

class Property {
  public:
    // Flag-byte bit 0: the property was added by the user.
    static constexpr uint8_t kUserFlag = 1;

    // A property of number id; userFlag becomes bit 0 of the flag byte.
    Property(PropID id, bool userFlag);
    virtual ~Property() = default;
    Property& operator=(const Property&) = delete;

    // --- Header ---------------------------------------------------------------------------

    // The number, read back sign-extended from 24 bits.
    PropID ID() const { return int32_t(m_header << 8) >> 8; }
    // The flag byte; bit 0 is the user flag.
    uint8_t FlagByte() const { return uint8_t(m_header >> 24); }
    // Whether the property was added by the user.
    bool IsUserAdded() const { return (FlagByte() & kUserFlag) != 0; }
    // Changes the number, keeping the flag byte.
    void SetID(PropID id) { m_header = (m_header & 0xFF000000u) | (uint32_t(id) & 0xFFFFFFu); }
    // Replaces the flag byte.
    void SetFlagByte(uint8_t flags) { m_header = (m_header & 0xFFFFFFu) | uint32_t(flags) << 24; }
    // Whether id names this property: its own number, or a group id whose mask (its flags
    // without group and subGroup) is not 0 and is contained in this property's flags.
    bool MatchesId(PropID id) const;

    // --- Virtual operations ---------------------------------------------------------------

    // A new object of the same class with the same number, user flag and value; the caller
    // owns it.
    virtual Property* Clone() const = 0;
    // The SGF identifier characters: the registry's entry for the number.
    virtual PropChars IdChars() const;
    // Applies the property to the board of the record replaying its node (counting each
    // board step through ReplayTarget::BoardStep); base: nothing.
    virtual void ExecuteProp(ReplayTarget& record);
    // Takes back ExecuteProp with as many ReplayTarget::UndoBoardStep calls as it made board
    // steps; base: nothing.
    virtual void UndoProp(ReplayTarget& record);
    // Replaces out with the SGF value text (no brackets). False: the property is not written.
    // Base: false.
    virtual bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const;
    // Reads one SGF value (escapes resolved); list classes accumulate values. False when the
    // value is malformed; what the object then holds is stated per class. Base: true.
    virtual bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding);
    // Exchanges Black and White; base: the number becomes its colour partner.
    virtual void SwapColors();
    // Maps the property's points through a board transform; base: nothing.
    virtual void Transform(const PointTransform& transform);
    // Whether the property's text contains search; base: false.
    virtual bool MatchText(const String8& search, bool caseSensitive) const;
    // Whether the property's text has a byte above 127; base: false.
    virtual bool HasNonAscii() const;
    // Order against a property of the same number for sorting column; -1, 0 or +1, reversed
    // when not ascending. Base: 0.
    virtual int Compare(const Property& other, bool ascending, int column) const;

    // --- Registry -------------------------------------------------------------------------

    // Builds the registry: prototypes 1..20 and the rows 21..258. True.
    static bool RegisterAll();
    // Deletes every prototype and empties the prototype and letter lists. The rows stay: the
    // registry is not rebuilt within a process.
    static void UnregisterAll();
    // Registers the next number with its row and returns it (0 past 259). A result other than
    // expected (when expected is not 0) is reported through the assertion entry.
    static int Register(int expected, Property* prototype, const char* identifier, int nameId,
                        PropertyFlags flags);
    // Number of numbers registered so far (258 after start-up).
    static int RegisteredCount();
    // A new property of number id with the flag byte: a clone of its prototype. Null, with an
    // assertion, for a number without a prototype.
    static Property* Create(PropID id, uint8_t flagByte);
    // The prototype of id; null for groups, computed ids and numbers outside 0..259.
    static const Property* Prototype(PropID id);

    // The number of an identifier; 0 when none is registered ("SC" reads as 55).
    static PropID IdFromChars(PropChars chars);
    // The identifier of the first two characters of text (second 0 when missing).
    static PropChars IdFromText(const String8& text);
    // The identifier written for id in files of fileFormat: "SC" for SQ below format 4.
    static PropChars IdText(PropID id, int fileFormat);
    // Appends the one or two characters of chars to out.
    static void AppendChars(PropChars chars, String8& out);
    // The flag word of id; 0 outside 0..259.
    static PropertyFlags Flags(PropID id);
    // The display-name string id of id; 0 outside 0..259.
    static int NameStringId(PropID id);

    // The display name: a tag's stored name for 260..291, else the translation of the name
    // string id (empty for 0).
    static String8 Name(PropID id);
    // out = the display name followed by " (" identifier ")"; a tag's name without its ':'
    // followed by " (T)". False, out holding the bare name, when either part is missing.
    static bool NameWithId(PropID id, String8& out);
    // The number named by a NameWithId text, name = the bare name; a tag gets its tag id. 0 for
    // a text without a readable identifier in parentheses.
    static PropID IdFromNameWithId(const String8& text, String8& name);

    // The tag id of name (with its trailing ':'): the slot already holding the name, else a
    // new slot. A tag id names the same tag for the whole process; 0 once all 32 are taken.
    static PropID TagId(const String8& name);
    // The stored name (with ':') of tag id 260..291; empty for an unused slot or another number.
    static String8 TagName(PropID id);

    // 0, 1 (black) or 2 (white): the colour bits of id's flags.
    static int ColorOf(PropID id) { return int(Flags(id) & 3); }
    static int GetColor(const Property& property) { return ColorOf(property.ID()); }
    static bool IsColored(PropID id) { return ColorOf(id) != 0; }
    // The colour partner: id + 1 for a black row, id - 1 for a white row, else id.
    static PropID OtherColorId(PropID id);
    // id when its flags hold the colour bit, else its partner.
    static PropID IdForColor(PropID id, int colour);
    // The language id of a language column (204..239); 0 for every other number.
    static int LanguageOf(PropID id);
    // True for the game-information texts held in several languages (GC, EV, RO, PC, PB, PW,
    // BR, WR, BT, WT, GE).
    static bool IsLocalizedText(PropID id);

  protected:
    Property(const Property& other) : m_header(other.m_header & 0x1FFFFFFu) {}

  private:
    uint32_t m_header;  // number in bits 0..23, flag byte in bits 24..31
};
