// The test that splits a games array into the games shown and the games hidden.
//
// The games library implements it (a search, a set of column conditions); the array keeps a
// pointer to the filter in force and a clone of the filter it applied last, so that applying an
// unchanged filter again only re-tests the games that passed.
#pragma once

class Node;

class GameFilter {
  public:
    virtual ~GameFilter() = default;

    // A new copy owned by the caller; null when the filter cannot be copied (the array then
    // keeps no copy and re-tests every game at the next apply).
    virtual GameFilter* Clone() const = 0;
    // Whether the game whose root this is passes.
    virtual bool Accepts(Node* root) const = 0;
    // Whether this filter and other select exactly the same games.
    virtual bool SameAs(const GameFilter& other) const = 0;
};
