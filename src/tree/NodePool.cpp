// Node pools: blocks of slots, free lists, release of empty blocks.
#include "tree/NodePool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>
#include <vector>

#include "tree/Node.h"

namespace {

void* NextFree(void* slot) {
    void* next;
    std::memcpy(&next, slot, sizeof next);
    return next;
}

void SetNextFree(void* slot, void* next) {
    std::memcpy(slot, &next, sizeof next);
}

}  // namespace

void NodePool::AddBlock() {
    // Not zeroed and not chained: the slots are handed out in address order from the fresh
    // end (m_unused), each built in place when taken, so a new block costs no pass over it.
    auto* block = static_cast<BlockHeader*>(std::malloc(BlockBytes()));
    if (!block) throw std::bad_alloc();
    char* first = FirstSlot(block);
    FOLIANS_POISON(first, size_t(m_slotBytes) * kSlotsPerBlock);
    block->next = m_blocks;
    block->freeCount = 0;
    block->unused = 0;
    m_blocks = block;
    m_unused = first;
    m_unusedEnd = first + size_t(m_slotBytes) * kSlotsPerBlock;
}

void* NodePool::TakeSlot() {
    void* slot = m_freeList;
    if (slot != nullptr) {
        m_freeList = NextFree(slot);
        // The next slot's link is read by the next call: a tree's nodes are made one after
        // another, and a free list left by deleted trees jumps through memory.
        if (m_freeList != nullptr) __builtin_prefetch(m_freeList, 1);
        FOLIANS_UNPOISON(static_cast<char*>(slot) + 8, m_slotBytes - 8);
    } else {
        if (m_unused == m_unusedEnd) AddBlock();
        slot = m_unused;
        m_unused += m_slotBytes;
        FOLIANS_UNPOISON(slot, m_slotBytes);
    }
    ++m_inUse;
    return slot;
}

void NodePool::ReturnSlot(void* slot) {
    SetNextFree(slot, m_freeList);
    FOLIANS_POISON(static_cast<char*>(slot) + 8, m_slotBytes - 8);
    m_freeList = slot;
    --m_inUse;
}

NodePool::BlockHeader* NodePool::FindBlock(const void* address) {
    auto inBlock = [this, address](BlockHeader* block) {
        const char* a = static_cast<const char*>(address);
        const char* first = FirstSlot(block);
        return a >= first && a <= first + size_t(kSlotsPerBlock - 1) * m_slotBytes;
    };
    if (m_lastFound && inBlock(m_lastFound)) return m_lastFound;
    for (BlockHeader* b = m_blocks; b; b = b->next) {
        if (inBlock(b)) {
            m_lastFound = b;
            return b;
        }
    }
    m_lastFound = nullptr;
    return nullptr;
}

bool NodePool::Contains(const void* address) {
    return FindBlock(address) != nullptr;
}

int NodePool::BlockCount() const {
    int count = 0;
    for (BlockHeader* b = m_blocks; b; b = b->next) ++count;
    return count;
}

void NodePool::ReleaseBlock(BlockHeader* block) {
    if (m_lastFound == block) m_lastFound = nullptr;
    for (BlockHeader** link = &m_blocks; *link; link = &(*link)->next) {
        if (*link == block) {
            *link = block->next;
            break;
        }
    }
    FOLIANS_UNPOISON(block, BlockBytes());
    std::free(block);
}

