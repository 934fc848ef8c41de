// BookAttribute and BookAttributeList: the typed attributes of one book element.
//
// An attribute holds a type (BookAttributeType.h), a language (0 when its name had no language
// suffix), a value text and whether it stands on a line of its own. The list owns its
// attributes in order: the order read, then appended ones at the end. The flows of the book tree
// read their fields with the typed reads (each with the field's default) and put them back with
// the matching writes, which remove an attribute that holds the default; so a written element
// carries only what differs from the defaults.
//
// An attribute whose name is outside the vocabulary (type 0) or looks like a point but is none
// (520) keeps the name it was read with and is written under it, so it survives a write. Such an
// attribute without a name the reader would take (made by a program) is not written.
#pragma once

#include "foundation/List.h"
#include "foundation/String8.h"

class LangString;
class PointSet;

class BookAttribute {
  public:
    BookAttribute() = default;
    // An attribute of type and language holding value.
    BookAttribute(int type, int language, const String8& value, bool ownLine);
    virtual ~BookAttribute();

    // The value as a bool: true for "1", false for "0", defaultValue for anything else.
    bool GetBool(bool defaultValue) const;
    // defaultValue for an empty value; else the decimal integer at its start (blanks skipped, an
    // optional "-", digits; 0 without digits).
    int GetInt(int defaultValue) const;
    // defaultValue for an empty value; else the decimal number at its start.
    double GetReal(double defaultValue) const;
    // Clears points, then appends the points read from the value for a board of boardSize:
    // before each point one separator among , - : ; CR LF is skipped if there is one; reading
    // stops at the first text that is no point. Repeats are kept.
    void GetPointList(int boardSize, List& points) const;
    // The same reading (separators , - : ;) into a cleared set; codes past the set (resign) are
    // left out.
    void GetPointSet(int boardSize, PointSet& points) const;

    // out becomes the name the attribute is written under: the type's name with "_" and the
    // language's short code, or for types 0 and 520 the name it was read with. False, out
    // empty, when there is no name that reads back as this attribute.
    bool WrittenName(String8& out) const;
    // Appends name, "=" and the quoted or bare value; false, nothing appended, without a name.
    bool AppendSource(String8& out) const;
    // Whether the attribute keeps the name it was read with (types 0 and 520).
    bool KeepsName() const;
    // Whether other sets the same field: the same type and language, and for types 0 and 520
    // the same name.
    bool SameField(const BookAttribute& other) const;

    int type = 0;          // 0..520 (BookAttributeType.h)
    int language = 0;      // language id of the name's suffix; 0 for none
    String8 value;         // the value, quotes and escapes removed
    bool ownLine = false;  // written after a LF (read: a line break came right before it)
    String8 sourceName;    // types 0 and 520: the name as read, suffix included; else unused
};

class BookAttributeList final {
  public:
    BookAttributeList() = default;
    BookAttributeList(const BookAttributeList&) = delete;
    BookAttributeList& operator=(const BookAttributeList&) = delete;
    // Deletes every attribute.
    ~BookAttributeList();

    // --- The list ---------------------------------------------------------------------------

    // Takes attribute (owned from now on) as the last one.
    void Append(BookAttribute* attribute);
    // Deletes every attribute.
    void Clear();
    // Appends a copy of every attribute of other, in order.
    void AppendCopies(const BookAttributeList& other);
    void Swap(BookAttributeList& other);
    bool IsEmpty() const { return m_items.IsEmpty(); }
    int Count() const { return m_items.Length(); }
    // The attributes in order, for walking with ListOf<BookAttribute>::Iterator.
    const ListOf<BookAttribute>& Items() const { return m_items; }

    // --- Reading (all in list order) --------------------------------------------------------

    // The first attribute of type (and language); null when none.
    BookAttribute* Find(int type) const;
    BookAttribute* Find(int type, int language) const;
    bool Has(int type) const { return Find(type) != nullptr; }
    bool Has(int type, int language) const { return Find(type, language) != nullptr; }
    // The value of the first attribute of type, whatever its language; the shared empty text
    // when there is none.
    const String8& GetString(int type) const;
    bool GetBool(int type, bool defaultValue) const;
    // As BookAttribute::GetInt; for at and to the value "end" gives 999.
    int GetInt(int type, int defaultValue) const;
    double GetReal(int type, double defaultValue) const;
    // 2 (white) when the value begins with "w" or "W", 1 (black) with "b" or "B", else 0 (also
    // when absent).
    int GetColor(int type) const;
    // As BookAttribute; an absent attribute gives an empty list or set.
    void GetPointList(int type, int boardSize, List& points) const;
    void GetPointSet(int type, int boardSize, PointSet& points) const;
    // Clears text, then appends every attribute of type as its (language, value), in order.
    void GetLangString(int type, LangString& text) const;
    // The label attributes (letters and points) in order as name=value joined with TAB; whether
    // the text is not empty.
    bool WriteLabels(String8& out) const;

    // --- Writing ----------------------------------------------------------------------------

    // The first attribute of type, whatever its language, takes value (even an empty one);
    // without one a new attribute of language 0 is appended, on its own line for the own-line
    // types. Returns the attribute set.
    BookAttribute* SetValue(int type, const String8& value);
    // As SetValue, but an empty value removes the first attribute of type.
    void SetString(int type, const String8& value);
    // The attribute of type and language takes value, or a new one is appended.
    void SetValueForLanguage(int type, int language, const String8& value);
    // Removes and deletes the first attribute of type (and language); whether there was one.
    bool Remove(int type);
    bool Remove(int type, int language);
    // The decimal text of value; 999 is written "end" for at and to.
    void SetInt(int type, int value);
    void SetIntOrRemove(int type, int value, int defaultValue);
    // "1" or "0" when value differs from the default, else removes.
    void SetBoolOrRemove(int type, bool value, bool defaultValue);
    // value with decimals decimals when it differs from the default, else removes (also when
    // the written text would read back as the default).
    void SetRealOrRemove(int type, double value, double defaultValue, int decimals);
    // "w" for white (2), "b" for anything else, when colour differs from the default; else
    // removes.
    void SetColorOrRemove(int type, int colour, int defaultColour);
    // The points as coordinates for boardSize without separators ("D4Q16R3"); an empty list
    // or set removes the attribute. A set is written in ascending point code.
    void SetPointListOrRemove(int type, const List& points, int boardSize);
    void SetPointSetOrRemove(int type, const PointSet& points, int boardSize);
    // Makes the attributes of type hold the texts of text: an empty LangString removes them
    // all; else each language in preference order sets its non-empty text or removes its
    // attribute when the text is empty, and every supported language text lacks is removed.
    void SetLangString(int type, const LangString& text);
    // The opposite of WriteLabels: every TAB-separated entry name=value with both parts
    // non-empty is set (a name outside the vocabulary makes or updates an attribute of type 0
    // under that name); then every label attribute of a type the list held before and no entry
    // named is removed.
    void SetLabels(const String8& text);
    // Removes every label attribute.
    void RemoveLabels();
    // Removes every attribute of type after the first, whatever their languages (with
    // eachLanguage: after the first of its own language): the typed reads take the first, so a
    // repeat would become the value in force once the first is removed. Returns how many were
    // removed.
    int RemoveRepeats(int type, bool eachLanguage = false);

  private:
    // Removes and deletes attribute, which is in the list.
    void Delete(BookAttribute* attribute);

    OwnerListOf<BookAttribute> m_items;  // the attributes in order; owned
};
