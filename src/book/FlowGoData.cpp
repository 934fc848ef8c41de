// FlowGoData: construction, copying and the first move number.
#include "book/FlowGoData.h"

#include "book/GoData.h"

FlowGoData::FlowGoData() : Flow(bookelem::go) {}

FlowGoData::FlowGoData(int elementType) : Flow(elementType) {}

FlowGoData::FlowGoData(const FlowGoData& other)
    : Flow(other), ownsGame(other.ownsGame), base(other.base) {
    game = other.ownsGame && other.game != nullptr ? new GoData(*other.game) : other.game;
}

FlowGoData::~FlowGoData() {
    if (ownsGame) delete game;
}

Flow* FlowGoData::Clone() const {
    return new FlowGoData(*this);
}

int FlowGoData::FirstMoveNumber() const {
    return 1;
}
