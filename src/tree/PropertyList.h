// The property list a full node owns. Only what the tree's storage and deletion code needs is
// here: an empty list, an emptiness test and deleting everything. The property classes and
// the list operations over them are added with the property subsystem.
#pragma once

class Property;

class PropertyList {
  public:
    // Creates an empty list.
    PropertyList() = default;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    // Makes the list empty without touching what it held; used on raw pool slots.
    void Init() { m_last = nullptr; }
    // True when the list holds no property.
    bool IsEmpty() const { return m_last == nullptr; }
    // Deletes every property and leaves the list empty.
    void DeleteAll();

  private:
    void* m_last = nullptr;  // handle of the list's last cell; null when empty
};
static_assert(sizeof(PropertyList) == sizeof(void*), "a property list is one pointer");
