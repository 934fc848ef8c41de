#include "tabs/FileArray.h"

#include <algorithm>

#include "tabs/ListObservers.h"

FileArrayObserver::~FileArrayObserver() {
    Detach();
}

void FileArrayObserver::Attach(FileArray* array) {
    AttachListObserver(this, m_array, array, array != nullptr ? array->Count() : 0);
}

void FileArrayObserver::Detach() {
    DetachListObserver(this, m_array);
}

FileArray::~FileArray() {
    const std::vector<FileArrayObserver*> attached = observers;
    for (FileArrayObserver* o : attached) o->Detach();
}

int FileArray::At(int row) const {
    return row >= 0 && row < Count() ? m_entries[size_t(row)] : -1;
}

int FileArray::RowOf(int fileIndex) const {
    const auto it = std::find(m_entries.begin(), m_entries.end(), fileIndex);
    return it == m_entries.end() ? -1 : int(it - m_entries.begin());
}

void FileArray::Append(int fileIndex) {
    if (m_entries.size() == m_entries.capacity()) {
        const size_t count = m_entries.size();
        m_entries.reserve(std::max(2 * count, count + 1000));
    }
    m_entries.push_back(fileIndex);
}

int FileArray::Remove(int fileIndex) {
    const int row = RowOf(fileIndex);
    if (row == -1) return -1;
    m_entries[size_t(row)] = m_entries.back();
    m_entries.pop_back();
    return row;
}

void FileArray::SendCountChanged() {
    TellListObservers(observers, [&](FileArrayObserver* o) { o->CountChanged(Count()); });
}

void FileArray::SendRowChanged(int row) {
    TellListObservers(observers, [&](FileArrayObserver* o) { o->RowChanged(row); });
}

void FileArray::SendRowsChanged(int first, int last) {
    TellListObservers(observers, [&](FileArrayObserver* o) { o->RowsChanged(first, last); });
}
