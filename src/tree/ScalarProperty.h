// Property classes holding one scalar value: flags without a value, numbers, scores, times,
// moves, the player to move and coupon values; and the class that keeps a property whose SGF
// identifier is not registered.
#pragma once

#include <cstdint>
#include <string_view>

#include "board/Coupon.h"
#include "board/PointCode.h"
#include "foundation/String8.h"
#include "tree/Property.h"

// A property with an unregistered identifier: the identifier and the value text as it stands in
// a file (escapes included, several values joined by "]["), so that it is written back unchanged.
// A file may hold hundreds of thousands of them (an analysis's value on every move), so both
// live in one string, identifier first: a short pair such as SBKV[55.32] takes no block of its
// own, and the object 56 bytes.
class UnknownProperty : public Property {
  public:
    UnknownProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    // Property prop::unknown of identifier ident (as read, of any length), its values to come
    // by AppendValue; valueBytes is room for them, so that they take one allocation at most.
    UnknownProperty(std::string_view ident, bool userFlag, int valueBytes);
    Property* Clone() const override { return new UnknownProperty(*this); }
    PropChars IdChars() const override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Appends the value escaped, joined to earlier ones by "][" (XX[a][b] keeps "a][b"); true.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool HasNonAscii() const override;
    // ReadValue's work for UTF-8 text: appends value with backslashes and ']' escaped (NULs
    // left out), joined to earlier ones by "][". Escapes grow the text beyond the room given.
    void AppendValue(std::string_view value);

    // Sets a one- or two-letter identifier, keeping the value text.
    void SetChars(PropChars chars);
    // Sets the identifier as read, of any length (long ones such as "KGSDE" stay whole), keeping
    // the value text; IdChars then answers its first two characters.
    void SetIdentifier(const String8& ident);
    // The whole identifier as read; written back unchanged.
    String8 Identifier() const;
    // The value text as in a file.
    String8 Text() const;

  private:
    // Replaces the identifier (the first m_identLength bytes of m_bytes) by length bytes.
    void ReplaceIdentifier(const char* ident, int length);

    uint32_t m_identLength = 0;  // bytes of m_bytes that are the identifier
    String8 m_bytes;             // the identifier, then the value text
};
static_assert(sizeof(UnknownProperty) <= 56, "an unknown property fits a 64-byte block");

// A property without a value (KO, LT, IT, DO, FA, internal marks): written with an empty value.
class SimpleProperty : public Property {
  public:
    SimpleProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new SimpleProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // False for a value that is not blank: it holds a text this property cannot keep.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    // LT makes the record's clock lose on time; the others do nothing.
    void ExecuteProp(ReplayTarget& record) override;
};

// A whole number (counts, sizes, settings).
class IntProperty : public Property {
  public:
    IntProperty(PropID id, bool userFlag, int32_t value) : Property(id, userFlag), m_value(value) {}
    Property* Clone() const override { return new IntProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // The decimal number at the start of the text. False for a text that is no number (empty,
    // a sign alone, a number followed by a text). A rectangular board size ("19:13") in FF[4]
    // or later keeps the first number and answers false.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    int Compare(const Property& other, bool ascending, int column) const override;
    // ST sets the record's markup style (only with option ReadMarkup); OM sets the clock's
    // overtime moves. Nothing to undo.
    void ExecuteProp(ReplayTarget& record) override;

    int32_t Get() const { return m_value; }
    void Set(int32_t value) { m_value = value; }

  protected:
    int32_t m_value;  // the number; its unit is given by the subclass
};

// A judgement with a degree: 1 normal, 2 emphasised.
class MultipleProperty : public IntProperty {
  public:
    MultipleProperty(PropID id, bool userFlag, int32_t degree)
        : IntProperty(id, userFlag, degree) {}
    Property* Clone() const override { return new MultipleProperty(*this); }
    // The degree. An empty value (TE[], the usual form of older files) is the normal degree 1,
    // and is written back empty while the degree stays 1.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;

