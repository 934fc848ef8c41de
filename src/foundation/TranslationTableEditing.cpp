// TranslationTable: clearing, notes, placeholders, change masks and moving texts between ids.
#include <utility>

#include "foundation/TranslationTable.h"

namespace {

bool IsEditableId(int id) {
    return id >= 1 && id < TranslationTable::kMaxStringIds;
}

}  // namespace

const TranslationTexts* TranslationTable::TextsOf(int language) const {
    return static_cast<unsigned>(language) < kLanguageSlots ? m_texts[language].get() : nullptr;
}

const String8* TranslationTable::ProposalsOf(int language) const {
    return static_cast<unsigned>(language) < kLanguageSlots ? m_proposals[language] : nullptr;
}

const String8& TranslationTable::TextAt(int id, int language) const {
    const TranslationTexts* texts = TextsOf(language);
    return texts != nullptr ? (*texts)[id] : English()[0];
}

void TranslationTable::ClearAll() {
    ClearTexts();
}

void TranslationTable::ClearRange(int first, int last) {
    if (first < 0) first = 0;
    if (last >= kMaxStringIds) last = kMaxStringIds - 1;
    for (int id = first; id <= last; ++id) {
        for (int i = 0; i < kLanguageSlots; ++i) {
            if (m_texts[i] != nullptr && !std::as_const(*m_texts[i])[id].IsEmpty())
                (*m_texts[i])[id].Reset();
            if (m_proposals[i] != nullptr) m_proposals[i][id].Reset();
        }
        m_changed[id] = 0;
    }
    m_usedIdsValid = false;
}

void TranslationTable::ClearId(int id) {
    if (!IsValidId(id)) return;
    for (std::unique_ptr<TranslationTexts>& texts : m_texts) {
        if (texts != nullptr && !std::as_const(*texts)[id].IsEmpty()) (*texts)[id].Reset();
    }
    m_usedIdsValid = false;
}

void TranslationTable::Reload() {
    ClearAll();
    // ReadTMXFile takes the path by reference and the read never changes it; a copy keeps that
    // true whatever the reader does.
    const String8 path(m_path);
    ReadTMXFile(path);
}

void TranslationTable::SetNote(int id, const String8& note) {
    if (!IsValidId(id)) return;
    String8& entry = (*m_texts[kLanguageNeutral])[id];
    if (entry == note) return;
    entry = note;
    m_changed[id] |= LanguageSet::Bit(kLanguageNeutral);
    m_modified = true;
}

void TranslationTable::SetPlaceholder(int id) {
    // Entry 0 of English is the shared empty text and stays so.
    if (!IsEditableId(id)) return;
    StoreQuietly(id, MissingMarkerText(id), kLanguageEnglish);
}

void TranslationTable::ClearChanged() {
    for (int id = 0; id < kMaxStringIds; ++id) m_changed[id] = 0;
}

bool TranslationTable::AnyChanged() const {
    for (int id = 0; id < kMaxStringIds; ++id) {
        if (m_changed[id] != 0) return true;
    }
    return false;
}

bool TranslationTable::IsChanged(int id) const {
    return IsValidId(id) && m_changed[id] != 0;
}

bool TranslationTable::IsChangedIn(int id, int language) const {
    return IsValidId(id) && static_cast<unsigned>(language) < kLanguageSlots &&
           (m_changed[id] & LanguageSet::Bit(language)) != 0;
}

void TranslationTable::SwapIds(int id, int other) {
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (m_texts[i] != nullptr) (*m_texts[i])[id].Swap((*m_texts[i])[other]);
        if (m_proposals[i] != nullptr) m_proposals[i][id].Swap(m_proposals[i][other]);
    }
    // A missing-text marker names its id: a moved one is renamed, so that it stays a marker
    // (and out of every written file) instead of turning into a text.
    RenameMovedMarker(id, other);
    RenameMovedMarker(other, id);
    m_changed[id] = 0xFFFFFFFFu;
    m_changed[other] = 0xFFFFFFFFu;
    m_modified = true;
    m_usedIdsValid = false;
}

void TranslationTable::RenameMovedMarker(int id, int from) {
    String8& english = (*m_texts[kLanguageEnglish])[id];
    if (english.StartsWith("TODO: ", true) && english == MissingMarkerText(from)) {
        english = MissingMarkerText(id);
    }
}

int TranslationTable::MoveId(int id, bool up) {
    const int other = up ? id - 1 : id + 1;
    if (!IsEditableId(id) || !IsEditableId(other)) return id;
    SwapIds(id, other);
    return other;
}

bool TranslationTable::MoveIdTo(int id, int target) {
    if (!IsEditableId(id) || !IsEditableId(target)) return false;
    if (!English()[target].IsEmpty()) return false;
    if (target != id) SwapIds(id, target);
    return true;
}
