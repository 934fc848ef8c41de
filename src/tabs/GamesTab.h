// GamesTab: one tab of a window: its opened game files (FileGroup), the games listed from them,
// the one game shown or played (GameContest over the tab's own rules board), and what the
// window needs to show the tab: visible and collapsed panes with their heights, list column
// layouts and sort texts, colour, mouse mode, game mode, replay timing and search.
//
// Every command acts on a tab; the tab performs a few commands itself (replay steps, problem
// replies, finds) and always through UserInterface::Perform. Its kinds (library, matching,
// problems) override a few virtual operations (LibraryGamesTab.h). Every live tab is listed
// process-wide so that a changed game tree can be dropped by every tab that shows it. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/GoBoard.h"
#include "foundation/InterfaceColor.h"
#include "foundation/String8.h"
#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "game/GameContest.h"
#include "game/GamesArray.h"
#include "tabs/FileGroup.h"
#include "tabs/GameGroup.h"

class FileProgressDialog;
struct TimeSetting;
class FileStore;
class Frame;
class GamesTabObserver;
class Territory;
class Node;
class UserInterface;
class XMLFileWriter;
class XMLReader;

// Pane numbers and masks of a tab.
namespace Pane {
constexpr int kCount = 42;
constexpr uint64_t kAll = 0x3ffffffffffull;
constexpr uint64_t Bit(int pane) { return uint64_t(1) << pane; }
enum : int { kFiles = 3, kGames = 4, kPlayers = 5, kScore = 6, kTree = 7, kSearch = 8,
             kTime = 11, kNavigate = 12, kTools = 13, kBoardArea = 14, kComment = 15,
             kFind = 16, kView = 17, kMark = 18, kAnnotate = 19, kDiagram = 20, kLibrary = 21,
             kRotate = 22, kProblemBar = 24, kTactics = 28, kInput = 30, kChat = 31 };
}  // namespace Pane

class GamesTab {
  public:
    // Tab types.
    enum Type : int { kGames = 0, kProblems = 1, kLibrary = 2, kMatching = 3, kServer = 4,
                      kTourney = 5, kTutorial = 6, kAnnotated = 7, kHelp = 8, kFolians = 9,
                      kMyProblems = 10, kCollection = 11 };
    // Game modes.
    enum Mode : int { kModePlay = 1, kModeReview = 2, kModeScoring = 3, kModeGuess = 4,
                      kMode6 = 6 };
    static constexpr uint64_t kInitialPanes = 0x2001000d6b7ull;
    static constexpr uint64_t kPlainFixedPanes = 0x20000004607ull;
    // Autosave runs at most once in this many milliseconds.
    static constexpr uint64_t kAutoSaveInterval = 20000;
    // Ticks closer together than this do nothing.
    static constexpr uint64_t kTickInterval = 100;

    // A tab of type over store's files; resetOnClose makes closing it leave its game first.
    GamesTab(int type, FileStore* store, bool resetOnClose);
    virtual ~GamesTab();
    GamesTab(const GamesTab&) = delete;
    GamesTab& operator=(const GamesTab&) = delete;

    // Calls f on every live tab, oldest first.
    static void ForEachTab(const std::function<void(GamesTab&)>& f);
    // Settings name of a type ("" for none) and its title string id.
    static const char* TypeName(int type);
    static int TypeTitleId(int type);
    // The translated title of type in language (0: the current one).
    static const String8& TypeTitle(int type, int language);
    const String8& Title() const { return TypeTitle(m_tabType, 0); }
    // The colour of a type's tabs.
    static KvColor DefaultColor(int type);

    // --- Virtual operations ---------------------------------------------------------------------

