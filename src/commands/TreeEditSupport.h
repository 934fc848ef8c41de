// What the commands that restructure a game tree do around the edit, so that no tab shows,
// replays or remembers a node that goes or moves.
#pragma once

#include "tree/PropertyIds.h"

class GamesTab;
class Node;

// Every tab other than self (null: every tab) whose current node lies in top's subtree goes to
// stay (outside it).
void StepOtherTabsOut(GamesTab* self, Node* top, Node* stay);
// The file's observers and every tab's record hear that the tree changed at node.
void TellTreeChanged(GamesTab* tab, Node* node);
// Before node's subtree goes: the record forgets it, and the record's games (which may observe
// no file) keep no node of it.
void ReleaseSubtree(GamesTab* tab, Node* node);
// Whether any node of root's tree holds a move.
bool TreeHasMove(Node* root);
// The nearest of n and its ancestors whose property list holds id; null when none does.
Node* NearestCarrying(Node* n, PropID id);
