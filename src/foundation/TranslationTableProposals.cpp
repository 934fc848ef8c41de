// TranslationTable: proposed texts awaiting review, and merging another translation table.
#include "foundation/TranslationTable.h"

namespace {

// Whether the text of id in another table is a text to take: not empty and not the marker that
// stands for a missing text.
bool IsTextToTake(const String8& text, int id) {
    return !text.IsEmpty() && text != TranslationTable::MissingMarkerText(id);
}

}  // namespace

const String8& TranslationTable::Proposal(int id, int language) const {
    const String8* proposals = ProposalsOf(language);
    if (proposals == nullptr || !IsValidId(id)) return English()[0];
    return proposals[id];
}

void TranslationTable::SetProposal(int id, const String8& text, int language) {
    if (id < 1 || id >= kMaxStringIds || static_cast<unsigned>(language) >= kLanguageSlots) {
        return;
    }
    String8*& proposals = m_proposals[language];
    if (proposals == nullptr) proposals = new String8[kMaxStringIds];
    proposals[id] = text;
}

bool TranslationTable::DiffersFromProposal(int id, int language) const {
    const String8* proposals = ProposalsOf(language);
    if (proposals == nullptr || !IsValidId(id)) return false;
    const String8& proposal = proposals[id];
    return !proposal.IsEmpty() && proposal != TextAt(id, language);
}

bool TranslationTable::HasProposal(int id) const {
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (DiffersFromProposal(id, i)) return true;
    }
    return false;
}

bool TranslationTable::AnyProposal() const {
    for (int id = 0; id < kMaxStringIds; ++id) {
        if (HasProposal(id)) return true;
    }
    return false;
}

int TranslationTable::NextProposalId(int start) const {
    const int from = ((start % kMaxStringIds) + kMaxStringIds) % kMaxStringIds;
    for (int k = 1; k < kMaxStringIds; ++k) {
        const int id = (from + k) % kMaxStringIds;
        if (HasProposal(id)) return id;
    }
    return -1;
}

void TranslationTable::AcceptProposals(int id) {
    for (int i = 0; i < kLanguageSlots; ++i) {
        if (!DiffersFromProposal(id, i)) continue;
        Set(id, m_proposals[i][id], i);
        // Set ignores id 0 and keeps the proposal then: it is emptied only once taken.
        if (TextAt(id, i) == m_proposals[i][id]) m_proposals[i][id].Reset();
    }
}

void TranslationTable::AcceptAllProposals() {
    for (int id = 0; id < kMaxStringIds; ++id) AcceptProposals(id);
}

void TranslationTable::ClearProposals(int id) {
    if (!IsValidId(id)) return;
    for (String8* proposals : m_proposals) {
        if (proposals != nullptr) proposals[id].Reset();
    }
}

void TranslationTable::ClearAllProposals() {
    for (int id = 0; id < kMaxStringIds; ++id) ClearProposals(id);
}

void TranslationTable::CompareLanguage(const TranslationTable& other, int language, bool& newTexts,
                                       bool& changedTexts) const {
    newTexts = false;
    changedTexts = false;
    if (other.TextsOf(language) == nullptr) return;
    for (int id = 1; id < kMaxStringIds; ++id) {
        const String8& theirs = other.TextAt(id, language);
        if (!IsTextToTake(theirs, id)) continue;
        const String8& ours = TextAt(id, language);
        if (ours.IsEmpty()) {
            newTexts = true;
        } else if (ours != theirs) {
            changedTexts = true;
        }
    }
}

void TranslationTable::MergeLanguage(const TranslationTable& other, int language) {
    if (other.TextsOf(language) == nullptr || &other == this) return;
    for (int id = 1; id < kMaxStringIds; ++id) {
        const String8& theirs = other.TextAt(id, language);
        if (!IsTextToTake(theirs, id)) continue;
        const String8& ours = TextAt(id, language);
        if (ours == theirs) continue;
        if (ours.IsEmpty()) {
            Set(id, theirs, language);
        } else {
            SetProposal(id, theirs, language);
        }
    }
}