    // Saves and unloads the files; files that could not be saved stay loaded with their
    // changes and the user is told. True.
    virtual bool ReleaseFiles();
    virtual void Reserved5() {}
    // Forgets the nodes the tab keeps of a changed tree.
    virtual void ForgetNodes();
    virtual bool SavesFiles(bool flag) { return true; }
    virtual void SetModified(bool flag);
    virtual bool IsModified();
    // Re-applies the games filter (and rebuilds the player statistics).
    virtual void RefreshLists();
    virtual void SyncAfterMove();
    virtual uint64_t VisiblePanes() { return (m_visiblePanes | FixedPanes()) & AllowedPanes(); }
    virtual uint64_t FixedPanes() { return kPlainFixedPanes; }
    virtual uint64_t AllowedPanes() { return Pane::kAll; }
    virtual void WriteKindSettings() {}
    // Opens the tab's resource files (help and folians tabs) while it holds no files.
    virtual void OpenDefaultFiles();
    virtual bool UsesResourceFiles() { return m_tabType == kHelp; }
    virtual bool CanDeleteGame(int row) { return true; }
    // The periodic step: replay, label conversion, computer replies, autosave.
    virtual void Tick();
    virtual void Reserved21(String8& out) { out.Clear(); }
    virtual void Reserved22(String8& out) { out.Clear(); }
    virtual int CurrentProblemStatus() { return 0; }
    virtual int ProblemStatusOf(Node* node) { return 0; }
    virtual bool IsSolving() { return false; }
    virtual void SetSolving(bool on) {}
    virtual void PanesChanged(uint64_t changed);
    virtual void RefreshPane(int pane);
    virtual bool IsPaneShown(int pane);

    // --- Queries --------------------------------------------------------------------------------

    UserInterface* Ui() const { return m_ui; }
    int Type() const { return m_tabType; }
    GoBoard& Board() { return m_board; }
    GameContest& Contest() { return m_contest; }
    // The current node of tab's game; nullptr without a tab.
    static Node* CurrentNodeOf(GamesTab* tab) {
        return tab != nullptr ? tab->Contest().CurrentNode() : nullptr;
    }
    GamesArray& Games() { return m_gameGroup.Games(); }
    GameGroup& Group() { return m_gameGroup; }
    FileGroup& Files() { return m_fileGroup; }
    bool ResetOnClose() const { return m_resetOnClose; }
    uint64_t ChosenPanes() const { return m_visiblePanes; }
    uint64_t CollapsedPanes() const { return m_collapsedPanes; }
    int PaneHeight(int pane) const { return pane >= 0 && pane < Pane::kCount ? m_paneHeights[pane] : 0; }
    const String8& GameColumns() const { return m_gameColumns; }
    const String8& PlayerColumns() const { return m_playerColumns; }
    const String8& FileColumns() const { return m_fileColumns; }
    const String8& GameSort() const { return m_gameSort; }
    const String8& PlayerSort() const { return m_playerSort; }
    const String8& FileSort() const { return m_fileSort; }
    KvColor Color() const { return m_color; }
    void SetColor(KvColor color) { m_color = color; }
    bool IsPortraitLayout() const { return m_portrait; }
    // How the tab's game tree is drawn: compressed, and the size of its icons.
    bool TreeCompress() const { return m_treeCompress; }
    void SetTreeCompress(bool on) { m_treeCompress = on; }
    int TreeIconSize() const { return m_treeSize; }
    void SetTreeIconSize(int size) { m_treeSize = size; }
    void SetPortraitLayout(bool on) { m_portrait = on; }
    bool IsNavigationCentered() const { return m_centerNav; }
    void SetNavigationCentered(bool on) { m_centerNav = on; }
    KvColor LightColor() const;
    KvColor DarkColor() const;
    int GamesWidth() const { return m_gamesWidth; }
    int MarkupMode() const { return m_markupMode; }
    int TerritoryMode() const { return m_territoryMode; }
    int GameMode() const { return m_gameModeForced ? m_forcedGameMode : m_gameMode; }
    bool ShowsPlayers() const { return m_showPlayers; }
    int Match() const { return m_match; }
    bool AutoSave() const { return m_autoSave; }
    void SetAutoSave(bool on) { m_autoSave = on; }
    // Whether the tab's files may be saved (all but the server tab).
    bool AllowsSaving() const { return m_tabType != kServer; }
    // Whether the tab's board holds a block without liberties.
    bool HasZeroLibertyBlock() const { return !m_board.AllBlocksHaveLiberties(); }

