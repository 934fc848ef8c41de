// GameContest: the game record of a games tab, with what playing a game needs: a Player per
// colour, the game clock, the game mode the tab sets, the games being played, the scoring
// record that came with the last pass, and scoring with the result written into the game when
// the game ends.
//
// The contest owns its players: a player leaves through Detach and is then deleted. A player
// moves by calling PlayUserMove (or AddMove with a scoring record for a pass) from its
// GenerateMove; the contest asks it with AskPlayerToMove while the clock runs.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/GameRecord.h"

class GoBoard;
class GamesArray;
class Node;
class Player;
class Territory;

class GameContest : public GameRecord {
  public:
    // Game modes the tab sets.
    static constexpr int kModeNone = 0;  // not busy
    static constexpr int kModePlay = 1;  // user moves for a played colour are refused while timed

    // The record on board and games; no players, no kept record, game mode 2.
    GameContest(GoBoard* board, GamesArray* games);
    // Detaches and deletes each player in index order, then drops the kept record.
    ~GameContest() override;

    // ---- Players ----

    // Installs player (owned; null removes) for index 0..2: the old one is detached (told its
    // successor) and deleted; a new one gets the display mode and Changed is called. Installing
    // the player already there changes nothing.
    void SetPlayer(int index, Player* player);
    // Detaches and deletes the player at index, or all three in index order.
    void RemovePlayer(int index);
    void RemoveAllPlayers();
    // The kind of the player at index; 0 without one.
    int PlayerKind(int index) const;
    Player* PlayerAt(int index) const;
    // Exchanges the players of Black and White.
    void SwapPlayers();
    int GameMode() const { return m_gameMode; }
    void SetGameMode(int mode) { m_gameMode = mode; }
    int DisplayMode() const { return m_displayMode; }
    // Players installed later get the new mode; installed ones keep theirs.
    void SetDisplayMode(int mode) { m_displayMode = mode; }
    // The clock is not stopped or the game mode is not 0.
    bool IsBusy() const;
    // The clock runs and the colour to play has a player.
    bool IsComputerToMove() const;
    // The scoring record kept from the last pass that brought one; null when none.
    const Territory* KeptTerritory() const { return m_kept.get(); }

    // ---- Games being played ----

    // Puts node's root on the list (once) and sets its property 246 to colour (0 removes it);
    // whether node itself was not on the list before.
    bool AddPlayingGame(Node* node, int colour);
    // Takes node's root off the list and removes its property 246; when it was there the
    // players are dropped. Whether it was there.
    bool RemovePlayingGame(Node* node);
    const std::vector<Node*>& PlayingGames() const { return m_playing; }

    // ---- Loading ----

    // Drops the players when asked, then loads as GameRecord::LoadGames.
    void LoadGames(const List& roots, bool dropPlayers, bool keepGames);
    using GameRecord::LoadGames;

    // ---- Moves and the clock ----

