// GameDbStrings: a table of distinct game-information texts with a hash index.
#include "game/GameDbStrings.h"

#include <algorithm>

#include "foundation/StringStore.h"
#include "foundation/TextModule.h"

namespace {

StringStore* StoreOrGlobal(StringStore* store) {
    return store != nullptr ? store : GetStringStore();
}

}  // namespace

GameDbStrings::GameDbStrings(StringStore* store, int initialCapacity)
    : m_store(StoreOrGlobal(store)) {
    if (initialCapacity > 0) Reserve(std::max(initialCapacity, kMinCapacity));
}

void GameDbStrings::Reset(StringStore* store) {
    m_store = StoreOrGlobal(store);
    std::vector<int32_t>().swap(m_ids);
    m_index.clear();
}

void GameDbStrings::EnsureArray() {
    if (!m_ids.empty()) return;
    m_ids.reserve(kMinCapacity);
    m_ids.push_back(0);
    m_index.emplace(0, 0);
}

void GameDbStrings::Reserve(int n) {
    EnsureArray();
    if (n > int(m_ids.capacity())) m_ids.reserve(size_t(n));
}

int GameDbStrings::IndexOf(int id) const {
    const auto found = m_index.find(id);
    return found == m_index.end() ? -1 : found->second;
}

int GameDbStrings::IndexOfText(const String8& text) const {
    const int id = m_store->Find(text);
    return id < 0 ? -1 : IndexOf(id);
}

int GameDbStrings::Append(int id) {
    EnsureArray();
    const int position = int(m_ids.size());
    m_ids.push_back(id);
    m_index.emplace(id, position);  // keeps an earlier position of the same id
    return position;
}

int GameDbStrings::AppendText(const String8& text) {
    return Append(m_store->Intern(text));
}

int GameDbStrings::AddUnique(int id) {
    const int position = IndexOf(id);
    return position >= 0 ? position : Append(id);
}

int GameDbStrings::AddUniqueText(const String8& text) {
    return AddUnique(m_store->Intern(text));
}

const String8& GameDbStrings::TextAt(int position) const {
    const int id = IdAt(position);
    return id > 0 && id < m_store->Count() ? m_store->At(id) : EmptyText();
}

int GameDbStrings::IdAt(int position) const {
    return position >= 0 && position < Count() ? m_ids[size_t(position)] : 0;
}

void GameDbStrings::Sort() {
    if (m_ids.size() < 2) return;
    const StringStore& store = *m_store;
    std::sort(m_ids.begin(), m_ids.end(),
              [&store](int32_t a, int32_t b) { return store.At(a).Compare(store.At(b)) < 0; });
    RebuildIndex();
}

void GameDbStrings::RebuildIndex() {
    m_index.clear();
    m_index.reserve(m_ids.size());
    for (size_t i = 0; i < m_ids.size(); ++i) m_index.emplace(m_ids[i], int(i));
}
