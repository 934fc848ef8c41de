// The property list of a full node: the Property objects a node carries besides the move in its
// node word and, at a root, the game information of the root record.
//
// The list owns its properties: removing one deletes it unless the operation says otherwise,
// and destroying the list deletes them all. Properties stay in insertion order until
// SortForWriting. Invariant kept by Add: at most one property per number (number 1, unknown
// identifiers, excepted), at most one move (B, W, RB, RW), one move judgement (TE, BM, IT, DO)
// and one position judgement (GB, GW, DM, UC).
//
// A number n matches a property when it is the property's number, or when n is a group id with
// a non-empty mask (its flags without group and subGroup) and the property's flags hold the
// whole mask. Lists are short: every search is a linear walk. One thread at a time.
#pragma once

#include <new>

#include "foundation/List.h"
#include "tree/PropertyIds.h"

class Property;
class String8;

class PropertyList {
  public:
    // Creates an empty list.
    PropertyList() = default;
    // Deletes every property.
    ~PropertyList() { DeleteAll(); }
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Makes the list empty without touching what it held; used on raw pool slots.
    void Init() { new (&m_items) List(); }
    // True when the list holds no property.
    bool IsEmpty() const { return m_items.IsEmpty(); }
    // Number of properties.
    int Length() const { return m_items.Length(); }
    // The properties as a list of Property pointers, first to last; for walking only.
    const List& Items() const { return m_items; }
    // Deletes every property and leaves the list empty.
    void DeleteAll();

    // The first property, in list order, that matches id; null when none.
    Property* Find(PropID id) const;
    // True when the list holds exactly one property and it matches id.
    bool IsOnly(PropID id) const;
    // Takes over p: first deletes the properties p replaces (same number; for a move, a move
    // judgement or a position judgement every member of that group), then appends p unless it
    // is already in the list. Number 1 replaces nothing. fresh says p was just made and so is in
    // no list: the look-up for it is left out (a node read with a million properties).
    void Add(Property* p, bool fresh = false);
    // Deletes every property matching id except keep (may be null); whether any was removed.
    bool RemoveId(PropID id, const Property* keep);
    // Removes p and deletes it; false, p untouched, when p is not in the list.
    bool Delete(Property* p);
    // Removes p without deleting it (the caller owns it now); false when p is not in the list.
    bool Detach(Property* p);
    // Deletes every property of others (Property pointers) that is in this list and removes
    // it; whether any was removed. Pointers that are not members are left alone.
    bool DeleteSome(const List& others);
    // Puts the first property matching id at the front; nothing when none matches.
    void MoveToFront(PropID id);
    // Reorders for the SGF writer: game information and setup first, in the writer's order,
    // then every other property in its previous relative order.
    void SortForWriting();
    // The first property whose MatchText accepts text with the flag; null when none.
    Property* FindMatchingText(const String8& text, bool caseSensitive) const;
    // Puts the symbol of the list's move judgement ("!!", "!", "??", "?", "!?", "?!") into text:
    // before its first ':', else at its end. False, text unchanged, without a move judgement.
    bool InsertAnnotationText(String8& text) const;

  private:
    // Removes the first cell holding p; whether there was one.
    bool RemoveCell(const Property* p);

    List m_items;  // Property pointers, owned; empty list = null handle
};
static_assert(sizeof(PropertyList) == sizeof(void*), "a property list is one pointer");

// out = the symbol of a move judgement: TE (106) "!!" for degree 2 else "!", BM (107) "??" for
// degree 2 else "?", IT (108) "!?", DO (109) "?!". False, out untouched, for other numbers.
bool MoveAnnotationText(PropID id, int degree, String8& out);

// Walks the properties of a list: `for (PropertyIterator it(list); it; ++it) use(*it);`.
// The list must not change during the walk.
class PropertyIterator {
  public:
    explicit PropertyIterator(const PropertyList& list) : m_it(list.Items()) {}
    explicit operator bool() const { return bool(m_it); }
    Property* operator*() const { return reinterpret_cast<Property*>(*m_it); }
    void operator++() { ++m_it; }

  private:
    ListIterator m_it;  // position in the list's cells
};
