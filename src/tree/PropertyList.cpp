// Property list storage. No property can be added yet, so deleting everything only has to
// leave the list empty.
#include "tree/PropertyList.h"

void PropertyList::DeleteAll() {
    m_last = nullptr;
}