    // Adds the move and goes to it; keeps or drops the scoring record that came with it. When
    // the move ends the game while the clock runs, the clock stops and (not for a resignation)
    // a new empty node below becomes current and the position is scored there: with a kept
    // record its dead stones, V and RE are written. The node reached, or null.
    Node* AddMove(CodedMove move, bool throughMoveless, Territory* territory,
                  bool* changed) override;
    // Starts or stops the clock; when it starts, the node where play was left is forgotten
    // (only the way back from a later navigation restarts play) and the player to move is
    // asked, and when a
    // running clock stops, the players are told (Player::ClockStopped). The same holds for
    // every other way the clock stops charging the colour to play and takes up again: a
    // message box holding it (HoldClock), navigation away from the node in play suspending it
    // and back there (for the computer's turn) running it again, a move restarting it; so a
    // player thinking on its move has its time counted only while it is asked to play.
    void SetClockRunning(bool run);
    void StopClock() { SetClockRunning(false); }
    // Stops the clock as the user's Stop does: when it ran, the time the colour to play has
    // left is written at the current node (BL or WL) unless the node gives that already, so
    // that going back to the node or resuming play gives that colour what is left. Whether the
    // node changed.
    bool StopClockKeepingTime();
    // Holds the clock while a message box waits for the user (KvTimeRecord::Hold), telling
    // the players it stopped; letting it go asks the player to move again when the clock runs.
    // Nothing when the clock is held already, or not held, as asked.
    void HoldClock(bool held);
    // While the clock runs: stops it at the end of the game, else charges the elapsed time.
    void UpdateClock();
    // Asks the player of the colour to play for a move (clock running, game not over) and
    // names it in PB or PW when the game names nobody; whether a player was asked.
    bool AskPlayerToMove();
    // Writes the recounted score as V on the current node and, unless the game has a result
    // and overwrite is off, as RE on the game-information node. Whether V or RE changed: the
    // caller marks the document edited then, as the result is the user's to keep.
    bool StoreScoreResult(bool overwrite);
    // Notes that the resignation at node wrote its game's result (RE), so that taking the
    // resignation back takes the result back too.
    void NoteResultOfResignation(Node* node) { m_resultResignation = node; }
    // Before node is deleted: when it is the resignation noted as having written its game's
    // result and the game still has that result, the result is deleted. Whether it was.
    bool TakeBackResultOfResignation(Node* node);
    // Whether the user may play colour at point: a colour without a player (and not the
    // game's own 246 colour), or any colour with the clock stopped, must be legal (unless
    // skipLegality); in play mode a played colour is refused.
    bool IsMoveAllowed(int point, int colour, bool skipLegality);
    // Plays colour at point for the user (or a player): refused (false) when not allowed and
    // mustBeAllowed, and always for a point outside a rectangular board's own columns and rows
    // (shown on the square that holds it); otherwise added through AddMove and gone to.
    // Whether a node resulted.
    bool PlayUserMove(int point, int colour, bool skipLegality, bool throughMoveless,
                      bool mustBeAllowed);

    // ---- Engines (none in this program) ----

    // No move: both flags false and point 381; 0.
    int EngineMoveRequest(bool& moved, int& point) const;
    // 4: no engine.
    int EngineStatus() const { return 4; }

    bool RunAnnotator(Annotator& annotator, ViewData* view) override;

  protected:
    // Tells the games array's observers the current node changed (interactive records only).
    void Changed() override;
    // A player of colour keeps the time it used before the user left: its time left is
    // written at node (as Stop does), so that coming back there gives it what is left. The
    // players are told the clock stopped.
    void ClockSuspendedByNavigation(Node* node, int colour, int32_t timeLeft) override;
    // The computer to play where play was left: the clock runs again and the player is asked
    // (an answer it gave meanwhile is played by the tab's tick). The user's own turn waits for
    // the user's move, which restarts the clock.
    void BackWhereClockWasSuspended() override;

  private:
    // Detaches and deletes the player at index (successor null).
    void DropPlayer(int index);
    // Player::ClockStopped for each player of a colour.
    void TellPlayersClockStopped();
    // The node with the game information at or above node.
    static Node* InfoNode(Node* node);

    std::unique_ptr<Player> m_players[3];  // by colour: 0 none, 1 Black, 2 White; owned
    int32_t m_displayMode = 0;              // copied into every player installed
    std::unique_ptr<Territory> m_kept;      // scoring record of the last pass that had one
    std::vector<Node*> m_playing;           // roots of the games being played
    // The resignation node whose resignation wrote its game's RE; compared, never followed (it
    // may have been freed since), and checked to be a resignation matching RE before use.
    Node* m_resultResignation = nullptr;
    int32_t m_gameMode = 2;                 // set by the tab; 1 play mode, 0 idle
};

// Gives root a GN unique in games when it has none: its date (DT, else today) made safe for
// file names, followed by the first of a, b, ..., z, aa, ... that no game's GN (letter case
// folded) and no game's file name ("name" + '.') uses; the bare date after 99998 taken names.
void AssignUniqueGameName(GamesArray* games, Node* root);
// The same for each of roots in turn, each name also unique among the names given before it
// and the GNs the roots hold already (the array and the roots are walked once, however many
// dates they have: time linear in the games).
void AssignUniqueGameNames(GamesArray* games, const std::vector<Node*>& roots);
// The letters of n >= 1 in bijective base 26: 1 a, 26 z, 27 aa, 702 zz, 703 aaa.
void GameNameSuffix(int n, String8& out);
