// Joining and leaving a games array, and the refresh notices of a new viewer.
#include "game/GamesArrayObserver.h"

#include "foundation/List.h"
#include "game/GamesArray.h"

GamesArrayObserver::GamesArrayObserver(GamesArray* array) : m_array(array) {
    if (m_array != nullptr) m_array->AddObserver(this);
}

GamesArrayObserver::~GamesArrayObserver() {
    if (m_array != nullptr) m_array->RemoveObserver(this);
}

void GamesArrayObserver::SetGamesArray(GamesArray* array) {
    if (array == m_array) return;
    if (m_array != nullptr) m_array->RemoveObserver(this);
    m_array = array;
    if (m_array == nullptr) return;
    m_array->AddObserver(this);
    GamesArray::NoticeBatch batch;
    const int passCount = m_array->PassCount();
    batch.Add(GamesArray::Notice::kCountChanged, passCount);
    batch.Add(GamesArray::Notice::kGamesChanged, 0, passCount);
    if (passCount > 0) batch.Add(GamesArray::Notice::kGameSelected, -1);
    m_array->Deliver(batch);
}

void GamesArrayObserver::Refresh(int index) {
    if (m_array == nullptr) return;
    const int passCount = m_array->PassCount();
    CountChanged(passCount);
    GamesChanged(0, passCount);
    if (passCount > 0) GameSelected(index, nullptr);
}