    // --- Navigation -------------------------------------------------------------------------------

    // The contest goes to node (null: no game); a play-mode tab that reaches a node with a child
    // returns to review (not problems tabs 1 and 6). Answers the current node.
    Node* GoToNode(Node* node);
    // When the current game is no longer listed: the first listed game, or no game.
    void CheckCurrentGame();
    // Loads the tab's files; see LoadGames in the .cpp for which types load.
    bool LoadGames(bool updateView);
    // Reads in the moves of every listed game that still has them in a games database file.
    bool LoadListedMoves(bool flag);
    // Reads in the moves of node's game when they still lie in a database file (the shown
    // game is left and shown again around the read); false when they were loaded already.
    bool LoadGameMoves(Node* node);
    // Switches the game mode: leaving play or review remembers it, guessing saves and restores
    // the contest flags, play starts the clock and review stops it; in problems tabs 1 and 6
    // play turns solving on and review off.
    void SetGameMode(int mode);
    // Sets the contest's display mode again after an options change.
    void ApplyOptions();

    // --- Files, games and modes (GamesTabModes.cpp) ---------------------------------------------

    // Leaves the current game, loads the games and shows the remembered node when its game is
    // still listed, else the first listed game at its initial node; true.
    bool ShowFirstGame();
    // Opens path into the group and shows its first listed game (of the first 30) and, for a
    // move number other than 0, that move; false when it does not open or holds no game.
    bool OpenLocation(const String8& path, bool notify, int moveNumber, bool useCurrentFile);
    // The listed games once the files are loaded, else the count when they were last loaded.
    int NumGames();
    // Leaves the current game and removes every file from the group.
    void CloseFiles();
    void RememberCurrentNode() { m_gameGroup.SetCurrent(m_contest.CurrentNode()); }
    void RestoreGameMode() { SetGameMode(m_playMode); }
    // While forced, GameMode reports mode instead of the contest's.
    void ForceGameMode(int mode) {
        m_forcedGameMode = mode;
        m_gameModeForced = true;
    }
    int ContestGameMode() const { return m_contest.GameMode(); }
    int PlayMode() const { return m_playMode; }
    void SetMode6(bool on);
    // With a current game: play mode when the program's engine is one of its players, else
    // review.
    void SetPlayModeFromPlayers();
    // Saves the contest flags and takes the guessing flag word 2 (on), or restores them (off);
    // nothing when the state matches already.
    void EnterGuessFlags(bool on);
    // The frame showing the tab: the core keeps none.
    Frame* OwnerFrame() const { return nullptr; }
    // LoadGames for any type with a progress object, never updating the view.
    bool LoadGamesWithProgress(FileProgressDialog* progress);
    // The mouse mode; in a stone mode 0 when black is to play and 1 when white is.
    int MouseMode() const;
    // Stores the mouse mode (markup and territory modes are remembered in their options);
    // leaving the label mode offers the conversion of numbered labels. A territory mode writes
    // the score counted from the node's territory as its V; the contest learns whether
    // territory or label editing is on.
    void SetMouseMode(int mode);
    // Sets the colour to play (marking the file modified on a change) and its stone mode.
    void SetToPlay(int colour);
    int ContestFlags() const { return m_contestFlags; }
    // The markup style word of the tab and its record (bit 0 alternate markup, bit 1 next
    // moves hidden, bit 2 upper-case labels).
    void SetContestFlags(int flags) {
        m_contestFlags = flags;
        m_contest.SetMarkupStyleWord(flags);
    }
    // What the guessing or solving state saved when it began: whether the next moves were
    // shown then, and whether the alternate markup was on with them.
    bool SavedNextMovesShown() const { return m_savedEditable; }
    bool SavedAlternateMarkup() const { return m_savedFlagsBit; }
    void SetPlayerNameStyle(bool show) { m_showPlayers = show; }
    void ShowPane(uint64_t mask, bool show, bool notify) {
        if (show) ShowPanes(mask, notify);
        else HidePanes(mask, notify);
    }
    void UpdateMouseFeedback();
    // Writes the score counted from the current node's territory as its V (in a change
    // bracket; nothing when no score is counted there or V holds it already).
    void StoreCountedScore();
    // Whether the root of node's game has a problem mark (CH or HO); false for null.
    static bool HasProblemMark(Node* node);
    // Removes CH and HO from the root of node's game (marking its file modified when one was
    // there) and keeps the root for the game's row.
    void ClearProblemMarks(Node* node, int rowHint);
    // The rows of the listed games without CH, and the row of the current game (-1 unlisted).
    void ListUnsolvedGames(std::vector<int>& rows, int& currentRow);
    // Starts a normal replay at speed index (0 slow, 1 normal, 2 fast) and keeps the speed.
    void SetReplaySpeed(int index);
    // Brings the next replay step forward to the delay of the speed when it is due later.
    void ClampReplayDue();

