// Per-thread pools of list cells.
//
// Each thread allocates from and frees to its own free list in thread-local storage; no lock is
// taken on those paths. A chunk of 2048 cells stays on the chain of the thread that allocated
// it, while its cells may wander to other threads' free lists. Memory is therefore given back
// only for chunks whose 2048 cells all lie on the free list being released. When a thread
// ends, its chunks and its free list pass to a shared reserve (under a mutex), which other
// threads draw on before allocating new chunks, so cells handed to other threads stay valid.
#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#include "foundation/List.h"

namespace {

constexpr int kCellsPerChunk = 2048;

// One heap block of cells.
struct ListChunk {
    ListChunk* next;                // following chunk of the same chain
    uint32_t freeCount;             // scratch counter of the release pass
    ListRec cells[kCellsPerChunk];  // chained in address order when the chunk is new
};

// A free list and the chunks it is responsible for releasing.
struct CellStore {
    ListRec* freeList;  // null-terminated chain of free cells, linked through `next`
    ListChunk* chunks;  // chunks allocated for this store, linked through `next`
};

// The calling thread's pool. Trivially destructible, so it stays usable while the thread's
// other thread-local objects are destroyed (lists in static storage freed at exit).
thread_local CellStore tPool = {nullptr, nullptr};
// Set once the thread's chunks have passed to the reserve; later chunks go there directly.
thread_local bool tHandedOver = false;

// The shared reserve of ended threads. Never destroyed: lists in static storage may still free
// cells into pools after it would have been.
struct SharedReserve {
    std::mutex mutex;  // guards store
    CellStore store = {nullptr, nullptr};
};

SharedReserve& Reserve() {
    static SharedReserve* reserve = new SharedReserve;
    return *reserve;
}

// Splices a null-terminated chain [first .. last] in front of a free list.
void PushChain(ListRec*& freeList, ListRec* first, ListRec* last) {
    last->next = freeList;
    freeList = first;
}

// Moves every chunk and free cell of `from` into `to`.
void MergeStore(CellStore& to, CellStore& from) {
    if (from.freeList != nullptr) {
        ListRec* last = from.freeList;
        while (last->next != nullptr) last = last->next;
        PushChain(to.freeList, from.freeList, last);
    }
    if (from.chunks != nullptr) {
        ListChunk* last = from.chunks;
        while (last->next != nullptr) last = last->next;
        last->next = to.chunks;
        to.chunks = from.chunks;
    }
    from = CellStore{nullptr, nullptr};
}

// Hands the thread's pool to the reserve when the thread ends.
struct PoolHandOver {
    bool armed = false;  // set when the thread's pool first gains cells
    ~PoolHandOver() {
        SharedReserve& reserve = Reserve();
        std::lock_guard<std::mutex> lock(reserve.mutex);
        MergeStore(reserve.store, tPool);
        tHandedOver = true;
    }
};
thread_local PoolHandOver tHandOver;

// Makes sure the thread's pool passes to the reserve when the thread ends; called whenever the
// pool gains cells (a new chunk, reserve cells, or cells freed here).
void ArmHandOver() {
    if (!tHandedOver) tHandOver.armed = true;  // constructs it, so it runs at thread end
}

// A new chunk whose cells are chained in address order, the last one's `next` null.
ListChunk* NewListChunk() {
    auto* chunk = static_cast<ListChunk*>(std::malloc(sizeof(ListChunk)));
    // Out of memory, as for any allocation: the reader of a file that needs more says so.
    if (chunk == nullptr) throw std::bad_alloc();
    chunk->next = nullptr;
    chunk->freeCount = 0;
    for (int i = 0; i + 1 < kCellsPerChunk; ++i) chunk->cells[i].next = &chunk->cells[i + 1];
    chunk->cells[kCellsPerChunk - 1].next = nullptr;
    return chunk;
}

// Refills the calling thread's empty free list: from the reserve when it has free cells, else
// from a new chunk.
void RefillFreeList() {
    SharedReserve& reserve = Reserve();
    {
        std::lock_guard<std::mutex> lock(reserve.mutex);
        if (reserve.store.freeList != nullptr) {
            tPool.freeList = reserve.store.freeList;
            reserve.store.freeList = nullptr;
            ArmHandOver();
            return;
        }
    }
    ListChunk* chunk = NewListChunk();
    tPool.freeList = &chunk->cells[0];
    if (tHandedOver) {
        std::lock_guard<std::mutex> lock(reserve.mutex);
        chunk->next = reserve.store.chunks;
        reserve.store.chunks = chunk;
    } else {
        ArmHandOver();
        chunk->next = tPool.chunks;
        tPool.chunks = chunk;
    }
}

// Chunks of a store sorted by address, to find the chunk of a cell by binary search.
class ChunkIndex {
  public:
    explicit ChunkIndex(ListChunk* chunks) {
        for (ListChunk* c = chunks; c != nullptr; c = c->next) {
            c->freeCount = 0;
            m_chunks.push_back(c);
        }
        std::sort(m_chunks.begin(), m_chunks.end());
    }

