// Observers of a game board, and the small heap-cell list that holds them.
//
// A GoBoard tells four kinds of observers about its changes: the whole board was reset, moves
// were recorded or taken back, blocks changed, single stones came or went. The board does not
// own its observers; a MoveObserver attaches itself to its board when constructed and detaches
// when destroyed. Observers are called synchronously inside the board operation and must not
// change the board.
#pragma once

#include "board/PointCode.h"

class GoBoard;
class List;

// A circular singly linked list of heap cells holding pointers to T. The handle points at the
// last cell; the last cell's next is the first. Not pooled: cells are allocated one at a time.
struct SimpleListRec {
    SimpleListRec* next;  // following cell; the last cell's next is the first cell
    void* value;          // the listed object (not owned)
};

template <class T>
class SimpleListOf {
  public:
    SimpleListOf() = default;
    SimpleListOf(const SimpleListOf&) = delete;
    SimpleListOf& operator=(const SimpleListOf&) = delete;
    ~SimpleListOf() { Clear(); }

    // True when no cell is listed.
    bool IsEmpty() const { return m_last == nullptr; }

    // Whether item is listed.
    bool Contains(const T* item) const {
        for (const SimpleListRec* c = First(); c != nullptr; c = Next(c))
            if (c->value == item) return true;
        return false;
    }

    // Appends item as the new last cell.
    void Append(T* item) {
        SimpleListRec* cell = new SimpleListRec{nullptr, item};
        if (m_last == nullptr) {
            cell->next = cell;
        } else {
            cell->next = m_last->next;
            m_last->next = cell;
        }
        m_last = cell;
    }

    // Unlinks and frees the first cell holding item; false when item is not listed.
    bool Remove(const T* item) {
        if (m_last == nullptr) return false;
        SimpleListRec* prev = m_last;
        do {
            SimpleListRec* cell = prev->next;
            if (cell->value == item) {
                if (cell == prev) {
                    m_last = nullptr;  // the only cell
                } else {
                    prev->next = cell->next;
                    if (cell == m_last) m_last = prev;
                }
                delete cell;
                return true;
            }
            prev = cell;
        } while (prev != m_last);
        return false;
    }

    // Frees every cell; the listed objects are not touched.
    void Clear() {
        if (m_last == nullptr) return;
        SimpleListRec* cell = m_last->next;
        m_last->next = nullptr;
        while (cell != nullptr) {
            SimpleListRec* next = cell->next;
            delete cell;
            cell = next;
        }
        m_last = nullptr;
    }

    // Calls f(T&) for every listed object, first to last.
    template <class F>
    void ForEach(F&& f) const {
        for (const SimpleListRec* c = First(); c != nullptr; c = Next(c))
            f(*static_cast<T*>(c->value));
    }

  private:
    const SimpleListRec* First() const { return m_last ? m_last->next : nullptr; }
    const SimpleListRec* Next(const SimpleListRec* c) const {
        return c == m_last ? nullptr : c->next;
    }

    SimpleListRec* m_last = nullptr;  // last cell, null when the list is empty
};

// Told when the board is reset; nothing else.
class BoardObserver {
  public:
    virtual ~BoardObserver() = default;
    // The board was (re)initialised.
    virtual void BoardReset() {}
};

// Told about recorded operations. Attaches to its board on construction, detaches on
// destruction; the board must outlive the observer.
class MoveObserver {
  public:
    // Stores the board and appends this observer to its move observers unless already listed.
    explicit MoveObserver(GoBoard& board);
    MoveObserver(const MoveObserver&) = delete;
    MoveObserver& operator=(const MoveObserver&) = delete;
    // Removes this observer from the board's move observers.
    virtual ~MoveObserver();

    // The board was (re)initialised; reread its parameters.
    virtual void BoardReset() {}
    // A move or setup operation was recorded; the word has toPlayAfterMove 4.
    virtual void MovePlayed(const CodedMove& move) {}
    // The last recorded operation was taken back.
    virtual void MoveUndone() {}
    // The side to play was set; read the board's toPlay.
    virtual void ToPlayChanged() {}

    // Tells this observer the board's whole history: BoardReset, ToPlayChanged when white was
    // to play at the start, then MovePlayed for every recorded entry in order.
    void Replay();

    GoBoard* board;  // the observed board; never null
};

// Told about the blocks that one recorded operation changed.
class BlockObserver {
  public:
    virtual ~BlockObserver() = default;
    virtual void BoardReset() {}
    // changedPoints: points whose content changed; changedBlocks: anchors of changed blocks.
    virtual void BlocksChanged(List& changedPoints, List& changedBlocks) {}
};

// Told about every single stone put on or taken off.
class StoneObserver {
  public:
    virtual ~StoneObserver() = default;
    virtual void BoardReset() {}
    virtual void StoneAdded(int point, int colour) {}
    virtual void StoneRemoved(int point, int colour) {}
};
