// GameRecord: one game being viewed or played in a games tab. It points into the games of a
// GamesArray and shows one node of them on a GoBoard: going to a node takes nodes back to the
// common ancestor of the old and new node and plays the nodes down to the new one, each
// property acting on the board through its execute and undo steps. Beside the position it keeps
// the move counts, the variation depth, the game clock and the per-point display content.
//
// The record owns neither the board, nor the games array, nor the nodes. Whoever deletes a
// node the record shows (or remembers) must first take the record off it (GoTo null, Reset).
//
// Board steps are counted per executed node (ReplayTarget), and taking a node back undoes
// exactly the steps its execution recorded: a step the board refused (a move of no colour, a
// setup point off the board) is reported through the assertion entry and leaves nothing to
// undo, so the board never drifts from the tree.
//
// Known limit: figures, labels, move numbers, variation letters, comment letters, guess marks,
// old markup, annotators and the score graph are not built yet; their steps are members that
// do nothing (ShowFigure, ShowLabels, ... below).
#pragma once

#include <cstdint>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointCode.h"
#include "board/Value.h"
#include "board/ViewData.h"
#include "foundation/String8.h"
#include "game/TimeRecord.h"
#include "tree/PropertyIds.h"
#include "tree/ReplayTarget.h"

class GamesArray;
class GoBoard;
class List;
class Node;
class Territory;
template <typename T>
class ListOf;

class GameRecord : public ReplayTarget {
  public:
    // Bits of the markup style word.
    static constexpr int kMarkupAlternate = 1;  // option MarkupAlternate
    static constexpr int kMarkupAutoOff = 2;    // option AutoMarkup is 0
    static constexpr int kMarkupUppercase = 4;  // option MarkupUppercase

    // A record showing no game on board, for the games of games; neither is owned and both
    // must outlive the record. The view is made for the board's size.
    GameRecord(GoBoard* board, GamesArray* games);
    ~GameRecord() override;

    // ---- Loading and creating games ----

    // GoTo null; unless keepGames, forgets every node it remembers (ForgetNodes (null)) and
    // empties the games array and the game index. Then forgets the current, comment, last and
    // clock-suspend nodes and the counters.
    void Reset(bool keepGames);
    // GoTo null, then forgets every node it remembers and empties the games array and the game
    // index.
    void DeleteTrees();
    // Reset(keepGames); appends the roots (a list of Node*) to the games array, sets the
    // board from the first root's rules and goes to it. An empty list makes a new game of the
    // board's size instead.
    virtual void LoadGames(const List& roots, bool keepGames);
    // Reset(keepGames), the board re-initialised for param, a new root carrying param
    // appended and shown.
    virtual void NewGame(const GoBoardParam& param, bool keepGames);
    // Re-initialises the board (and resets the view for its size) when force is set or param
    // differs from the board's parameters; the board's steps are then forgotten.
    virtual void SetBoardParam(const GoBoardParam& param, bool force);
    // The board parameters of a game root: SZ (0 gives 19, else clamped to 2..19), HA, KM,
    // EG and the rules kind from RU (first hit wins, default 3).
    static GoBoardParam RulesFromNode(const Node* node);
    // SetBoardParam(RulesFromNode(node), false).
    void SetBoardParamFromNode(const Node* node);

    // ---- Navigation ----

    // Goes to target (null leaves the game) and, when gameIndex is 0 or more, selects that
    // game index (-1 keeps it). Remembers in the games array where the user was.
    void GoTo(Node* target, bool updateView, int gameIndex);
    // Bookkeeping after the current node changed: clock, history, game index, view, Changed.
    void AfterMove(bool updateView);
    // Makes the current game's entry hold the current node and fixes the game index.
    void SyncGameIndex();
    // Goes to Node::Navigate of the current node in direction (no view update, index kept).
    void Navigate(int direction);
    // The node direction leads to and whether it differs from the current node; (null,
    // false) without a current node or target.
    Node* CanNavigate(int direction, bool& differs) const;
    // Sets the colour to play on the board and as PL on the current node; false when nothing
    // was added (same colour, no current node, PL already that colour).
    bool SetToPlay(int colour);
    // Marks the games array changed and tells its observers that every game changed.
    void RefreshGameList();