    // The chunk holding cell, null when it belongs to none of them.
    ListChunk* Find(const ListRec* cell) const {
        auto it = std::upper_bound(
            m_chunks.begin(), m_chunks.end(), cell,
            [](const ListRec* c, ListChunk* chunk) { return c < &chunk->cells[0]; });
        if (it == m_chunks.begin()) return nullptr;
        ListChunk* chunk = *(it - 1);
        return cell < &chunk->cells[kCellsPerChunk] ? chunk : nullptr;
    }

    size_t Count() const { return m_chunks.size(); }

  private:
    std::vector<ListChunk*> m_chunks;  // sorted by address
};

// Counts, per chunk of the store, its cells on the store's free list.
void CountFreeCells(const CellStore& store, const ChunkIndex& index) {
    for (ListRec* cell = store.freeList; cell != nullptr; cell = cell->next) {
        if (ListChunk* chunk = index.Find(cell)) ++chunk->freeCount;
    }
}

// Frees every chunk of the store whose cells are all on the store's free list, after taking
// those cells off the free list.
void ReleaseFreeListChunks(CellStore& store) {
    if (store.chunks == nullptr) return;
    const ChunkIndex index(store.chunks);
    CountFreeCells(store, index);
    auto isReleased = [](const ListChunk* chunk) {
        return chunk != nullptr && chunk->freeCount == kCellsPerChunk;
    };
    ListRec** link = &store.freeList;
    while (*link != nullptr) {
        if (isReleased(index.Find(*link))) {
            *link = (*link)->next;
        } else {
            link = &(*link)->next;
        }
    }
    ListChunk** chunkLink = &store.chunks;
    while (*chunkLink != nullptr) {
        ListChunk* chunk = *chunkLink;
        if (isReleased(chunk)) {
            *chunkLink = chunk->next;
            std::free(chunk);
        } else {
            chunkLink = &chunk->next;
        }
    }
}

}  // namespace

ListRec* AllocListCell() {
    if (tPool.freeList == nullptr) RefillFreeList();
    ListRec* cell = tPool.freeList;
    tPool.freeList = cell->next;
    return cell;
}

ListRec* AllocListCells(int n) {
    assert(n >= 1);
    ListRec* first = AllocListCell();
    ListRec* last = first;
    try {
        for (int i = 1; i < n; ++i) {
            ListRec* cell = AllocListCell();
            last->next = cell;
            last = cell;
        }
    } catch (...) {
        last->next = first;  // the cells taken so far go back
        FreeListRing(last);
        throw;
    }
    last->next = first;
    return first;
}

void FreeListRing(ListRec* last) {
    if (tPool.freeList == nullptr) ArmHandOver();
    ListRec* first = last->next;
    PushChain(tPool.freeList, first, last);
}

bool CreateListKeys() {
    return true;
}

void DeleteListKeys() {}

void InitListModule() {}

void ExitListModule() {
    CompactListPool();
}

void CompactListPool() {
    ReleaseFreeListChunks(tPool);
    SharedReserve& reserve = Reserve();
    std::lock_guard<std::mutex> lock(reserve.mutex);
    ReleaseFreeListChunks(reserve.store);
}

void ListPoolStatistics(int64_t* totalCells, int64_t* cellsInUse) {
    const ChunkIndex index(tPool.chunks);
    CountFreeCells(tPool, index);
    int64_t freeCells = 0;
    for (ListChunk* c = tPool.chunks; c != nullptr; c = c->next) freeCells += c->freeCount;
    *totalCells = static_cast<int64_t>(index.Count()) * kCellsPerChunk;
    *cellsInUse = *totalCells - freeCells;
}
