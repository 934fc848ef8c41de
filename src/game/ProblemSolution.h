// Problem-solution helpers: judging a node of a Go problem and choosing the program's reply.
//
// A problem is a game tree whose variations are the book answers. A line is correct when it
// leads to a node marked correct (TE, or a comment with "RIGHT", "CHOICE" or "correct" in any
// case); a move is wrong when it carries BM, or a triangle on its own point while the option
// TriangleIsBad is on. The games tab asks ProblemStatus after each user move, the reply
// command asks ChooseProblemReply.
//
// Every function accepts a null node and answers as for a node without children or marks.
// Colours are 1 black and 2 white, as in the coded move (point | colour << 10).
#pragma once

#include "foundation/List.h"
#include "foundation/OptionIds.h"
#include "tree/Node.h"

// What ProblemStatus answers.
enum ProblemStatusCode : int {
    kProblemNotInLine = 0,  // no candidate reply on the way up to the root
    kProblemInLine = 1,     // on the book lines with more to play
    kProblemSolved = 2,     // at the end of a book line
    kProblemMissed = 3,     // a wrong move, or a move off the book lines
};

// True when the node has TE, or the node or a node on its first-child line below it has a
// comment holding "RIGHT" or "CHOICE" (exact case) or "correct" (any case).
bool IsCorrectMarkedLine(const Node* node);

// True when IsCorrectMarkedLine holds for the node or for any node below it. One walk of the
// subtree: a correct comment anywhere below lies on the first-child line of its own node.
bool LeadsToCorrect(const Node* node);

// True when the node has BM, or (option TriangleIsBad on) a TR mark on its own move's point.
bool IsWrongMove(const Node* node);

// Appends, in sibling order, the children of node that are moves of colour and not wrong
// moves: to correct when LeadsToCorrect holds for them, else to other. The children of a
// child without a move are searched in its place, to any depth. Leaves the lists alone for a
// null node.
void CollectProblemRepliesInto(const Node* node, int colour, ListOf<Node>& correct,
                               ListOf<Node>& other);

// Empties both lists, then CollectProblemRepliesInto.
void CollectProblemReplies(const Node* node, int colour, ListOf<Node>& correct,
                           ListOf<Node>& other);

// The ProblemStatusCode of node: 0 when no node from it up to the root has a candidate reply,
// 3 when a move on its path is wrong or off the book lines, else 2 without children and 1 with
// them. A null node answers 0.
int ProblemStatus(const Node* node);

// Chooses the reply of colour below node: a correct candidate when there is one, else another
// candidate; the first one, or a uniformly drawn one when random is set (one draw of the list
// generator when there are two or more). out := (colour & 3) << 10 | the reply's point, and
// true; without a candidate out := (colour & 3) << 10 | 382 and false. A reply that is a pass
// also gives point 382 but answers true.
bool ChooseProblemReply(const Node* node, int colour, bool random, int& out);

// 4 for a node with HO and CH, 3 with HO only, 2 with CH only, 0 otherwise (and for null).
int ProblemNodeScore(const Node* node);
