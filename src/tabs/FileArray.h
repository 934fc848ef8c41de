// FileArray: the file indices of one tab's file group in row order, with the observers of the
// file list (the front end's list view; tests record). Removing an entry moves the last entry
// into its row. Main thread only.
#pragma once

#include <vector>

class FileArray;

// Watches one FileArray at a time.
class FileArrayObserver {
  public:
    FileArrayObserver() = default;
    // Detaches from its array.
    virtual ~FileArrayObserver();
    FileArrayObserver(const FileArrayObserver&) = delete;
    FileArrayObserver& operator=(const FileArrayObserver&) = delete;

    // The file of row changed (modified, enabled, saved, a game more or less), or row was
    // appended.
    virtual void RowChanged(int row) = 0;
    // Rows first..last changed (after a removal, or all rows after a rebuild).
    virtual void RowsChanged(int first, int last) = 0;
    // The number of rows became count; sent before the row notices.
    virtual void CountChanged(int count) = 0;

    // Detaches from the previous array, joins array's observers once and is sent CountChanged
    // (count) and RowsChanged (0, count - 1). Null only detaches.
    void Attach(FileArray* array);
    // Leaves the array's observers; the pointer becomes null.
    void Detach();
    FileArray* Array() const { return m_array; }

  private:
    FileArray* m_array = nullptr;  // the array watched; null when none
};

class FileArray {
  public:
    FileArray() = default;
    // Detaches every observer.
    ~FileArray();
    FileArray(const FileArray&) = delete;
    FileArray& operator=(const FileArray&) = delete;

    int Count() const { return int(m_entries.size()); }
    // The file index of row; -1 outside the rows.
    int At(int row) const;
    // The row of file index; -1 when it is not in the array.
    int RowOf(int fileIndex) const;
    // Room for entries: grows, when full, to the larger of twice the count and count + 1000.
    int Capacity() const { return int(m_entries.capacity()); }
    // Appends fileIndex.
    void Append(int fileIndex);
    // Removes fileIndex, moving the last entry into its row; its row, or -1 when absent.
    int Remove(int fileIndex);

    // Notices to every observer.
    void SendCountChanged();
    void SendRowChanged(int row);
    void SendRowsChanged(int first, int last);

    std::vector<FileArrayObserver*> observers;  // the attached observers, each once

  private:
    std::vector<int> m_entries;  // file indices in row order
};
