// FolianHistory: back and forward lists of reading positions.
#include "book/FolianHistory.h"

void FolianHistory::Clear() {
    back.clear();
    next.clear();
    current = FolianPosition{};
}

FolianPosition FolianHistory::Front(const Positions& list) {
    return list.empty() ? FolianPosition{} : list.front();
}

bool FolianHistory::HoldsReal(const Positions& list) {
    return !list.empty() && !(list.front() == FolianPosition{});
}

void FolianHistory::PushUnique(Positions& list, const FolianPosition& p) {
    if (p == FolianPosition{} || (!list.empty() && list.front() == p)) return;
    list.push_front(p);
}

void FolianHistory::Visit(const FolianPosition& target, const FolianPosition& old) {
    const bool real = !(target == FolianPosition{});
    if (real && !back.empty() && back.front() == target) {
        back.pop_front();
        PushUnique(next, old);
        return;
    }
    if (real && !next.empty() && next.front() == target) {
        next.pop_front();
        PushUnique(back, old);
        current = old;
        return;
    }
    if (!(current == old)) PushUnique(back, current);
    PushUnique(back, old);
    next.clear();
    current = target;
}