    // --- Scoring (GamesTabModes.cpp) ---------------------------------------------------------------

    // Remembers the mode to return to, leaves guessing, enters the scoring mode and keeps the
    // current node with whether it had a value (V) and which.
    void StartScoring();
    // Writes the score of territory on the current node (V, the score difference times 16, and
    // the territory lists), inside a change bracket; scoring starts first when it has not, so
    // the value the node had before is the one kept. The node, or null without one.
    Node* StoreScore(const Territory& territory);
    // Leaves scoring: back to the remembered mode, the node's territory lists removed and its
    // value restored (or removed when it had none).
    void EndScoring();
    Node* ScoreNode() const { return m_scoreNode; }

    // --- Replay -------------------------------------------------------------------------------------

    bool IsReplayRunning() const { return m_replayRunning; }
    bool IsSolutionReplay() const { return m_solutionReplay; }
    uint64_t ReplayDue() const { return m_replayDue; }
    int ReplaySpeed() const { return m_replaySpeed; }
    // Milliseconds between replay steps: the solution speed, or the speed option of the index.
    int ReplayDelay() const;
    void StartAutoTimer(bool solution);
    void StopAutoTimer();
    bool& NavigationMark() { return m_navigationMark; }

    // --- Search (GamesTabSearch.cpp) -------------------------------------------------------------

    // Takes over criteria (null: made from text), or, for a text that begins with a move number
    // (at most 500), only sets the pending target; a trailing '~' or '$' becomes the wrong-move
    // or right-move flag of text. Saves both option records; clears the contest's criteria.
    void SetSearch(std::unique_ptr<Annotator> criteria, TextFindOptions& text,
                   const FindOptions& options);
    // Reads the leading target number of text.text (-1 when none or above 500) and takes a
    // trailing marker off into its flag.
    static int ParseFindTarget(TextFindOptions& text);
    void ClearPendingTarget();
    // Goes to the pending target, or to the next node criteria accept from start; whether the
    // shown node changed.
    bool FindNext(Node* start, Annotator* criteria, const FindOptions& options, bool backwards);
    // Finds with an empty search text over all games, through the user interface.
    bool FindAll();
    // The node FindNext would go to without a target, without moving; null for no node.
    Node* FindNextNode(Node* node, Annotator* criteria, const FindOptions& options, bool backwards);
    // Every node of the listed games that criteria accept and the options allow, in one walk
    // from start (null: the current node) through the game of start and, with allGames, every
    // other listed game after it, round to start; a game listed twice is walked twice. Nothing
    // for criteria of kind 4.
    void CollectMatches(Annotator* criteria, const FindOptions& options, std::vector<Node*>& out,
                        Node* start = nullptr);
    // The same for the nodes with a figure (FG).
    void CollectFigures(const FindOptions& options, std::vector<Node*>& out);
    // Goes along the current line to shown move number n.
    void GoToMoveNumber(int n);
    // Replaces the search criteria by their copy for the contest (a branch search follows the
    // contest's markup style).
    void UpdateSearchCriteria();
    Annotator* Search() const { return m_search.get(); }
    int SearchProp() const { return m_searchProp; }
    const String8& SearchText() const { return m_searchText; }
    int TargetMove() const { return m_targetMove; }
    const String8& TargetPath() const { return m_targetPath; }

