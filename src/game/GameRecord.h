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
// Beside the stones the view shows figures (a node with FG drawn as a numbered diagram with its
// caption), move numbers on the last moves, letters on the next moves of the variations, LB
// labels, letters on the points a comment names, guess-the-move marks, and the old markup of
// the first SGF version and of an old diagram program converted as the node is shown.
//
// Scoring (GameRecordScore.cpp) writes each side's area as TB and TW and the dead stones as DS
// on the current node; the score graph follows the V values of the main line. Finding
// (GameRecordSearch.cpp) walks the shown games with a GamesNodeIterator; the record's own search
// criteria and annotators are applied during the view fill.
//
// Edits (GameRecordEdit.cpp) add moves, delete and reorder nodes inside the game-change bracket
// and drop every reference to a node before it is freed; the back and forward history of the
// nodes visited lives in GameRecordHistory.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointCode.h"
#include "board/Value.h"
#include "board/ViewData.h"
#include "foundation/String8.h"
#include "game/TimeRecord.h"
#include "tree/PropertyIds.h"
#include "tree/ReplayTarget.h"

class Annotator;
class GamesArray;
class GoBoard;
class List;
class Node;
template <typename T>
class ListOf;
class PointSet;
class Territory;
struct FindOptions;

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
    // Bookkeeping after the current node changed: clock, history, game index, view, Changed;
    // then ClockSuspendedByNavigation when the clock followed by becoming suspended, or
    // BackWhereClockWasSuspended when the clock is suspended and the node is the one whose
    // leaving suspended it.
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
    // Play runs again: only a later navigation's way back restarts it.
    void ForgetClockSuspendNode() { m_clockSuspendNode = nullptr; }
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
    // Clears the changed flags of the score graph once its view has drawn them.
    void MarkScoreGraphShown();
    Node* LastNode() const { return m_lastNode; }
    bool ShowWatermark() const { return m_showWatermark; }
    void SetShowWatermark(bool on) { m_showWatermark = on; }
    // The markup style word: bit 0 alternate markup, bit 1 no automatic marking of the next
    // moves, bit 2 upper-case labels.
    int MarkupStyleWord() const { return m_markupStyle; }
    void SetMarkupStyleWord(int style) { m_markupStyle = style; }
    // Label editing (the label mouse mode): LB texts that start with a number preview stones.
    bool IsLabelEditing() const { return m_labelEditing; }
    void SetLabelEditing(bool on) { m_labelEditing = on; }
    // Territory editing (a territory mouse mode).
    bool IsTerritoryEditing() const { return m_territoryEditing; }
    void SetTerritoryEditing(bool on) { m_territoryEditing = on; }
    bool IsRenderMode() const { return m_renderMode; }
    // A selection (mouse modes 16 and 17) is being drawn; the board drawing shows it.
    bool IsSelecting() const { return m_selecting; }
    void SetSelecting(bool on) { m_selecting = on; }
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

    // ---- Scoring (GameRecordScore.cpp) ----

    // The score of the current node in sixteenths of a point, positive for Black: counted from
    // its TB and TW (counted true) unless it has V and recount is off, or has neither list;
    // then its V, or its parent's (counted false). False when there is none.
    virtual bool GetScore(bool recount, Value& out, bool& counted);
    // Which side encloses the empty point p (1 black, 2 white, 0 neither); for a side that
    // does, dead receives the opponent stones inside its region. lenient accepts more stones.
    virtual int ComputeTerritory(int p, bool lenient, PointSet& dead);
    // The side that encloses the empty point p as ComputeTerritory judges it (0 neither); for a
    // side that does, region receives the part of the board around p free of its stones.
    int TerritoryRegionAt(int p, bool lenient, PointSet& region);
    // Writes TB, TW and DS of the current node from the position, its DS marks and (estimate)
    // the regions each side encloses; inheritMarks first copies TB and TW from above when the
    // node has neither.
    virtual void ScorePosition(bool estimate, bool inheritMarks);
    // Stones captured by Black minus those captured by White.
    int PrisonerDifference() const;

    // ---- Finding and annotators (GameRecordSearch.cpp) ----

    // The next node after start in direction (3, 4 tree order; 5, 6 branch first) that
    // criteria accept, over the shown games with crossGames and restricted by options (may
    // be null); null when none does. The walk ends back at start, at a step that finds no
    // node, or once it has gone round every game it walks. The record does not go there.
    Node* FindNext(Node* start, int direction, bool crossGames, const FindOptions* options,
                   Annotator* criteria);
    // Takes over criteria (null clears them); the old ones are deleted.
    void SetSearchCriteria(std::unique_ptr<Annotator> criteria);
    void ClearSearchCriteria();
    const Annotator* SearchCriteria() const { return m_searchCriteria.get(); }
    // Takes over annotator and appends it to the list.
    void AddAnnotator(std::unique_ptr<Annotator> annotator);
    // Removes every annotator whose key is key; whether any was.
    bool RemoveAnnotators(int key);
    // Applies annotator to node by its kind (board, contest or node test); view may be null.
    bool ApplyAnnotator(Annotator& annotator, Node* node, ViewData* view);
    // With a view: applies every annotator in order and answers the last result; without
    // one: whether any annotator accepts node.
    bool AnnotatorsMatch(Node* node, ViewData* view);
    // The type names of the annotators joined by '+'.
    void AnnotatorNames(String8& out) const;
    // Directions 3..6: the first node from the current one that an annotator accepts,
    // wrapping round to the current node (null when none); other directions: the plain
    // navigation target.
    Node* NavigateToAnnotated(int direction);
    // Applies a contest annotator; false here.
    virtual bool RunAnnotator(Annotator& annotator, ViewData* view) { return false; }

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

    // ---- Figures, move numbers, labels and variation letters (GameRecordFigure.cpp,
    // GameRecordLabels.cpp, GameRecordRender.cpp) ----

    // How NumberMove draws one move.
    struct NumberStyle {
        bool placeStone = false;  // put a stone of the move on a point shown empty
        bool smallStone = false;  // as a small stone (bits 28/29) instead of the colour field
        bool listHidden = false;  // a move without a number of its own is noted in the caption
        bool annotate = false;    // the move judgement symbol joins the number
        bool markOnly = false;    // bit 40 instead of a number
    };

    // The node whose markup is shown: null without a current node; the current node, or its
    // figure end node when it has FG with flag bit 11.
    Node* MarkupNode() const;
    // Draws the current node's figure (FG): caption, figure stones and move numbers. Whether a
    // figure was shown.
    virtual bool ShowFigure();
    // Numbers the move of t as k (or adds it to the label of its point); whether t carries a
    // move (and so takes a number). Points of setup stones and numbered moves leave available;
    // moves that cannot stand on their own point are noted in caption when listHidden.
    bool NumberMove(const Node* t, int k, const NumberStyle& style, PointSet& available,
                    String8& caption, bool& noted);
    // Numbers (or marks) the last moves up to the current one.
    virtual void NumberRecentMoves();
    // Letters on the points of the next moves of the variations.
    virtual void LabelVariations();
    // The LB labels of node; while label editing, numbered texts preview stones.
    virtual void ShowLabels(Node* node);
    // ShowLabels on MarkupNode when the current node has FG.
    void ShowFigureLabels();
    // Fills target with the view of node (as a figure with figureFlags when asFigure and node
    // has no FG), its caption and its comment as the third text. The record comes back to its
    // node and view; node is left exactly as it was (temporary properties leave no trace).
    void RenderNodeView(Node* node, bool asFigure, int figureFlags, ViewData& target);

    // ---- Comment text (GameRecordComment.cpp) ----

    // Empties points; with option CommentCleanup, the points the current node's C names.
    void CommentPoints(List& points) const;
    // Walks text word by word: coordinate words add their point to points (once each) and, in
    // out, are replaced by the view's label there without '!' and '?'. Either output may be null.
    void ScanCommentCoordinates(const String8& text, List* points, String8* out) const;
    // Each listed point without a label gets the first free letter, capitals first.
    void LetterCommentPoints(const List& points);
    // text = node's C as shown: coordinates as labels, colour words and standard phrases
    // translated, typography applied (each as its option says).
    void CommentDisplayText(Node* node, String8& text);
    // Stores text into the comment node when that was handed out raw (a root's text split at
    // the game-comment separator into GC and C); changed tells whether the tree changed. Then
    // text becomes the text to show for the current node (raw: as stored). Whether text differs
    // from the text given.
    bool StoreCommentText(String8& text, bool& changed, bool raw, bool figureComment);
    // The translated phrase id, with colour letters after its carets, becomes the current
    // node's C.
    void SetCommentFromText(int stringId);
    void ForgetCommentNode() {
        m_commentNode = nullptr;
        m_commentRaw = false;
    }

    // ---- Guess-the-move marks (GameRecordGuess.cpp) ----

    // The marks of the guesses at node (the current node).
    void ShowGuessMarks(const Node* node);
    // near: empty points near wrong and later-move guesses; candidates: where the next move
    // may still be (hasCandidates when a near guess or a hint restricts them).
    void GuessNearRegion(const Node* node, PointSet& near, PointSet& candidates,
                         bool& hasCandidates) const;

    // ---- Old markup (GameRecordOldMarkup.cpp) ----

    // Converts M, L and WX of the current node into TR/MA, LB, VW and FG.
    void ConvertOldMarkup();
    // ConvertOldMarkup at every node of every shown game.
    void ConvertOldMarkupInAllGames();

  protected:
    // Change notification after every navigation; nothing here.
    virtual void Changed() {}
    // Navigation away from the clock's node suspended the running clock, which had charged
    // colour (the colour to play at node, the node where play was left) up to then: timeLeft is
    // what colour had left there. Nothing here.
    virtual void ClockSuspendedByNavigation(Node* node, int colour, int32_t timeLeft) {}
    // Navigation came back, the clock still suspended, to the node whose leaving suspended
    // it (ClockSuspendNode); nothing here.
    virtual void BackWhereClockWasSuspended() {}
    // Applies the search criteria and (option ShowAnnotators) the annotators to the current
    // node and the view; the answers are not used.
    virtual void RunAnnotators();

    // Brings the score graph in step with the V values of the main line and the final score.
    virtual void UpdateScoreGraph();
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
    bool m_selecting = false;             // set while a mode 16 or 17 selection is drawn
    std::unique_ptr<Annotator> m_searchCriteria;           // applied in the view fill; may be null
    std::vector<std::unique_ptr<Annotator>> m_annotators;  // applied in the view fill, in order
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
