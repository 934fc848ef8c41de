// PlayerArrayObserver: a view of the player list of a game group (the front end's player list;
// tests record). It watches one PlayerArray at a time. Main thread only.
#pragma once

class PlayerArray;

class PlayerArrayObserver {
  public:
    PlayerArrayObserver() = default;
    // Detaches from its array.
    virtual ~PlayerArrayObserver();
    PlayerArrayObserver(const PlayerArrayObserver&) = delete;
    PlayerArrayObserver& operator=(const PlayerArrayObserver&) = delete;

    // The statistics of row changed.
    virtual void RowChanged(int row) = 0;
    // Rows first..last changed (after a sort, a filter pass or a rebuild).
    virtual void RowsChanged(int first, int last) = 0;
    // The number of shown rows became count.
    virtual void CountChanged(int count) = 0;
    // Whether the view is working on row; the array never asks, a view may.
    virtual bool IsRowBusy(int row) { return false; }
    // A change of the rows begins (true) or ends (false).
    virtual void ChangesPending(bool pending) = 0;
    // Row was removed; the rows below it moved up one place.
    virtual void RowRemoved(int row) = 0;
    // A new row was placed at row; the rows from there moved down one place.
    virtual void RowInserted(int row) = 0;

    // Detaches from the previous array, joins array's observers once and is sent CountChanged
    // (shown rows) and RowsChanged (0, shown rows - 1). Null only detaches.
    void Attach(PlayerArray* array);
    // Leaves the array's observers; the pointer becomes null.
    void Detach();
    PlayerArray* Array() const { return m_array; }

  private:
    PlayerArray* m_array = nullptr;  // the array watched; null when none
};