    // ---- Adding moves and editing the tree (GameRecordEdit.cpp) ----
    // Every edit that frees a node first drops every reference the record and the games array
    // hold into what goes (ForgetNodes, GamesArray::ReplaceNodesOfTree), and runs inside a
    // GameChangeScope on the game's root.

    // The node of move below the current node: an existing child with the move (searched
    // through children without moves when throughMoveless), else a new node inserted above the
    // first child while the insert count lasts, else a placeholder first child (no move, no
    // property but N) reused, else a new last child. A running or suspended clock records the
    // move; the observers of the games array hear of the node (NodeNotice1 (node, false)) in
    // every case. *changed (when given) tells whether the tree or the clock changed. The
    // record does not go to the node. Null without a current node (reported as "AddMove").
    // territory is for the contest's override; unused here.
    virtual Node* AddMove(CodedMove move, bool throughMoveless, Territory* territory,
                          bool* changed = nullptr);
    // Moves still to be inserted above the current node's continuation.
    int InsertCount() const { return m_insertCount; }
    // The insert-move command: 0 becomes count, any other count becomes 0.
    void ToggleInsertCount(int count) { m_insertCount = m_insertCount != 0 ? 0 : count; }
    // Drops the references into subtreeRoot's subtree (null: all of them): the comment, last
    // and clock-suspend nodes (all of them when any lies in the subtree), the marked node when
    // it lies there; both history lists are always emptied. Call it before a subtree goes.
    void ForgetNodes(Node* subtreeRoot);
    // Whether the current node may be deleted: not a root, and not a collection game's
    // main-line node unless the user changed it.
    bool CanDeleteNode() const;
    // Goes to the parent and deletes the node that was current (its children take its
    // place); nothing at a root or without a current node.
    void DeleteCurrentNode();
    // Makes the current node's line the main line (nearestOnly: only the nearest level; see
    // Node::MakeMainLine). The record leaves the game while the tree changes and comes back to
    // the node. Nothing on the main line.
    void MakeMainLine(bool nearestOnly);
    // Moves n's content one level up or down its line (Node::MoveUp, Node::MoveDown) and
    // answers the node that holds it now; n itself when nothing could move. The record leaves
    // the game while the tree changes and comes back to where it was (to the new node when n
    // was current).
    Node* MoveNodeContent(Node* n, bool up);
    // Remembers node with value (null forgets); which variation to take next.
    void SetMarkedNode(Node* node, int value);
    // The remembered value when node is the marked node, else 0.
    int MarkedNodeValue(const Node* node) const;
    Node* MarkedNode() const { return m_markedNode; }
    // The node the comment view shows, and whether it shows the raw text.
    void SetCommentNode(Node* node, bool raw);
    Node* CommentNode() const { return m_commentNode; }
    bool CommentRaw() const { return m_commentRaw; }
    Node* ClockSuspendNode() const { return m_clockSuspendNode; }
    // Plays every node of the current game once in tree order from the current node back to
    // it, with board notices and the view off; then the bookkeeping without a view update.
    void VisitAllNodes();

    // ---- Navigation history (GameRecordHistory.cpp) ----

    // Goes back to the node visited before (no view update, game index kept); the current node
    // goes onto the forward history. False when the history is empty or its first entry is the
    // current node (that entry is used up).
    bool UndoGoTo();
    // Goes forward to the first forward entry unless it is null or the current node.
    bool RedoGoTo();
    bool CanUndoGoTo() const { return !m_backHistory.empty(); }
    bool CanRedoGoTo() const { return !m_forwardHistory.empty(); }
    // What UndoGoTo would go to, taken off the back history with the current node put on the
    // forward history, without moving; null when empty or when the entry is the current node.
    Node* PopBackTarget();
    // The first forward entry unless it is the current node; null otherwise.
    Node* ForwardTarget() const;
    // Empties both history lists.
    void ClearHistory();
    // The history lists, most recent entry first.
    const std::vector<Node*>& BackHistory() const { return m_backHistory; }
    const std::vector<Node*>& ForwardHistory() const { return m_forwardHistory; }

