// Annotator: a test a game record applies to nodes. The two search criteria of the find
// command are annotators: TextSearchCriteria (a text anywhere in a node, or a label inside or
// outside the node's region, for right and wrong moves of problems) and PropSearchCriteria (a
// property, optionally its degree, or a move annotation of the node's children).
//
// Ownership: an annotator is owned by whoever holds it (a games tab, a game record). ForRecord
// always answers a new object owned by the caller, so no caller has to guess whether to delete it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/String8.h"
#include "tree/PropertyIds.h"

class GameContest;
class GameRecord;
class GoBoard;
class Node;
class ViewData;

class Annotator {
  public:
    // How a game record applies an annotator (kind): a node test for any other value.
    static constexpr int kNodeTest = 1;      // search criteria
    static constexpr int kFindNodeTest = 2;  // node test restricted by the find options
    static constexpr int kOnBoard = 4;       // RunOnBoard, or a test after going to the node
    static constexpr int kOnContest = 8;     // RunOnContest

    Annotator(int kind, int key) : kind(kind), key(key) {}
    Annotator(const Annotator&) = default;
    Annotator& operator=(const Annotator&) = delete;
    virtual ~Annotator() = default;

    // A new copy owned by the caller.
    virtual std::unique_ptr<Annotator> Clone() const = 0;
    // Sets out to the kind's name.
    virtual void TypeName(String8& out) const = 0;
    // Whether node satisfies the annotator; view may be null.
    virtual bool Matches(const Node* node, ViewData* view) const = 0;
    // Applied on the board at node; 0 here.
    virtual int RunOnBoard(GoBoard* board, Node* node, ViewData* view) { return 0; }
    // Applied to a game contest; 0 here.
    virtual int RunOnContest(GameContest* contest, ViewData* view) { return 0; }
    // The annotator to use with record: a new object owned by the caller (a copy of this one
    // unless a subclass adapts it to the record).
    virtual std::unique_ptr<Annotator> ForRecord(const GameRecord& record) const { return Clone(); }

    int Kind() const { return kind; }
    int Key() const { return key; }

  protected:
    int32_t kind;  // how a game record applies it (constants above)
    int32_t key;   // -1 for search criteria; RemoveAnnotators removes by it
};

// A text in any property of a node (root game information included), or a label in the
// node's region (RG) or outside it.
class TextSearchCriteria : public Annotator {
  public:
    TextSearchCriteria(const String8& text, bool caseSensitive, bool inRegion, bool outRegion)
        : Annotator(kNodeTest, -1),
          text(text),
          caseSensitive(caseSensitive),
          inRegion(inRegion),
          outRegion(outRegion) {}

    std::unique_ptr<Annotator> Clone() const override;
    void TypeName(String8& out) const override { out = "Text"; }
    // Without a region mode: Node::MatchProps. In region mode the node needs LB and RG: an
    // empty text asks whether an RG point carries a label (inRegion) or none does
    // (outRegion); another text whether a label containing it lies inside RG (inRegion) or
    // outside (outRegion).
    bool Matches(const Node* node, ViewData* view) const override;

  private:
    String8 text;        // the text looked for
    bool caseSensitive;  // letter case must match
    bool inRegion;       // a label inside the region (right-move mode)
    bool outRegion;      // a label outside the region (wrong-move mode)
};

// A property on a node (0: every node), optionally with its degree, or (move annotations)
// on one of the node's children.
class PropSearchCriteria : public Annotator {
  public:
    PropSearchCriteria(PropID id, bool testDegree, bool wantDegreeTwo, bool searchChildren)
        : Annotator(kNodeTest, -1),
          id(id),
          testDegree(testDegree),
          wantDegreeTwo(wantDegreeTwo),
          searchChildren(searchChildren) {}

    std::unique_ptr<Annotator> Clone() const override;
    void TypeName(String8& out) const override { out = "Prop"; }
    bool Matches(const Node* node, ViewData* view) const override;
    // The branch properties (157, 158) become the one the record's markup style shows
    // (157 + IsMarkupAlternate), searched on children; any other property: a copy.
    std::unique_ptr<Annotator> ForRecord(const GameRecord& record) const override;

    PropID Property() const { return id; }

  private:
    PropID id;            // property number; 0 matches every node
    bool testDegree;      // compare the degree of a MultipleProperty
    bool wantDegreeTwo;   // with testDegree: match only when (degree is 2) equals this
    bool searchChildren;  // move annotations: test the children instead of the node
};
