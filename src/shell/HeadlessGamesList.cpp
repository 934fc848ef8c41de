// The windowless games list.
#include "shell/HeadlessGamesList.h"

#include "game/GamesArray.h"

void HeadlessGamesList::Select(int row) {
    if (Array() != nullptr && row >= 0 && row < Array()->PassCount()) m_selected.insert(row);
}

void HeadlessGamesList::CountChanged(int passCount) {
    count = passCount;
    // Rows beyond the new count are no longer there to be selected.
    m_selected.erase(m_selected.lower_bound(passCount), m_selected.end());
}
