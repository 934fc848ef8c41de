// FlowGoData: the game data of a "go" element: a board size, setup, side to play and moves
// that later diagrams draw from, possibly continuing earlier game data (its base), with the
// game information (players, result, komi...) as a property list. It is also the base of
// every diagram flow.
//
// So far this holds what paragraphs read from it: the game, the base and the game
// information; reading and writing the element come with the game-data flow.
#pragma once

#include "book/Flow.h"
#include "tree/PropertyList.h"

class GoData;

class FlowGoData : public Flow {
  public:
    // Element type go; no game, no base, no game information.
    FlowGoData();
    // Copies the flow; an owned game is copied, a borrowed one stays shared; the game
    // information starts empty.
    FlowGoData(const FlowGoData& other);
    // Deletes the game when owned.
    ~FlowGoData() override;
    Flow* Clone() const override;

    // The number of the first move shown: 1 for plain game data.
    virtual int FirstMoveNumber() const;

    GoData* game = nullptr;            // board, setup and moves; owned when ownsGame
    bool ownsGame = false;             // the flow deletes game
    FlowGoData* base = nullptr;        // the game data this one continues; not owned
    PropertyList gameInfo;             // game-information properties (PB, KM, ...); owned

  protected:
    // Element type of a subclass (the diagram kinds).
    explicit FlowGoData(int elementType);
};
