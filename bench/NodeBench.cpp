// Building and deleting 10 million game-tree nodes, as long move lines and as bushy trees,
// beside the same shapes made of plain heap nodes (new/delete).
//
// Counters: BytesPerNode is the memory the nodes hold divided by their number (pool blocks
// for the pooled tree, object size plus the allocator's 16-byte chunk header for heap nodes);
// PoolMB the pool blocks held at the peak; MaxRssMB the process's peak resident size so far.
//
// Release build (results of one run, time is build + delete + release of the blocks):
//   LinesPooled    994 ms   BytesPerNode 8.04   PoolMB 77    (a plain move is one word)
//   LinesHeap     2794 ms   BytesPerNode 48     MaxRssMB 461
//   BushyPooled    706 ms   BytesPerNode 34.7   PoolMB 331
//   BushyHeap      742 ms   BytesPerNode 48     MaxRssMB 547
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "tree/Node.h"
#include "tree/NodePool.h"

namespace {

constexpr int kNodes = 10'000'000;
constexpr int kLineLength = 100'000;  // moves per game in the line shape
constexpr int kBranching = 3;         // children per node in the bushy shape

double MaxRssMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

size_t PoolBytes() {
    return CompactNodePool().BytesHeld() + FullNodePool().BytesHeld() + RootNodePool().BytesHeld();
}

// The plain heap node the pooled tree is compared with.
struct HeapNode {
    HeapNode* parent = nullptr;
    HeapNode* firstChild = nullptr;
    HeapNode* next = nullptr;
    int move = 0;
};

// Deletes a heap tree without recursion: children first, then the node.
void DeleteHeapTree(HeapNode* top) {
    HeapNode* cur = top;
    while (cur) {
        if (HeapNode* c = cur->firstChild) {
            cur->firstChild = c->next;
            cur = c;
        } else {
            HeapNode* up = cur->parent;
            delete cur;
            cur = up;
        }
    }
}

void SetCounters(benchmark::State& state, size_t bytes) {
    state.counters["BytesPerNode"] = double(bytes) / kNodes;
    state.counters["PoolMB"] = double(PoolBytes()) / (1024.0 * 1024.0);
    state.counters["MaxRssMB"] = MaxRssMB();
}

void LinesPooled(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Node*> roots;
        for (int built = 0; built < kNodes; built += kLineLength) {
            Node* root = Node::NewRoot();
            roots.push_back(root);
            Node* n = root;
            for (int i = 0; i < kLineLength; ++i) n = Node::AddFirstChild(n, true);
        }
        const size_t held = CompactNodePool().BytesHeld() + FullNodePool().BytesHeld();
        SetCounters(state, held);
        for (Node* root : roots) Node::DeleteTree(root);
        CompactNodePools();
    }
}

void LinesHeap(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<HeapNode*> roots;
        for (int built = 0; built < kNodes; built += kLineLength) {
            auto* root = new HeapNode;
            roots.push_back(root);
            HeapNode* n = root;
            for (int i = 0; i < kLineLength; ++i) {
                auto* c = new HeapNode;
                c->parent = n;
                n->firstChild = c;
                n = c;
            }
        }
        SetCounters(state, size_t(kNodes) * (sizeof(HeapNode) + 16));
        for (HeapNode* root : roots) DeleteHeapTree(root);
    }
}

// Builds a tree breadth first in which every node gets kBranching children.
void BushyPooled(benchmark::State& state) {
    for (auto _ : state) {
        Node* root = Node::NewRoot();
        std::vector<Node*> level{root};
        std::vector<Node*> next;
        int built = 0;
        while (built < kNodes) {
            next.clear();
            for (Node* p : level) {
                for (int k = 0; k < kBranching && built < kNodes; ++k, ++built) {
                    next.push_back(Node::AppendChild(p, true));
                }
            }
            level.swap(next);
        }
        SetCounters(state, PoolBytes());
        Node::DeleteTree(root);
        CompactNodePools();
    }
}

void BushyHeap(benchmark::State& state) {
    for (auto _ : state) {
        auto* root = new HeapNode;
        std::vector<HeapNode*> level{root};
        std::vector<HeapNode*> next;
        int built = 0;
        while (built < kNodes) {
            next.clear();
            for (HeapNode* p : level) {
                HeapNode* last = nullptr;
                for (int k = 0; k < kBranching && built < kNodes; ++k, ++built) {
                    auto* c = new HeapNode;
                    c->parent = p;
                    (last ? last->next : p->firstChild) = c;
                    last = c;
                    next.push_back(c);
                }
            }
            level.swap(next);
        }
        SetCounters(state, size_t(kNodes) * (sizeof(HeapNode) + 16));
        DeleteHeapTree(root);
    }
}

}  // namespace

BENCHMARK(LinesPooled)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LinesHeap)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BushyPooled)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BushyHeap)->Iterations(1)->Unit(benchmark::kMillisecond);
