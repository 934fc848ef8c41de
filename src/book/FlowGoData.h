// FlowGoData: the game data of a "go" element: a board size, setup, side to play and moves
// that later diagrams draw from, possibly continuing earlier game data (its base), with the
// game information (players, result, komi...) as a property list. It is also the base of
// every diagram flow.
//
// With a base, the game starts from the base's position before its move `at` (a move number
// as the base shows it; 999 "end" is after the base's last move), plus or minus the added
// stones, and then either plays moves of its own ("mv") or takes the base's moves at..to.
// Reading never stops at a fault: each goes to the element's errors once and the game data is
// built from what was read. Writing puts back only what differs from the defaults, so a book
// read, written and read again holds the same game data.
#pragma once

#include <memory>

#include "book/Flow.h"
#include "board/PointSet.h"
#include "foundation/BoxedString8.h"
#include "foundation/List.h"
#include "foundation/String8.h"
#include "tree/PropertyIds.h"
#include "tree/PropertyList.h"

class GoData;
class Node;

// A game-information attribute and the property it stands for.
struct GameInfoAttribute {
    int type;   // attribute type (BookAttributeType.h)
    PropID id;  // property number
};
constexpr int kGameInfoAttributeCount = 17;
// In the order they are read and written: gn pb pw br wr km ha re tm dt pc ev ro us an cp so.
extern const GameInfoAttribute kGameInfoAttributes[kGameInfoAttributeCount];

class FlowGoData : public Flow {
  public:
    // The "end" value of at and to.
    static constexpr int kEnd = 999;

    // Element type go; an owned empty game (size 19), no base, no game information.
    FlowGoData();
    // Element type go using game without owning it; an owned empty game when game is null.
    explicit FlowGoData(GoData* game);
    // The same with a base and an "at" move; nothing is computed.
    FlowGoData(FlowGoData* base, int at, GoData* game);
    // An owned game: the base's position before its move with 1-based index at, then points
    // as moves alternating from the side to play there.
    FlowGoData(FlowGoData* base, int at, const List& points);
    // An owned game: the base's position before its move with index at and the base's moves
    // with indexes at..to.
    FlowGoData(FlowGoData* base, int at, int to);
    // An owned game: the position at first and the moves on the path to last; the game
    // information of first when it is a root.
    FlowGoData(Node* first, Node* last);
    // Copies the flow; an owned game is copied, a borrowed one stays shared; the game
    // information starts empty.
    FlowGoData(const FlowGoData& other);
    // Deletes the game when owned.
    ~FlowGoData() override;
    Flow* Clone() const override;

    // The game data attributes (FlowGoDataRead.cpp); messages go to this flow's errors.
    void ReadAttributes(const BookElement& source, FlowBook* book) override;
    // The fields back into the element, defaults removed (FlowGoDataWrite.cpp).
    void WriteAttributes() override;

    // The number of the first move shown: 1 for plain game data.
    virtual int FirstMoveNumber() const;
    // at; for 0 the base's first move number (1 without a base); for "end" the move after the
    // base's last (0 without a base).
    int AtMove() const;
    // to, or for "end" the base's last move number (0 without a base).
    int ToMove() const;
    // The first move number of the base's own moves (1 without a base or game).
    int BaseFirstMove() const;

    // Game data from the first game of an SGF text: its main line from the root, with the
    // root's game information. False, nothing changed, when the text holds no game.
    bool ReadSGF(const String8& text);
    // The game data as one SGF game: root with SZ, PL, AB, AW, the game information and CP
    // naming the book and this flow; one node per move. Empty when writing fails.
    void WriteSGF(String8& out) const;
    // Copies the non-empty game-information texts of a root into gameInfo.
    void CopyGameInfo(Node* node);
    // Gives the base an id when it has none ("d" and the book's diagram counter) and makes
    // baseId that id.
    void AssignBaseId(FlowBook* book);
    // A plain "go" flow on 19 lines whose setup and moves together number more than 20.
    bool IsLarge() const;
    // Makes base the base when this game's position occurs in base's game; at and to follow
    // from where it was found. False, nothing changed, when it does not occur.
    bool AttachBase(FlowGoData* candidate);

    GoData* game = nullptr;            // board, setup and moves; owned when ownsGame
    bool ownsGame = false;             // the flow deletes game
    bool fromSgf = false;              // the game came from the "sgf" attribute
    int at = 0;                        // base move this data starts at; 999 end; 0 not given
    FlowGoData* base = nullptr;        // the game data this one continues; not owned
    BoxedString8 baseId;               // the "base" text: a flow id, "none" or empty
    int to = 0;                        // last base move taken as own moves; 0 none; 999 end
    int mn = 1;                        // number of the first own move
    PropertyList gameInfo;             // game-information properties (PB, KM, ...); owned

    // The stones added to the base position, and the points emptied in it.
    const List& AddedBlack() const { return Added().black; }
    const List& AddedWhite() const { return Added().white; }
    const List& AddedEmpty() const { return Added().empty; }
    // Sets the three lists (copies); all empty takes no room.
    void SetAdded(const List& black, const List& white, const List& empty);

  protected:
    // Element type of a subclass (the diagram kinds); game as in FlowGoData(game).
    FlowGoData(int elementType, GoData* game);
    // The game data of source: SGF, base, size, stones, moves, ko point and game information
    // (the part shared with the diagrams).
    void ReadGameData(const BookElement& source, FlowBook* book);
    // The base an element without "base" continues: null for plain game data.
    virtual FlowGoData* ImplicitBase(FlowBook* book) const;

  private:
    struct AddedStones {
        List black;
        List white;
        List empty;
    };

    // The game-information attributes into gameInfo.
    void ReadGameInfo(const BookElement& source);
    void WriteGameInfo();
    const AddedStones& Added() const;

    // Held apart, as nearly every figure of a book made from games has none: such a book
    // holds over a hundred thousand of them.
    std::unique_ptr<AddedStones> m_added;  // null: none
};

// The id under which flow can be found from the book root: the root's id when flow is root,
// else the first chapter's answer that holds it (its id and the flow's position). False, out
// empty, when no chapter holds it.
bool FindFlowPositionText(const Flow& root, const Flow& flow, String8& out);
