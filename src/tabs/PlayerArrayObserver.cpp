#include "tabs/PlayerArrayObserver.h"

#include "tabs/ListObservers.h"
#include "tabs/PlayerArray.h"

PlayerArrayObserver::~PlayerArrayObserver() {
    Detach();
}

void PlayerArrayObserver::Attach(PlayerArray* array) {
    AttachListObserver(this, m_array, array, array != nullptr ? array->ShownCount() : 0);
}

void PlayerArrayObserver::Detach() {
    DetachListObserver(this, m_array);
}
