// KvTimeRecord: the clock of a game being played or replayed. It holds main time and overtime
// per colour in milliseconds, charges elapsed time (SystemHooks::GetMilliseconds is its only
// time source) to the colour to play, and reads and writes the timing properties of the game
// tree: BL/WL (time left), OB/OW (overtime moves left) on any node, OM/OP/TM on the root.
//
// A time left of -1 means that colour plays without a clock: nothing is charged, deducted or
// written for it. Arithmetic never produces -1 or any other negative time left: a time that
// runs out without a new overtime period is held at 0.
//
// Known limit: the clock keeps the address of the node it loaded; whoever deletes that node
// must load another one (GoToNode, LoadFromNode or MoveMade) before the clock runs again.
#pragma once

#include <cassert>
#include <cstdint>

class Node;

// Two values indexed by colour: 1 black, 2 white.
struct ColourPair {
    int32_t black = 0;  // value of colour 1
    int32_t white = 0;  // value of colour 2

    // The value of colour 1 or 2; any other colour is a programmer mistake.
    int32_t& operator[](int colour) {
        assert(colour == 1 || colour == 2);
        return colour == 2 ? white : black;
    }
    int32_t operator[](int colour) const {
        assert(colour == 1 || colour == 2);
        return colour == 2 ? white : black;
    }
    bool operator==(const ColourPair&) const = default;
};

// One side's time control as a new game sets it: main time, moves per overtime period and the
// period's length.
struct TimeSetting {
    int mainMinutes = 0;
    int moves = 0;
    int periodMinutes = 0;
    bool operator==(const TimeSetting&) const = default;
};

class KvTimeRecord {
  public:
    static constexpr int32_t kNoClock = -1;  // time left of a colour that plays without a clock

    // Values of State().
    enum : int { kStopped = 0, kRunning = 1, kSuspended = 2 };

    // A stopped clock with the given time control; time limit 0, colour 1, no node, time left
    // and overtime moves left 0 for both colours, stamp 0. A negative overtime period counts
    // as 0. A game record builds its clock with (0, 0, {0, 0}, false).
    KvTimeRecord(int32_t overtimeMoves, int32_t overtimePeriod, ColourPair deduction,
                 bool loseOnTime);
    // A stopped clock giving each move limitMs (negative counts as 0): every move is one
    // overtime period of one move, so both colours start with limitMs and one move left.
    explicit KvTimeRecord(int32_t limitMs);
    KvTimeRecord(const KvTimeRecord&) = default;
    KvTimeRecord& operator=(const KvTimeRecord&) = default;

    // Copies every field of other.
    void CopyFrom(const KvTimeRecord& other) { *this = other; }
    // Exchanges every field with other.
    void Swap(KvTimeRecord& other);
    // Every number 0, every flag false, colour 1, no node.
    void Reset();
    // Time-control settings a replayed game brings along (LT, OM, OP); a negative overtime
    // period counts as 0.
    void SetLoseOnTime(bool lose) { m_loseOnTime = lose; }
    void SetOvertimeMoves(int32_t moves) { m_overtimeMoves = moves; }
    void SetOvertimePeriod(int32_t ms) { m_overtimePeriod = ms < 0 ? 0 : ms; }
    // Sets the time taken from each colour's time left after each of its moves.
    void SetDeduction(const ColourPair& deduction) { m_deduction = deduction; }

    // ---- Queries ----

    // kRunning, else kSuspended when suspended, else kStopped.
    int State() const;
    // Time left of colour (1 or 2) in milliseconds; kNoClock without a clock.
    int32_t TimeLeft(int colour) const { return m_timeLeft[colour]; }
    // Overtime moves left of colour (1 or 2).
    int32_t OvertimeMovesLeft(int colour) const { return m_overtimeLeft[colour]; }
    int32_t OvertimeMoves() const { return m_overtimeMoves; }
    int32_t OvertimePeriod() const { return m_overtimePeriod; }
    int32_t Deduction(int colour) const { return m_deduction[colour]; }
    bool LoseOnTime() const { return m_loseOnTime; }
    int32_t TimeLimit() const { return m_timeLimit; }
    int ColourToPlay() const { return m_colour; }
    bool IsRunning() const { return m_running; }
    bool IsSuspended() const { return m_suspended; }
    Node* LoadedNode() const { return m_node; }
    uint64_t Stamp() const { return m_stamp; }
    // How long colour (1 or 2) may still take over its next move before its time is out, as
    // last charged: its time left, plus one overtime period while it is in main time (running
    // out there starts a period; running out within overtime does not). kNoClock when colour
    // plays without a clock.
    int64_t TimeForNextMove(int colour) const;

