#include "tabs/FileArray.h"

#include <algorithm>

FileArrayObserver::~FileArrayObserver() {
    Detach();
}

void FileArrayObserver::Attach(FileArray* array) {
    Detach();
    if (array == nullptr) return;
    m_array = array;
    if (std::find(array->observers.begin(), array->observers.end(), this) ==
        array->observers.end()) {
        array->observers.push_back(this);
    }
    CountChanged(array->Count());
    RowsChanged(0, array->Count() - 1);
}

void FileArrayObserver::Detach() {
    if (m_array == nullptr) return;
    auto& list = m_array->observers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_array = nullptr;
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
    const std::vector<FileArrayObserver*> attached = observers;
    for (FileArrayObserver* o : attached) o->CountChanged(Count());
}

void FileArray::SendRowChanged(int row) {
    const std::vector<FileArrayObserver*> attached = observers;
    for (FileArrayObserver* o : attached) o->RowChanged(row);
}

void FileArray::SendRowsChanged(int first, int last) {
    const std::vector<FileArrayObserver*> attached = observers;
    for (FileArrayObserver* o : attached) o->RowsChanged(first, last);
}
