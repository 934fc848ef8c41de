#include "foundation/List.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "foundation/Random.h"

namespace {

List Make(std::initializer_list<int64_t> values) {
    List list;
    for (int64_t v : values) list.Append(v);
    return list;
}

std::vector<int64_t> Values(const List& list) {
    std::vector<int64_t> out;
    for (ListIterator it(list); it; ++it) out.push_back(*it);
    return out;
}

using V = std::vector<int64_t>;

TEST(ListTest, AppendAndPrependMakeRings) {
    List a;
    a.Append(4);
    ASSERT_EQ(a.LastCell()->next, a.LastCell());
    List p;
    p.Prepend(4);
    ASSERT_EQ(p.LastCell()->next, p.LastCell());
    p.Prepend(3);
    p.Append(5);
    EXPECT_EQ(Values(p), (V{3, 4, 5}));
    EXPECT_EQ(p.First(), 3);
    EXPECT_EQ(p.Last(), 5);
    EXPECT_EQ(p.PopFront(), 3);
    EXPECT_EQ(p.PopFront(), 4);
    EXPECT_EQ(p.PopFront(), 5);
    EXPECT_TRUE(p.IsEmpty());
}

TEST(ListTest, NthWrapsAtTheLength) {
    List list = Make({10, 20, 30});
    EXPECT_EQ(list.Nth(0), 10);
    EXPECT_EQ(list.Nth(2), 30);
    EXPECT_EQ(list.Nth(3), 10);  // wraps around the ring
    EXPECT_EQ(list.Nth(4), 20);
    EXPECT_EQ(list.Nth(-1), 30);
    list.SetNth(4, 21);
    EXPECT_EQ(Values(list), (V{10, 21, 30}));
}

TEST(ListTest, LengthUpToStopsAfterLimit) {
    List twenty;
    for (int i = 0; i < 20; ++i) twenty.Append(i);
    List twelve;
    for (int i = 0; i < 12; ++i) twelve.Append(i);
    EXPECT_EQ(twenty.LengthUpTo(12), 13);
    EXPECT_EQ(twelve.LengthUpTo(12), 12);
    EXPECT_EQ(List().LengthUpTo(12), 0);
    EXPECT_EQ(twenty.Length(), 20);
}

TEST(ListTest, InsertSortedKeepsOrderAndRefusesDuplicates) {
    struct Case {
        V before;
        int64_t value;
        bool inserted;
        V after;
    };
    const Case cases[] = {
        {{1, 5, 9}, 5, false, {1, 5, 9}},
        {{1, 9}, 5, true, {1, 5, 9}},
        {{7}, 5, true, {5, 7}},
        {{3}, 5, true, {3, 5}},
        {{}, 5, true, {5}},
        {{-3, 2}, -7, true, {-7, -3, 2}},
        {{1, 9}, 9, false, {1, 9}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        List list;
        for (int64_t v : cases[i].before) list.Append(v);
        EXPECT_EQ(list.InsertSorted(cases[i].value), cases[i].inserted) << "case " << i;
        EXPECT_EQ(Values(list), cases[i].after) << "case " << i;
        if (!list.IsEmpty()) {
            EXPECT_EQ(list.Last(), cases[i].after.back()) << "case " << i;
        }
    }
}

TEST(ListTest, RemoveMovesHandleAndEmpties) {
    List list = Make({1, 2, 3, 2});
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(Values(list), (V{1, 3, 2}));
    EXPECT_TRUE(list.Remove(2));
    EXPECT_EQ(list.Last(), 3);
    list.Append(4);
    EXPECT_EQ(Values(list), (V{1, 3, 4}));
    EXPECT_FALSE(list.Remove(9));
    List one = Make({7});
    EXPECT_TRUE(one.Remove(7));
    EXPECT_TRUE(one.IsEmpty());
    EXPECT_FALSE(one.Remove(7));
}

TEST(ListTest, RemoveNthAndFriends) {
    struct Case {
        V before;
        int n;
        V after;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, {2, 3}},
        {{1, 2, 3}, -4, {2, 3}},
        {{1, 2, 3}, 2, {1, 2}},
        {{1, 2, 3}, 1, {1, 3}},
        {{1, 2, 3}, 3, {2, 3}},
        {{8}, 5, {}},
        {{}, 0, {}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        List list;
        for (int64_t v : cases[i].before) list.Append(v);
        list.RemoveNth(cases[i].n);
        EXPECT_EQ(Values(list), cases[i].after) << "case " << i;
        if (!list.IsEmpty()) {
            EXPECT_EQ(list.Last(), cases[i].after.back()) << "case " << i;
        }
    }

    List list = Make({1, 2, 3, 4});
    EXPECT_TRUE(list.RemoveAll(Make({4, 9, 2})));
    EXPECT_EQ(Values(list), (V{1, 3}));
    EXPECT_FALSE(list.RemoveAll(Make({9})));
    EXPECT_FALSE(list.RemoveSorted(0));
    EXPECT_TRUE(list.RemoveSorted(3));
    EXPECT_TRUE(list.RemoveAll(list));
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ListTest, SearchQueries) {
    List one = Make({5});
    EXPECT_EQ(one.IndexOf(5), 1);
    EXPECT_EQ(one.IndexOf(6), 0);
    EXPECT_EQ(List().IndexOf(5), 0);
    EXPECT_FALSE(List().Contains(0));
    List list = Make({4, 0, 4, -2});
    EXPECT_TRUE(list.Contains(0));
    EXPECT_TRUE(list.Contains(-2));
    EXPECT_EQ(list.IndexOf(-2), 4);
    EXPECT_EQ(list.CountOf(4), 2);
    EXPECT_EQ(list.MinInt(), -2);
    EXPECT_TRUE(list.InsertAfter(9, -2));
    EXPECT_EQ(list.Last(), 9);
    EXPECT_TRUE(list.InsertAfter(1, 4));
    EXPECT_FALSE(list.InsertAfter(1, 77));
    EXPECT_EQ(Values(list), (V{4, 1, 0, 4, -2, 9}));
}

TEST(ListTest, ComparisonsAndOrderTests) {
    EXPECT_FALSE(List().IsEqual(Make({1})));
    EXPECT_FALSE(Make({1}).IsEqual(List()));
    EXPECT_TRUE(List().IsEqual(List()));
    EXPECT_TRUE(Make({1, 2}).IsEqual(Make({1, 2})));
    EXPECT_FALSE(Make({1, 2}).IsEqual(Make({1, 2, 3})));
    EXPECT_TRUE(Make({1, 2, 2}).SameMembers(Make({2, 1, 1})));
    EXPECT_FALSE(Make({1, 2}).SameMembers(Make({1, 3})));
    EXPECT_TRUE(Make({1, 1, 2}).IsNonDecreasing());
    EXPECT_FALSE(Make({1, 1, 2}).IsIncreasing());
    EXPECT_TRUE(Make({-5, 1, 2}).IsIncreasing());
    EXPECT_TRUE(List().IsIncreasing());
    EXPECT_TRUE(Make({3, 1, 2}).AllDistinct());
    EXPECT_FALSE(Make({3, 1, 3}).AllDistinct());
    EXPECT_FALSE(Make({1, 1}).AllDistinct());
}

TEST(ListTest, CombiningLists) {
    List a = Make({1, 2});
    a.UnionWith(Make({2, 3, 3}));
    EXPECT_EQ(Values(a), (V{1, 2, 3}));

    List b = Make({1, 2});
    List c = Make({3, 4});
    b.AppendList(c);
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_EQ(Values(b), (V{1, 2, 3, 4}));
    List empty;
    empty.AppendList(b);
    EXPECT_EQ(Values(empty), (V{1, 2, 3, 4}));
    EXPECT_TRUE(b.IsEmpty());

    List d = Make({1, 2});
    d.AppendAll(d);  // the walk sees only the cells held on entry
    EXPECT_EQ(Values(d), (V{1, 2, 1, 2}));

    List e = Make({2, 8});
    e.MergeSorted(Make({9, 1, 8, 5}));
    EXPECT_EQ(Values(e), (V{1, 2, 5, 8, 9}));
}

TEST(ListTest, AssignmentAndCopies) {
    List ints;
    const int32_t values[] = {-1, 7};
    ints.AssignInts(values, 2);
    EXPECT_EQ(Values(ints), (V{-1, 7}));
    EXPECT_EQ(ints.First(), int64_t{-1});  // sign-extended
    ints.AssignInts(values, 0);
    EXPECT_TRUE(ints.IsEmpty());
    const int32_t many[] = {1, 2, 3, 4, 5};
    ints.AssignInts(many, 5);
    EXPECT_EQ(Values(ints), (V{1, 2, 3, 4, 5}));

    int x = 0;
    int y = 0;
    void* pointers[] = {&x, &y};
    List p;
    p.AssignPointers(pointers, 2);
    EXPECT_EQ(p.Nth(1), static_cast<int64_t>(reinterpret_cast<intptr_t>(&y)));

    List copy(ints);
    copy.Append(6);
    EXPECT_EQ(Values(ints), (V{1, 2, 3, 4, 5}));
    copy = ints;
    EXPECT_TRUE(copy.IsEqual(ints));
    copy = copy;
    EXPECT_TRUE(copy.IsEqual(ints));
    copy.SetToOne(9);
    EXPECT_EQ(Values(copy), (V{9}));
}

TEST(ListTest, ReorderingAndIterators) {
    List list = Make({5, -1, 5, 3, -1});
    list.SortUnique();
    EXPECT_EQ(Values(list), (V{-1, 3, 5}));
    list.Reverse();
    EXPECT_EQ(Values(list), (V{5, 3, -1}));
    EXPECT_EQ(list.Last(), -1);

    ListIterator it(list);
    EXPECT_EQ(it.PeekNext(), 3);
    EXPECT_EQ(it.PeekAfterNext(), -1);
    it.SwapWithNext();
    EXPECT_EQ(Values(list), (V{3, 5, -1}));
    ++it;
    EXPECT_EQ(it.PeekAfterNext(), 0);
    ++it;
    EXPECT_EQ(it.PeekNext(), 0);
    it.SwapWithNext();  // at the last cell: nothing
    ++it;
    EXPECT_FALSE(it);
    EXPECT_EQ(Values(list), (V{3, 5, -1}));
}

TEST(ListTest, PairIteratorYieldsPairsInOrder) {
    List list = Make({1, 2, 3});
    PairIterator pairs(list);
    std::vector<std::pair<int64_t, int64_t>> seen;
    int64_t a = 0;
    int64_t b = 0;
    while (pairs.Next(&a, &b)) seen.emplace_back(a, b);
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {1, 3}, {2, 3}}));
    EXPECT_FALSE(pairs.Next(&a, &b));
    List one = Make({1});
    PairIterator none(one);
    EXPECT_FALSE(none.Next(&a, &b));
}