    // --- Problems (GamesTabTick.cpp) ---------------------------------------------------------------

    // Marks the problem of node missed (HO) unless it is marked already.
    void SetProblemMark(Node* node, bool feedback);
    // Marks the problem of node solved (CH).
    void SetProblemSolved(Node* node, bool feedback);
    // While solving: the current node's problem status 2 marks it solved, 3 missed.
    void JudgeProblemMove(bool feedback);
    // The colour that answers the user.
    int ComputerColor();
    int AnswerFeedback() const { return m_answerFeedback; }
    void SetAnswerFeedback(int value) { m_answerFeedback = value; }
    // When the program's pending reply is due (0 when none is pending).
    uint64_t ReplyDue() const { return m_replyDue; }
    // Edits since the tab was made; autosave runs only after one.
    int ChangeCount() const { return m_changeCount; }
    void NoteNavigation() {}
    void NoteEdit() {}

    // --- Numbered labels (GamesTabLabels.cpp) --------------------------------------------------

    // What reading the numbered labels of a node as moves found.
    struct LabelAnalysis {
        std::vector<int> duplicates;  // numbers on two or more points (the first point plays)
        std::vector<int> illegal;     // numbers whose move is illegal
        std::vector<int> retakes;     // missing numbers taken as a capture and retake
        std::vector<int> missing;     // other missing numbers
        Node* last = nullptr;         // the last node appended when converting
        int created = 0;              // nodes appended when converting
    };
    // Reads the LB labels of node that start with a number as the moves from the smallest to
    // the largest number, colours alternating from colour, played on board and undone again.
    // With convert, appends a line of nodes below node (inside one change bracket). False
    // unless two points are numbered and the smallest number is below the largest.
    static bool AnalyseLabelNumbers(GoBoard& board, Node* node, int colour, bool convert,
                                    bool autoCaptures, LabelAnalysis& out);
    // The question that offers the conversion of a node's numbered labels.
    static String8 LabelConversionText(const LabelAnalysis& analysis);
    // The tick's step after label editing: asks whether to convert, converts on answer 3.
    void OfferLabelConversion();
    // Leaving the label mouse mode offers the conversion at the next tick.
    void SetConvertLabels(bool on) { m_convertLabels = on; }

    // --- Games against the computer (GamesTabEngine.cpp) ------------------------------------------

