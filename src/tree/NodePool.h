// The three process-wide pools that hold every node word and node record.
//
// Each pool hands out slots of one size from blocks of 2048 slots with a free list. Once the
// free list is empty, a fresh block's slots are handed out in address order, so nodes created
// one after another from a fresh block lie in consecutive words: the compact pool relies on
// that to grow runs of compact moves. Storage goes back to the platform only when a whole
// block is free (CompactNodePools) and at shut-down (FreeNodePools). Nothing is ever moved.
//
// No lock: the pools belong to one thread at a time (the main thread).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// A free slot keeps its first word (the free-list link) readable; the rest is poisoned so a
// read of a freed record is reported.
#define FOLIANS_POISON(addr, size) ASAN_POISON_MEMORY_REGION(addr, size)
#define FOLIANS_UNPOISON(addr, size) ASAN_UNPOISON_MEMORY_REGION(addr, size)
#else
#define FOLIANS_POISON(addr, size) ((void)(addr), (void)(size))
#define FOLIANS_UNPOISON(addr, size) ((void)(addr), (void)(size))
#endif

class Node;

class NodePool {
  public:
    static constexpr int kSlotsPerBlock = 2048;

    // A pool of empty blocks of slots of slotBytes (a multiple of 8).
    explicit NodePool(int slotBytes) : m_slotBytes(slotBytes) {}
    NodePool(const NodePool&) = delete;
    NodePool& operator=(const NodePool&) = delete;

    // Returns a free slot (its contents undefined), adding a block when none is free.
    void* TakeSlot();
    // Takes the slot at address when it is the one TakeSlot would hand out next from the
    // fresh end of the newest block (no freed slot waiting) and answers true; false, nothing
    // taken, otherwise. Inline: a reader asks it for every node of a line.
    bool TakeFreshSlotAt(const void* address) {
        if (m_freeList != nullptr || m_unused != address || m_unused == m_unusedEnd) return false;
        FOLIANS_UNPOISON(m_unused, m_slotBytes);
        m_unused += m_slotBytes;
        ++m_inUse;
        return true;
    }
    // Puts slot at the front of the free list: last freed, first reused.
    void ReturnSlot(void* slot);
    // True when address is the start of a slot, or lies between the first and the last slot
    // start, of one of the blocks; remembers the block found.
    bool Contains(const void* address);
    // Returns every block whose slots are all free to the platform. Nodes in use keep their
    // addresses; a block with one slot in use stays.
    void ReleaseEmptyBlocks();
    // Returns every block to the platform; every slot of the pool is invalid afterwards.
    void FreeAll();

    // Number of blocks the pool holds.
    int BlockCount() const;
    // Number of slots handed out and not returned.
    int64_t SlotsInUse() const { return m_inUse; }
    // Bytes of platform memory the pool holds.
    size_t BytesHeld() const { return size_t(BlockCount()) * BlockBytes(); }

  private:
    struct BlockHeader {
        BlockHeader* next;   // the next older block; null at the end of the chain
        uint32_t freeCount;  // free slots counted by ReleaseEmptyBlocks; else meaningless
        uint32_t unused;
    };
    static_assert(sizeof(BlockHeader) == 16, "a block header is two words");

    size_t BlockBytes() const { return sizeof(BlockHeader) + size_t(m_slotBytes) * kSlotsPerBlock; }
    char* FirstSlot(BlockHeader* block) const { return reinterpret_cast<char*>(block + 1); }
    // Returns the block whose slot range holds address, or null; caches the answer.
    BlockHeader* FindBlock(const void* address);
    void AddBlock();
    void ReleaseBlock(BlockHeader* block);

    const int m_slotBytes;               // size of one slot in bytes; a multiple of 8
    BlockHeader* m_blocks = nullptr;     // newest block first
    BlockHeader* m_lastFound = nullptr;  // block of the last successful lookup; null when none
    void* m_freeList = nullptr;  // first free slot; each free slot's first word holds the next
    // The newest block's slots not yet handed out: from m_unused up to m_unusedEnd (equal when
    // none is left). Taken only when the free list is empty.
    char* m_unused = nullptr;
    char* m_unusedEnd = nullptr;
    int64_t m_inUse = 0;  // slots taken and not returned
};

// The pool of node words (compact words and pointer words).
NodePool& CompactNodePool();
// The pool of FullNode records.
NodePool& FullNodePool();
// The pool of RootNode records.
NodePool& RootNodePool();

// Returns a slot to its pool by the form of the word in it now: a compact word or a pointer
// word to the compact pool, a root record to the root pool, any other record to the full pool.
void FreeNodeSlot(Node* n);
// True when address lies in a block of any of the three pools.
bool IsPoolNode(const void* address);

// Start-up hooks; both answer true (the pools start empty).
bool InitNodeModule();
bool InitNodePools();
// Shut-down hook: releases every block of every pool; every Node* is invalid afterwards.
void FreeNodePools();
// Shut-down hook after the property registry is emptied; does nothing.
void ExitNodeModule();
// Releases the completely free blocks of the root, compact and full pools, in that order.
void CompactNodePools();
// Returns every block of each pool that has no slot in use; a pool with one node left keeps its
// blocks. Costs a step per block, where CompactNodePools walks every free slot: for letting go
// of the storage of many trees just deleted.
void ReleaseIdleNodePools();
void ReleaseEmptyRootBlocks();
void ReleaseEmptyCompactBlocks();
void ReleaseEmptyFullBlocks();