TEST(ListTest, RandomElementsFollowParkMiller) {
    const RandomState saved = SaveRandomState();
    EXPECT_EQ(List().RandomValue(), 0);
    EXPECT_EQ(List().RandomItem(), nullptr);
    RestoreRandomState(RandomState{12345, 1});
    EXPECT_EQ(Make({42}).RandomValue(), 42);
    EXPECT_EQ(SaveRandomState().parkMiller, 12345u);  // no draw for one cell

    List list = Make({10, 11, 12, 13, 14});
    RestoreRandomState(RandomState{12345, 1});
    const int expected = ParkMillerBelow15(5);
    RestoreRandomState(RandomState{12345, 1});
    EXPECT_EQ(list.RandomValue(), 10 + expected);
    RestoreRandomState(saved);
}

TEST(ListTest, SelectSortParallelMovesValuesWithKeys) {
    int32_t keys[] = {3, 9, 1, 9};
    int32_t values[] = {30, 90, 10, 91};
    SelectSortParallel(values, 4, keys, 1);
    EXPECT_EQ(std::vector<int32_t>(keys, keys + 4), (std::vector<int32_t>{9, 9, 3, 1}));
    EXPECT_EQ(std::vector<int32_t>(values, values + 4), (std::vector<int32_t>{90, 91, 30, 10}));
    // Selection sort is not stable: the two 9s change places on the way back.
    SelectSortParallel(values, 4, keys, 0);
    EXPECT_EQ(std::vector<int32_t>(values, values + 4), (std::vector<int32_t>{10, 30, 91, 90}));
}