    // ---- Commands ----

    // Starts (run true) or stops the clock. Nothing happens when the clock is not suspended
    // and already in the wanted state. Stopping a running clock charges the elapsed time
    // first. Afterwards the clock is plainly running or stopped, never suspended, and the
    // stamp is now.
    void SetRunning(bool run);
    // Charges the time elapsed since the stamp when running; the stamp becomes now.
    void Update();
    // A running clock stops and is marked suspended; otherwise nothing.
    void Suspend();
    // Holds the clock (held true: a message box waits for the user) or lets it go. Holding
    // charges the time elapsed until now; while held nothing is charged, and letting go starts
    // the time afresh, so the time held is charged to nobody. Run state, colour and time left
    // stay as they are; holding a held clock or letting go of one not held does nothing.
    void Hold(bool held);
    bool IsHeld() const { return m_held; }
    // Sets colour's time left (values below -1 count as 0) in the clock and as BL or WL on
    // node; when colour is to play the stamp becomes now, so the new time starts afresh.
    void SetTimeLeft(Node* node, int colour, int32_t ms);
    // Follows navigation to node with colour to play. A running clock whose loaded node is node
    // or node's parent keeps running (play moves on); any other node suspends a running clock
    // and loads node's time state.
    void GoToNode(Node* node, int colour);
    // Whether GoToNode(node) keeps a running clock running: it runs, and its loaded node is node
    // or node's parent.
    bool KeepsRunningAt(const Node* node) const;
    // Loads node's time state: the loaded node, OM, OP and TM of its root, and the time left
    // and overtime moves left that apply at node. Deduction, lose on time, colour, running,
    // suspended and stamp stay as they are.
    void LoadFromNode(Node* node);
    // Bookkeeping after colour moved to node: a suspended clock restarts without charging the
    // pause; a running clock charges the colour to play, counts an overtime move (writing OB or
    // OW) and applies the deduction (writing BL or WL unless colour has no clock).
    void MoveMade(Node* node, int colour);

  private:
    // Charges now - stamp to the colour to play when running; on running out starts a new
    // overtime period or, with lose on time, suspends the clock. Leaves the stamp alone.
    void Charge(uint64_t now);
    // Subtracts ms from colour's time left, which must have a clock; returns whether the
    // result went below 0 (the time left is then held at 0).
    bool SubtractTime(int colour, int64_t ms);

    // Time control. Invariant: m_overtimePeriod >= 0.
    int32_t m_overtimeMoves;   // OM: moves per overtime period; 0 or less: no overtime
    int32_t m_overtimePeriod;  // OP: milliseconds per overtime period
    ColourPair m_deduction;    // ms taken from a colour's time left after each of its moves
    bool m_loseOnTime;         // running out of time without overtime suspends the clock
    int32_t m_timeLimit;       // TM of the root: the decimal integer its text starts with
    // Run state. Invariant: m_running and m_suspended are never both set.
    int m_colour;      // colour whose time runs: 1 black, 2 white
    bool m_running;    // the clock runs
    bool m_suspended;  // stopped by a time-out, Suspend or navigation; the next move restarts it
    bool m_held;       // a message box is up: nothing is charged (see Hold)
    Node* m_node;      // node whose time state the clock holds; null before the first load
    // Time state. Invariant: a time left is kNoClock or was set from a node or a caller; the
    // clock's own arithmetic only ever yields values >= 0.
    ColourPair m_timeLeft;      // BL and WL in ms; kNoClock: no clock for that colour
    ColourPair m_overtimeLeft;  // OB and OW: moves left in the current overtime period
    uint64_t m_stamp;           // GetMilliseconds at the last charge (or start)
};

// The BL and WL that apply at node: each from the nearest of node and its ancestors that has
// it (the root otherwise); a 0 found at the root means no clock (kNoClock).
ColourPair TimeLeftOfNode(const Node* node);
// The OB and OW that apply at node, each from the nearest node up to the root that has it; 0
// when none has.
ColourPair OvertimeMovesOfNode(const Node* node);
// Sets BL from pair.black and WL from pair.white on node, each unless it is kNoClock.
void WriteTimeLeftToNode(Node* node, const ColourPair& pair);
// Sets the root's TM (the time limit) to seconds.
void WriteTimeLimitToRoot(Node* root, int32_t seconds);