    // Installs the player of type for colour (from the first factory that makes it) unless the
    // contest has a player of that type and name already, and names it in PB or PW of the
    // game-information node when that has none. Computer types (1, 20) prepare the games the
    // player draws on first when option PlayerUsesLibrary is on.
    void SetPlayerName(int colour, int type, const String8& name);
    // The contest's player kind for colour; 0 without a player.
    int PlayerType(int colour) const { return m_contest.PlayerKind(colour); }
    // Prepares the library games (at most 30 moves played) and installs the first type-1
    // player for name in slot 0 when the contest's engine status is 4; the status otherwise.
    int InstallAnalysisPlayer(const String8& name);
    // Whether a player whose root name contains text is to move in a running game that is not
    // over (the user interface started, play mode, clock in use); colour gets the side to move.
    bool IsEngineTurn(const char* text, int& colour);
    // IsEngineTurn for the program's own engine names.
    bool IsOwnEngineTurn(int& colour);
    // Whether the player to move is a configured GTP engine (engine gets its index 0..9), under
    // the conditions of IsEngineTurn; GtpEngineAfterEnd only once the game is over.
    bool GtpEngineToMove(int& engine, int& colour);
    bool GtpEngineAfterEnd(int& engine, int& colour);
    // Whether a root player of the colours in mask (1 black, 2 white) is the program's engine
    // or a configured GTP engine.
    bool IsEnginePlayer(int colourMask);
    // Applies a time control to colour: its time left, the contest's main time, OM and OP on
    // the root and TM when there is main time. Nothing when main time and moves are both 0.
    void SetTimeControl(int colour, const TimeSetting& time);
    // Remembers the root of node's game as counted when it has a result (RE).
    void MarkResultCounted(Node* node);
    // Counts the current game's result once: when its root was not counted yet and has a
    // winner, it becomes the counted root (true), and with option AutoNewGame on the human's
    // ladder level at the game's size moves by the result. False otherwise.
    bool RecordGameResult();
    // Sets up a new game from the options (an even game between two people, or a game against
    // the engine, with the level ladder deciding size, handicap, komi and colours under option
    // AutoNewGame), performs it and answers the new current node (null when none). With
    // newFile the game goes into a new file of the tab (the tab may show no game yet).
    Node* NewGame(bool evenGame, bool newFile = false);
    // The root whose result was counted last (compared only, never followed).
    const Node* CountedRoot() const { return m_countedRoot; }

    // --- Settings (TabSettings.cpp) --------------------------------------------------------------

    // Writes the tab as one "tab" element: its kind, colour, list layouts, display settings,
    // its panes and, when it keeps files, the node it shows and its files.
    virtual void WriteTabSettings(XMLFileWriter& writer);
    // Reads the "tab" element the reader stands on into a tab just created: attributes, panes
    // and files (not loaded yet; LoadGames loads them and goes back to the node shown).
    virtual void ReadTabSettings(XMLReader& reader);
    // Reads one child element of a "tab": a "pane" or a "file"; others are passed over.
    virtual void ReadPaneSettings(XMLReader& reader);
    // Writes the "pane" element of pane when the pane is chosen or always written.
    void WritePaneSettings(XMLFileWriter& writer, int pane);

    // --- Panes ----------------------------------------------------------------------------------

    void SetVisiblePanes(uint64_t mask, bool notify);
    void ShowPanes(uint64_t mask, bool notify);
    void HidePanes(uint64_t mask, bool notify);
    void ExpandPanes(uint64_t mask);
    void CollapsePanes(uint64_t mask);

  protected:
    // Game mode stored in the tab and the contest (the kinds set their own at construction).
    void StoreGameMode(int mode);
    // The milliseconds of the system clock; 0 without system hooks.
    static uint64_t Now();
    // Saves the record's flag word (and whether it was editable) and the colour that answers
    // the user, then gives the tab and the record flag word 2 (the next moves hidden);
    // RestoreFlags puts the saved word back into both.
    void SaveFlags();
    void RestoreFlags() { SetContestFlags(m_savedFlags); }
    // Replay continuing or stopping after a step.
    void ContinueOrStopReplay(bool continues, uint64_t now);
    // The tick's step for games against engines that answer in the background: asks the
    // player to move, plays its answer through a command, reports a failed engine (the game
    // goes on by hand) and counts a finished game once.
    void TickEngine();
    // At the end of a game by passes: asks an engine of the game which stones are dead and,
    // once it answers for node, marks them (DS) and counts the position again. True when the
    // count can be made (answered, or no engine can answer); false while an engine works.
    bool MarkEngineDeadStones(Node* node);

