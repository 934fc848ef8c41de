// Core UI services: module steps, notify scope and the flagged string list.
#include "foundation/UIServices.h"

#include "foundation/AlertQueue.h"
#include "foundation/Hooks.h"

bool InitUIServices() {
    FlaggedStringList::Global().Clear();
    return true;
}

void ExitUIServices() {
    AlertQueue::Clear();
}

UIHooksNotifyScope::UIHooksNotifyScope() {
    if (gUIHooks != nullptr) gUIHooks->Notify(1);
}

UIHooksNotifyScope::~UIHooksNotifyScope() {
    if (gUIHooks != nullptr) gUIHooks->Notify(1);
}

FlaggedStringList& FlaggedStringList::Global() {
    static FlaggedStringList list;
    return list;
}

void FlaggedStringList::Clear() {
    m_count = 0;
    m_flags[0] = 0;
}

int FlaggedStringList::Add(const String8& text) {
    if (m_count >= kCapacity) return -1;
    m_texts[m_count] = text;
    m_flags[m_count] = 0;
    return m_count++;
}

bool FlaggedStringList::Get(int i, String8* out) const {
    if (!IsValidIndex(i)) return false;
    if (out != nullptr) *out = m_texts[i];
    return true;
}

void FlaggedStringList::SetFlag(int i, uint8_t flag) {
    if (IsValidIndex(i)) m_flags[i] = flag;
}

void FlaggedStringList::ToggleFlag(int i) {
    if (IsValidIndex(i)) m_flags[i] ^= 1;
}

uint8_t FlaggedStringList::GetFlag(int i) const {
    return IsValidIndex(i) ? m_flags[i] : 0;
}

int FlaggedStringList::IndexOf(const String8& text) const {
    for (int i = 0; i < m_count; ++i) {
        if (m_texts[i] == text) return i;
    }
    return -1;
}