    // ---- Queries ----

    Node* CurrentNode() const { return m_current; }
    int GameIndex() const { return m_gameIndex; }
    GamesArray* Games() const { return m_games; }
    int ToPlay() const { return m_toPlay; }
    bool IsInteractive() const { return m_interactive; }
    void SetInteractive(bool on) { m_interactive = on; }
    const ViewData& View() const { return m_view; }
    ViewData& View() { return m_view; }
    const KvTimeRecord& Clock() const { return m_clock; }
    KvTimeRecord& Clock() { return m_clock; }
    const GameScore& ScoreGraph() const { return m_scoreGraph; }
    Node* LastNode() const { return m_lastNode; }
    bool ShowWatermark() const { return m_showWatermark; }
    void SetShowWatermark(bool on) { m_showWatermark = on; }
    void SetMarkupStyleWord(int style) { m_markupStyle = style; }
    // GoBoard::EndOfGame of the board (not forced).
    bool IsGameOver() const;
    // The variation depth is 0.
    bool IsOnMainLine() const { return m_variationDepth == 0; }
    // The move number of the current node: the variation move count (inVariation, in a
    // variation) or the move count, corrected by the nearest MN on the path when there is one.
    int MoveNumber(bool inVariation, bool* corrected) const;
    // The coded move of the current node; point 381 without a node or move.
    CodedMove CurrentMove() const;
    bool IsDefaultMarkup() const { return (m_markupStyle & 3) == 0; }
    bool IsAlternateAutoMarkup() const { return (m_markupStyle & 3) == kMarkupAlternate; }
    bool IsMarkupAlternate() const { return (m_markupStyle & kMarkupAlternate) != 0; }
    // The name (with its rank under option ShowPlayerRank) of colour's player from the
    // nearest PB or PW up the path; out untouched when there is none, emptied without a node.
    virtual void PlayerName(int colour, String8& out) const;
    virtual GoBoard* Board() { return &ReplayBoard(); }
    virtual const GoBoard* BoardConst() const { return &ReplayBoard(); }

    // ---- View content ----

    // Rebuilds the view content of the current position (interactive records only).
    virtual void UpdateView();
    // Writes the display content of the current position into the view.
    virtual void FillViewData();
    // ORs the word into every point of the node's list id (inherited lookup); whether the
    // list had points.
    bool MarkPropertyPoints(const Node* node, PropID id, uint64_t word);
    // The territory lists of node (inherited lookup) as flag bits; whether TB or TW had points.
    bool ShowTerritoryMarks(const Node* node);
    // The lines and arrows of node (LN, AR); whether either was there.
    bool ShowLinesAndArrows(const Node* node);
    // Whether a node without territory marks shows those of its parent: false here.
    virtual bool TerritoryFromParent() const { return false; }

  protected:
    // Change notification after every navigation; nothing here.
    virtual void Changed() {}
    // Annotators applied to every shown node; none yet.
    virtual void RunAnnotators() {}

    // Steps of the view fill built by later work; each does nothing yet.
    // The node whose markup is shown: the current node.
    virtual Node* MarkupNode() const { return m_current; }
    // Figure stones and numbers; whether a figure was shown.
    virtual bool ShowFigure() { return false; }
    virtual void ShowLabels(Node* markupNode) {}
    virtual void NumberRecentMoves() {}
    virtual void LabelVariations() {}
    virtual void CommentPoints() {}
    virtual void LetterCommentPoints() {}
    virtual void ShowGuessMarks() {}
    virtual void ConvertOldMarkup(Node* node) {}
    virtual void UpdateScoreGraph() {}
    // The history step of AfterMove (skipped while moving along the history): the last node
    // goes in front of the back history unless it is there already; a forward history whose
    // first entry is the new current node loses that entry, any other is emptied.
    virtual void UpdateHistory();