struct Counted {
    explicit Counted(int* counter) : live(counter) { ++*live; }
    ~Counted() { --*live; }
    int* live;
};

TEST(ListTest, OwnerListDeletesElements) {
    int live = 0;
    {
        OwnerListOf<Counted> owner;
        for (int i = 0; i < 5; ++i) owner.Append(new Counted(&live));
        EXPECT_EQ(live, 5);
        owner.Clear();
        EXPECT_EQ(live, 0);
        owner.Append(new Counted(&live));
        owner.Append(new Counted(&live));
        ListOf<Counted> view;
        for (ListOf<Counted>::Iterator it(owner); it; ++it) view.Append(*it);
        EXPECT_EQ(view.Length(), 2);
        EXPECT_EQ(view.First(), owner.First());
    }
    EXPECT_EQ(live, 0);
}

// A list freed on another thread than the one that built it: its cells join the freeing
// thread's free list, and the next allocation there returns the list's first cell.
TEST(ListPoolTest, ListBuiltOnOneThreadFreedOnAnother) {
    List* built = nullptr;
    ListRec* firstCell = nullptr;
    std::thread worker([&] {
        built = new List;
        for (int i = 0; i < 5000; ++i) built->Append(i);  // spans several chunks
        firstCell = built->LastCell()->next;
    });
    worker.join();  // the worker has ended; its chunks must stay valid

    EXPECT_EQ(built->Length(), 5000);
    EXPECT_EQ(built->Nth(4999), 4999);
    delete built;
    ListRec* next = AllocListCell();
    EXPECT_EQ(next, firstCell);
    next->next = next;
    FreeListRing(next);

    // And the reverse: built here, freed on a worker that then allocates from it.
    List* here = new List;
    for (int i = 0; i < 100; ++i) here->Append(i);
    ListRec* hereFirst = here->LastCell()->next;
    ListRec* reused = nullptr;
    std::thread freer([&] {
        delete here;
        List again;
        again.Append(1);
        reused = again.LastCell();
    });
    freer.join();
    EXPECT_EQ(reused, hereFirst);
}