    UserInterface* m_ui;                  // the global user interface at construction
    GoBoard m_board;                      // the rules board of the contest, 19 lines at first
    int m_tabType;                        // Type, fixed
    uint64_t m_visiblePanes;              // panes the user chose to show
    uint64_t m_collapsedPanes = 0;        // panes shown collapsed
    bool m_resetOnClose;                  // closing leaves the current game first
    String8 m_location;                   // saved location of the shown node
    String8 m_gameColumns, m_playerColumns, m_fileColumns;  // list column layouts
    String8 m_gameSort, m_playerSort, m_fileSort;           // list sort texts
    int m_numGames = -1;                  // listed games when last loaded; -1 until known
    KvColor m_color;                      // tab colour by type
    int m_paneHeights[Pane::kCount] = {}; // height of each pane
    int m_gamesWidth;                     // width of the games list
    int m_bookWidth = 600;
    bool m_portrait;
    bool m_centerNav = true;
    bool m_treeCompress;
    int m_treeSize;
    int m_mouseMode = 0;                  // board mouse mode
    int m_markupMode;                     // last markup mouse mode
    int m_territoryMode;                  // last territory mouse mode
    int m_answerFeedback = 0;             // 0 none, 1 wrong, 2 solved, 3 refused click
    int m_contestFlags = 0;               // flag word given to the contest
    int m_gameMode = kModeReview;
    int m_playMode = kModeReview;         // last of modes 1 and 2, to return to
    int m_forcedGameMode = kModeReview;   // reported instead while m_gameModeForced
    bool m_gameModeForced = false;
    Node* m_scoreNode = nullptr;          // node whose V is edited while scoring
    bool m_hadValue = false;              // m_scoreNode had V before scoring
    int m_oldValue = 0;                   // and that value
    uint64_t m_lastTick = 0;              // clock of the last tick that ran
    bool m_replayRunning = false;         // automatic replay runs
    uint64_t m_replayDue = 0;             // clock when the next replay step is due
    int m_replaySpeed;                    // replay speed index 0..2
    bool m_autoSave = false;              // autosave of the current file
    uint64_t m_lastSaveTime = 0;          // clock of the last autosave; 0 before any
    bool m_saved = false;                 // an autosave ran since the clock started
    int m_lastSaveChange = 0;             // contest change count at the last autosave
    bool m_convertLabels = false;         // numbered labels may need converting
    bool m_navigationMark = false;        // set by MarksNavigation while solving
    bool m_solutionReplay = false;        // the replay shows a problem's solution
    bool m_guessFlags = false;            // the guessing flag word is in force (EnterGuessFlags)
    bool m_savedEditable = true;
    bool m_savedFlagsBit = false;
    int m_savedFlags = 0;
    int m_savedToPlay = 2;                // colour that answers the user while solving
    bool m_showPlayers = true;            // player names shown
    int m_match = 2;                      // match setting of the matching tab
    FileGroup m_fileGroup;                // the tab's files
    GameGroup m_gameGroup;                // the games of those files, with their players
    GameContest m_contest;                // the shown game over m_board and the group's games
    std::unique_ptr<Annotator> m_search;  // the current search criteria; null until set
    int m_searchProp = 0;                 // property of the search
    String8 m_searchText;                 // search text
    String8 m_targetPath;                 // pending find target as a node path text
    int m_targetMove = -1;                // pending find target move number; -1 none
    uint64_t m_replyDue = 0;              // when the program's reply is due; 0 none pending
    Node* m_replyNode = nullptr;          // the node the pending reply answers (compared only)
    int m_changeCount = 0;                // SetModified(true) calls: edits of the shown game
    const Node* m_countedRoot = nullptr;  // root of the last finished game counted (compared only)
    const Node* m_liveEngineGame = nullptr;  // root of the game against an engine seen in
                                             // progress by the tick (compared only)
    const Node* m_deadStonesNode = nullptr;  // node an engine was asked the dead stones of;
                                             // null when none was (compared only)
    std::unique_ptr<GamesTabObserver> m_observer;  // watches the group's games
};