void NodePool::ReleaseEmptyBlocks() {
    // Blocks sorted by address, so each free slot finds its block by binary search: a free list
    // that mixes many blocks (as deleting a large tree leaves it) costs O(F log B), not O(F B).
    std::vector<BlockHeader*> sorted;
    for (BlockHeader* b = m_blocks; b; b = b->next) {
        b->freeCount = 0;
        sorted.push_back(b);
    }
    std::sort(sorted.begin(), sorted.end());
    auto blockOf = [&](const void* slot) -> BlockHeader* {
        auto it = std::upper_bound(sorted.begin(), sorted.end(), slot,
                                   [](const void* a, BlockHeader* b) { return a < b; });
        if (it == sorted.begin()) return nullptr;
        BlockHeader* b = *(it - 1);
        const char* first = FirstSlot(b);
        const char* s = static_cast<const char*>(slot);
        return s >= first && s <= first + size_t(kSlotsPerBlock - 1) * m_slotBytes ? b : nullptr;
    };
    // The slots of the newest block never handed out count as free.
    BlockHeader* fresh = m_unused != m_unusedEnd ? blockOf(m_unused) : nullptr;
    if (fresh != nullptr) fresh->freeCount = uint32_t((m_unusedEnd - m_unused) / m_slotBytes);
    bool anyEmpty = fresh != nullptr && fresh->freeCount == uint32_t(kSlotsPerBlock);
    for (void* slot = m_freeList; slot; slot = NextFree(slot)) {
        if (BlockHeader* b = blockOf(slot)) anyEmpty |= ++b->freeCount == uint32_t(kSlotsPerBlock);
    }
    if (!anyEmpty) return;
    // One pass takes the slots of the empty blocks off the free list, keeping the order of
    // the others; then the empty blocks go back to the platform.
    void** link = &m_freeList;
    while (void* slot = *link) {
        BlockHeader* b = blockOf(slot);
        if (b && b->freeCount == uint32_t(kSlotsPerBlock)) {
            *link = NextFree(slot);
        } else {
            link = static_cast<void**>(slot);
        }
    }
    for (BlockHeader* b : sorted) {
        if (b->freeCount != uint32_t(kSlotsPerBlock)) continue;
        if (b == fresh) m_unused = m_unusedEnd = nullptr;
        ReleaseBlock(b);
    }
}

void NodePool::FreeAll() {
    while (m_blocks) ReleaseBlock(m_blocks);
    m_freeList = nullptr;
    m_unused = m_unusedEnd = nullptr;
    m_lastFound = nullptr;
    m_inUse = 0;
}

NodePool& CompactNodePool() {
    static NodePool pool(sizeof(Node));
    return pool;
}

NodePool& FullNodePool() {
    static NodePool pool(sizeof(FullNode));
    return pool;
}

NodePool& RootNodePool() {
    static NodePool pool(sizeof(RootNode));
    return pool;
}

void FreeNodeSlot(Node* n) {
    const NodeFlags flags = n->OwnFlags();
    if (n->IsCompactWord() || (flags & kNodeFormA) == 0) {
        CompactNodePool().ReturnSlot(n);
    } else if (flags & kNodeRoot) {
        RootNodePool().ReturnSlot(n);
    } else {
        FullNodePool().ReturnSlot(n);
    }
}

bool IsPoolNode(const void* address) {
    return FullNodePool().Contains(address) || CompactNodePool().Contains(address) ||
           RootNodePool().Contains(address);
}

bool InitNodeModule() {
    return true;
}

bool InitNodePools() {
    return true;
}

void FreeNodePools() {
    RootNodePool().FreeAll();
    CompactNodePool().FreeAll();
    FullNodePool().FreeAll();
}

void ExitNodeModule() {}

void ReleaseEmptyRootBlocks() {
    RootNodePool().ReleaseEmptyBlocks();
}

void ReleaseEmptyCompactBlocks() {
    CompactNodePool().ReleaseEmptyBlocks();
}

void ReleaseEmptyFullBlocks() {
    FullNodePool().ReleaseEmptyBlocks();
}

void CompactNodePools() {
    ReleaseEmptyRootBlocks();
    ReleaseEmptyCompactBlocks();
    ReleaseEmptyFullBlocks();
}

void ReleaseIdleNodePools() {
    for (NodePool* pool : {&RootNodePool(), &CompactNodePool(), &FullNodePool()}) {
        if (pool->SlotsInUse() == 0) pool->FreeAll();
    }
}