// A thread that only frees cells hands them to the shared reserve when it ends; the next
// thread that needs cells takes them from there before allocating a chunk.
TEST(ListPoolTest, FreedCellsOfEndedThreadAreReused) {
    List* list = new List;
    for (int i = 0; i < 10; ++i) list->Append(i);
    ListRec* firstCell = list->LastCell()->next;
    std::thread freer([list] { delete list; });
    freer.join();
    ListRec* reused = nullptr;
    std::thread taker([&reused] {
        List again;
        again.Append(1);
        reused = again.LastCell();
    });
    taker.join();
    EXPECT_EQ(reused, firstCell);
}

TEST(ListPoolTest, ManyThreadsBuildAndSwapLists) {
    constexpr int kThreads = 6;
    std::vector<List*> lists(kThreads, nullptr);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&lists, t] {
            List* list = new List;
            for (int round = 0; round < 20; ++round) {
                List scratch;
                for (int i = 0; i < 3000; ++i) scratch.Append(t * 100000 + i);
                list->AppendList(scratch);
                list->RemoveNth(0);
            }
            lists[t] = list;
        });
    }
    for (std::thread& th : threads) th.join();
    // Free every list on a thread other than its builder.
    std::vector<std::thread> freers;
    for (int t = 0; t < kThreads; ++t) {
        freers.emplace_back([&lists, t] {
            List* list = lists[(t + 1) % kThreads];
            EXPECT_EQ(list->Length(), 20 * 2999) << "list " << (t + 1) % kThreads;
            delete list;
        });
    }
    for (std::thread& th : freers) th.join();
    CompactListPool();
}

TEST(ListPoolTest, ExitReleasesFreeChunksAndKeepsCellsInUse) {
    // On a fresh thread, so that only cells of this test are involved. The thread may first be
    // handed free cells of ended threads; grow until it owns several chunks of its own.
    std::thread worker([] {
        List keep;
        keep.Append(1);
        int64_t total = 0;
        int64_t inUse = 0;
        {
            List big;
            for (int i = 0; i < 4000000 && total < 3 * 2048; ++i) {
                big.Append(i);
                if (i % 1024 == 0) ListPoolStatistics(&total, &inUse);
            }
            ASSERT_GE(total, 3 * 2048);
            EXPECT_GT(inUse, 0);
        }
        ExitListModule();
        int64_t totalAfter = 0;
        ListPoolStatistics(&totalAfter, &inUse);
        EXPECT_LT(totalAfter, total);
        // The kept list survives the release and the pool keeps working.
        EXPECT_EQ(keep.First(), 1);
        keep.Append(2);
        EXPECT_EQ(keep.Length(), 2);
    });
    worker.join();
}

}  // namespace