    // ReplayTarget: clock settings of LT, OM and OP.
    void SetClockLoseOnTime() override { m_clock.SetLoseOnTime(true); }
    void SetClockOvertimeMoves(int moves) override { m_clock.SetOvertimeMoves(moves); }
    void SetClockOvertimePeriod(int ms) override { m_clock.SetOvertimePeriod(ms); }

  private:
    // Plays node, a child of the current node (or a root when there is none).
    void ExecuteNode(Node* node);
    // Takes back the current node; its parent becomes current.
    void UndoNode();
    // The side to play after node: Node::ToPlay, black in the board's handicap phase.
    void SetBoardToPlayAfter(const Node* node);
    // The index among the shown games of the game holding the current node, searched as
    // GamesArray::IndexOf with hint; -1 when none.
    int FindCurrentGame(int hint) const;
    // Tells the games array's observers that game index was selected.
    void NotifyGameSelected();
    // The markup style from the options.
    static int MarkupStyleFromOptions();
    // Fill steps.
    void FillShownArea(const Node* node);
    void FillIllegalPoints();
    void FillHints(const Node* node, bool& hadTempCross, bool& hadTemporary);
    void FillMarks(const Node* markupNode, bool hadTempCross, bool hadTemporary);
    void FillTerritory();
    void FillQuestionLists(const Node* node);
    void FillWatermark(const Node* node);

    bool m_interactive = true;       // false while a caller steps through many nodes
    Node* m_current = nullptr;       // node whose position the board shows; null: no game
    int m_gameIndex = -1;            // index of the current game among the shown games; -1 none
    GamesArray* m_games;             // the games shown in the tab; not owned
    int m_toPlay;                    // colour to play, copied from the board after every GoTo
    KvTimeRecord m_clock;            // game clock
    ViewData m_view;                 // display content of the current position
    bool m_showWatermark;            // option ShowWatermark at construction
    Node* m_markedNode = nullptr;    // a node remembered with a value (adding moves)
    int m_markedValue = 0;           // the value remembered with it
    bool m_territoryEditing = false;  // a territory mouse mode is active
    bool m_labelEditing = false;     // the label mouse mode is active
    Node* m_commentNode = nullptr;   // node whose comment the comment view shows
    bool m_commentRaw = false;       // the comment view shows the raw text
    Node* m_clockSuspendNode = nullptr;  // last node when the clock last became suspended
    Node* m_lastNode = nullptr;      // node current after the previous navigation
    int m_insertCount = 0;           // moves still to insert above the continuation
    GameScore m_scoreGraph;          // per-move values of the main line
    std::vector<Node*> m_backHistory;     // navigation history, most recent first
    std::vector<Node*> m_forwardHistory;  // nodes gone back from, most recent first
    bool m_navigatingHistory = false;     // set while moving along the history
    bool m_renderMode = false;            // set while a node is rendered into another view
};

// The node whose position starts the game: the root, or its only child when the root is empty
// (no move, no N, no setup stones) and that child carries setup stones.
Node* InitialPositionNode(Node* node);
// The root, or its first child when the root has no setup stones and the child has.
Node* ProblemStartNode(Node* node);
// The root has AB and AW, HA is 0 and it names neither player.
bool IsSetupPosition(Node* node);

// Fills out with the variations at node: node itself when includeNode; then, when the base (node
// when ofChildren, else its parent; nothing more without one) has at least two children, node's
// own first child when includeFirst and every child of the base after its first.
void VariationsOf(Node* node, bool ofChildren, bool includeNode, bool includeFirst,
                  ListOf<Node>& out);
