// The attachment of a list view to one array's observer list, shared by the file list and the
// player list: a view watches one array at a time, sits in its list once, and hears the whole
// array when it joins. Notices go to a copy of the list, so a view may leave from inside one.
#pragma once

#include <algorithm>
#include <vector>

// Leaves the array watched (current), which becomes null.
template <typename Observer, typename Array>
void DetachListObserver(Observer* self, Array*& current) {
    if (current == nullptr) return;
    auto& list = current->observers;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
    current = nullptr;
}

// Leaves current, joins array's observers once and hears CountChanged (count) and RowsChanged
// (0, count - 1). A null array only detaches.
template <typename Observer, typename Array>
void AttachListObserver(Observer* self, Array*& current, Array* array, int count) {
    DetachListObserver(self, current);
    if (array == nullptr) return;
    current = array;
    if (std::find(array->observers.begin(), array->observers.end(), self) ==
        array->observers.end()) {
        array->observers.push_back(self);
    }
    self->CountChanged(count);
    self->RowsChanged(0, count - 1);
}

// Calls call (observer) for each observer of a copy of the list.
template <typename Observer, typename Call>
void TellListObservers(const std::vector<Observer*>& observers, Call call) {
    const std::vector<Observer*> list = observers;
    for (Observer* o : list) call(o);
}
