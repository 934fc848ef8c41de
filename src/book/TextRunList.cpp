// TextRunList: ordered insertion, merging through the per-style index, removal and re-sorting.
#include "book/TextRunList.h"

#include <algorithm>
#include <cassert>

namespace {

// The list order: start ascending, then end descending.
bool ComesBefore(const TextRun& a, const TextRun& b) {
    return a.start < b.start || (a.start == b.start && a.end > b.end);
}

}  // namespace

TextRunList::TextRunList(const TextRunList& other) {
    m_runs.reserve(other.m_runs.size());
    for (const auto& run : other.m_runs) m_runs.push_back(run->Clone());
    RebuildIndex();
}

TextRunList& TextRunList::operator=(const TextRunList& other) {
    if (this != &other) {
        TextRunList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TextRunList::MergeKey TextRunList::KeyOf(const TextRun& run) {
    if (run.Kind() == TextRunKind::Font) {
        return {kFontKey, static_cast<const TextRunWithFont&>(run).font.Text()};
    }
    return {static_cast<const TextRunWithStyle&>(run).style, std::string()};
}

bool TextRunList::SameKey(const TextRun& a, const TextRun& b) {
    if (a.Kind() != b.Kind()) return false;
    if (a.Kind() == TextRunKind::Font) {
        return static_cast<const TextRunWithFont&>(a).font ==
               static_cast<const TextRunWithFont&>(b).font;
    }
    return static_cast<const TextRunWithStyle&>(a).style ==
           static_cast<const TextRunWithStyle&>(b).style;
}

void TextRunList::Add(std::unique_ptr<TextRun> run) {
    if (!run) return;
    const bool mergeable = run->IsMergeable();
    if (mergeable && run->IsEmpty()) return;
    if (mergeable && !m_index && m_runs.size() >= kIndexFrom) RebuildIndex();
    TextRun* added = run.get();
    InsertSorted(std::move(run));
    if (!mergeable) return;

    std::map<int, TextRun*>* group = m_index ? &(*m_index)[KeyOf(*added)] : nullptr;
    // At most one run of the key begins before the added one and reaches into it; the others
    // that overlap it begin inside it.
    std::vector<TextRun*> overlapping;
    if (group != nullptr) {
        auto it = group->lower_bound(added->start);
        if (it != group->begin() && std::prev(it)->second->end > added->start) {
            overlapping.push_back(std::prev(it)->second);
        }
        for (; it != group->end() && it->first < added->end; ++it)
            overlapping.push_back(it->second);
    } else {
        // A short list: the runs of the key, in order by start, that reach into the added one.
        for (const auto& other : m_runs) {
            if (other->start >= added->end) break;
            if (other.get() != added && other->end > added->start && SameKey(*other, *added))
                overlapping.push_back(other.get());
        }
    }
    if (overlapping.empty()) {
        if (group != nullptr) group->emplace(added->start, added);
        return;
    }

    // The first of them in list order takes the union; the union overlaps no further run of
    // the key, since each of its parts overlaps none.
    TextRun* first = overlapping.front();
    const bool firstLeads = first->start < added->start ||
                            (first->start == added->start && first->end >= added->end);
    TextRun* survivor = firstLeads ? first : added;
    const int unionStart = std::min(first->start, added->start);
    const int unionEnd = std::max(overlapping.back()->end, added->end);
    overlapping.push_back(added);
    std::erase(overlapping, survivor);
    if (overlapping.size() <= 8) {
        for (TextRun* run : overlapping) Take(run).reset();
    } else {
        // Many runs at once (a style laid over a long text): one pass over the list.
        for (TextRun* run : overlapping) {
            if (group == nullptr) break;
            auto entry = group->find(run->start);
            if (entry != group->end() && entry->second == run) group->erase(entry);
        }
        std::sort(overlapping.begin(), overlapping.end());
        std::erase_if(m_runs, [&](const std::unique_ptr<TextRun>& run) {
            return std::binary_search(overlapping.begin(), overlapping.end(), run.get());
        });
    }
    if (survivor->start != unionStart || survivor->end != unionEnd) {
        // A grown run only moves towards the front: nothing equal to it follows it.
        std::unique_ptr<TextRun> owned = Take(survivor);
        owned->start = unionStart;
        owned->end = unionEnd;
        InsertSorted(std::move(owned));
    }
    if (group != nullptr) (*group)[unionStart] = survivor;
}

std::unique_ptr<TextRun> TextRunList::Take(const TextRun* run) {
    const int index = IndexOf(run);
    if (index < 0) return nullptr;
    std::unique_ptr<TextRun> taken = std::move(m_runs[size_t(index)]);
    m_runs.erase(m_runs.begin() + index);
    if (m_index && taken->IsMergeable()) {
        auto group = m_index->find(KeyOf(*taken));
        if (group != m_index->end()) {
            auto entry = group->second.find(taken->start);
            if (entry != group->second.end() && entry->second == taken.get()) {
                group->second.erase(entry);
            }
        }
    }
    return taken;
}

TextRunList::Runs TextRunList::TakeAll() {
    Runs runs = std::move(m_runs);
    m_runs.clear();
    m_index.reset();
    return runs;
}

void TextRunList::Assign(Runs runs) {
    m_runs = std::move(runs);
    std::erase(m_runs, nullptr);
    std::stable_sort(m_runs.begin(), m_runs.end(),
                     [](const std::unique_ptr<TextRun>& a, const std::unique_ptr<TextRun>& b) {
                         return ComesBefore(*a, *b);
                     });
    RebuildIndex();
}

void TextRunList::Clear() {
    m_runs.clear();
    m_index.reset();
}

void TextRunList::InsertSorted(std::unique_ptr<TextRun> run) {
    const auto at = std::upper_bound(
        m_runs.begin(), m_runs.end(), run,
        [](const std::unique_ptr<TextRun>& a, const std::unique_ptr<TextRun>& b) {
            return ComesBefore(*a, *b);
        });
    m_runs.insert(at, std::move(run));
}

int TextRunList::IndexOf(const TextRun* run) const {
    if (run == nullptr) return -1;
    // Runs out of order (a caller moved one) are still found by the linear fallback.
    const auto before = [](const std::unique_ptr<TextRun>& a, const TextRun* b) {
        return ComesBefore(*a, *b);
    };
    auto it = std::lower_bound(m_runs.begin(), m_runs.end(), run, before);
    for (; it != m_runs.end() && !ComesBefore(*run, **it); ++it) {
        if (it->get() == run) return static_cast<int>(it - m_runs.begin());
    }
    for (size_t i = 0; i < m_runs.size(); ++i) {
        if (m_runs[i].get() == run) return static_cast<int>(i);
    }
    return -1;
}

void TextRunList::Reorder() {
    std::erase_if(m_runs, [](const std::unique_ptr<TextRun>& run) {
        return run->IsMergeable() && run->IsEmpty();
    });
    std::stable_sort(m_runs.begin(), m_runs.end(),
                     [](const std::unique_ptr<TextRun>& a, const std::unique_ptr<TextRun>& b) {
                         return ComesBefore(*a, *b);
                     });
    RebuildIndex();
}

void TextRunList::Restore() {
    Reorder();
    // Per key, the runs in list order begin in ascending order: each one that begins before the
    // end of the key's last kept run overlaps it and is merged into it.
    std::map<MergeKey, TextRun*> kept;
    bool merged = false;
    for (auto& run : m_runs) {
        if (!run->IsMergeable()) continue;
        TextRun*& last = kept[KeyOf(*run)];
        if (last != nullptr && run->start < last->end) {
            last->end = std::max(last->end, run->end);
            run.reset();
            merged = true;
        } else {
            last = run.get();
        }
    }
    if (!merged) return;
    std::erase(m_runs, nullptr);
    Reorder();
}

void TextRunList::RebuildIndex() {
    m_index.reset();
    if (m_runs.size() < kIndexFrom) return;
    m_index = std::make_unique<Index>();
    for (const auto& run : m_runs) {
        if (run->IsMergeable() && !run->IsEmpty())
            (*m_index)[KeyOf(*run)].emplace(run->start, run.get());
    }
}