  private:
    bool m_readEmpty = false;  // the value read was empty (valid while the degree is 1)
};

// A score or komi in sixteenths of a point.
class ValueProperty : public IntProperty {
  public:
    ValueProperty(PropID id, bool userFlag, int32_t value) : IntProperty(id, userFlag, value) {}
    Property* Clone() const override { return new ValueProperty(*this); }
    // Points, exact to the sixteenth, trailing zeros removed (104 gives 6.5, 1 gives 0.0625).
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Points times 16, truncated toward zero (clamped to the int range). False, the value
    // unchanged, for a text that does not begin with a number (empty, "x").
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    // Negates the score; the number stays.
    void SwapColors() override { m_value = -m_value; }
};

// Writes value (sixteenths of a point) as ValueProperty::WriteValue does into out; the other
// arguments mirror WriteValue and are not used.
void ValueToSgfText(int32_t value, PropID id, String8& out, int fileFormat, int boardSize,
                    int encoding);

// The move number at which numbering restarts (MN).
class MvNumberProperty : public IntProperty {
  public:
    MvNumberProperty(PropID id, bool userFlag, int32_t value) : IntProperty(id, userFlag, value) {}
    Property* Clone() const override { return new MvNumberProperty(*this); }
    // Counts the MN properties on the record's current path.
    void ExecuteProp(ReplayTarget& record) override;
    void UndoProp(ReplayTarget& record) override;
};

// A time in milliseconds, written in seconds with one decimal. A value read from a file is
// written back as it was read (a text such as "8hr 59m", milliseconds, an empty value) for as
// long as the number is the one read: only a time the program set is written in its own form.
class TimeProperty : public IntProperty {
  public:
    TimeProperty(PropID id, bool userFlag, int32_t ms) : IntProperty(id, userFlag, ms) {}
    Property* Clone() const override { return new TimeProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Seconds (a decimal number at the start of the text) times 1000, truncated; 0 without a
    // number; clamped to the int range. The text is kept as read.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool HasNonAscii() const override { return m_read.HasNonAscii(); }
    // OP sets the clock's overtime period; the others do nothing.
    void ExecuteProp(ReplayTarget& record) override;

  protected:
    // Keeps value (in encoding) as the text read for the number m_value holds now.
    void KeepRead(const String8& value, int encoding);
    // Writes the text read into out (escaped as a value) while the number is still the one
    // read; false when the number changed since, or nothing was read.
    bool WriteRead(String8& out, int fileFormat, int boardSize, int encoding) const;

  private:
    String8 m_read;                // the value as read from a file, in UTF-8
    int32_t m_readValue = 0;       // the number m_read was read as
    bool m_hasRead = false;        // whether m_read holds a value read (it may be empty)
};

// A time in milliseconds written in seconds with three decimals (TU).
class MSecProperty : public TimeProperty {
  public:
    MSecProperty(PropID id, bool userFlag, int32_t ms) : TimeProperty(id, userFlag, ms) {}
    Property* Clone() const override { return new MSecProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
};

// The time limit of a game (TM): milliseconds and, unless the value was a plain number of
// seconds, the text as read.
class TimeTextProperty : public TimeProperty {
  public:
    TimeTextProperty(PropID id, bool userFlag, int32_t ms) : TimeProperty(id, userFlag, ms) {}
    Property* Clone() const override { return new TimeTextProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    bool HasNonAscii() const override { return m_text.HasNonAscii(); }

    const String8& Text() const { return m_text; }

  private:
    String8 m_text;  // the value as read; empty when only the number counts
};

// A move: colour << 10 | point.
class MoveProperty : public Property {
  public:
    MoveProperty(PropID id, bool userFlag, int point, int colour)
        : Property(id, userFlag), m_move(colour << 10 | (point & 0x3FF)) {}
    Property* Clone() const override { return new MoveProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // An empty value or a pass is a pass of the number's colour; a point off the board is
    // refused, leaving the move unchanged.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    void SwapColors() override;
    void Transform(const PointTransform& transform) override;
    // Plays the move on the record's board, rules broken if need be (a point that is neither
    // on the board nor one of 381..385 becomes a pass); counts it in the move counts. A colour
    // other than black and white is refused (reported, no board step).
    void ExecuteProp(ReplayTarget& record) override;
    // Takes the move's board step back (when it made one) and uncounts it.
    void UndoProp(ReplayTarget& record) override;

    int Point() const { return m_move & 0x3FF; }
    int Colour() const { return (m_move >> 10) & 3; }
    int32_t Move() const { return m_move; }

  private:
    int32_t m_move;  // point in bits 0..9, colour (1 black, 2 white) in bits 10..11
};

// The colour to play next (PL).
class PlayerProperty : public Property {
  public:
    PlayerProperty(PropID id, bool userFlag, int colour)
        : Property(id, userFlag), m_colour(colour) {}
    Property* Clone() const override { return new PlayerProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;
    void SwapColors() override { m_colour ^= 3; }
    // The board's side to play becomes the colour (not a board step; nothing to undo).
    void ExecuteProp(ReplayTarget& record) override;

    int Colour() const { return m_colour; }

  private:
    int32_t m_colour;  // 1 black, 2 white
};

// The coupon stack of a game (EG): value:step:minimum in points.
class CouponProperty : public Property {
  public:
    CouponProperty(PropID id, bool userFlag) : Property(id, userFlag) {}
    Property* Clone() const override { return new CouponProperty(*this); }
    // The three values in points separated by ':', always all three, so that every stack
    // (also one with step 0) reads back as itself.
    bool WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const override;
    // Three numbers separated by ':', each times 16. A malformed text gives three zeros and
    // false.
    bool ReadValue(const String8& value, int fileFormat, int boardSize, int encoding) override;

    const CouponStack& Stack() const { return m_stack; }
    void SetStack(const CouponStack& stack) { m_stack = stack; }

  private:
    CouponStack m_stack;  // value, step, minimum in sixteenths
};
