// The ordered list of games that a game group, a games tab or a game record works on.
//
// Each entry is one game, held by the node last visited in it (any node of its tree). A filter
// splits the entries into a leading block of games that pass it (indices 0 .. PassCount()-1,
// the games shown) and a tail of games that do not, in any order. After every filter pass the
// block holds exactly the games the filter accepts: the array keeps a copy of the filter it
// applied, so that an unchanged filter re-tests only the block, and drops that copy whenever a
// game joins the tail untested by it (a list added, a game added under another filter, a copy
// the filter could not make). An optional match array keeps
// one search hit per game: once it exists it has an entry for every slot of the item buffer, and
// entry i always belongs to game i (removals and sorting move each entry with its game). Sort
// keys order the passing block (GamesArraySort.cpp). Observers are told of every change
// (GamesArrayObserver.h): each operation builds its sequence of notices and gives the whole
// sequence to one observer before the next, in registration order. A removal has two such
// sequences: TreeChanged while the games are still there, the rest after they are gone.
//
// An owning array deletes every game tree it drops; a non-owning one only refers to trees
// owned elsewhere. The item buffer grows by fixed rules (AddGame: to max(count + 1000,
// 2 x count) when full; AddGames: to max(2 x capacity, count + n + 1000) when count + n reaches
// the capacity) and never shrinks.
//
// Observers must not join or leave the array from inside a notice.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "board/PointSet.h"
#include "board/ViewFlags.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class GameFilter;
class GamesArrayObserver;
class Node;

// One search hit in a game.
struct MatchInGame {
    static constexpr uint32_t kColourBit = 1u << 22;

    // Bits 0..10: the signed match value, sort key 168.
    int Value() const { return int32_t(word0 << 21) >> 21; }
    // Bits 11..20: the point whose pattern letter sort key 169 reads.
    int Point() const { return int((word0 >> 11) & 0x3ff); }
    // The colour of the player whose name sort key 170 reads: 1 + (colour bit of word 0 XOR
    // colour bit of word 1); 1 is black, 2 white.
    int PlayerColour() const { return 1 + int(((word0 ^ word1) & kColourBit) != 0); }
    // The two words from their fields (value cut to 11 bits, point to 10).
    static MatchInGame Make(int value, int point, bool colour0, bool colour1);

    friend bool operator==(const MatchInGame&, const MatchInGame&) = default;

    uint32_t word0 = 0;                          // value, point, colour bit 22
    uint32_t word1 = LocalCoord::kIdentityBits;  // a LocalCoord; colour bit 22
};
static_assert(sizeof(MatchInGame) == 8, "a match entry is two words");

class GamesArray {
  public:
    static constexpr int kInitialCapacity = 1000;
    static constexpr int kLetterSlots = 380;  // pattern letters for points 0..379
    static constexpr int kGapCount = 15;
    // The gaps of the Shell sort, increasing.
    static const int32_t kSortGaps[kGapCount];

    // An empty array with capacity 1000, no filter and no match entries; ownsGames: the
    // array deletes every tree it drops.
    explicit GamesArray(bool ownsGames);
    // Detaches every observer without telling it, then deletes the owned trees and the
    // applied filter copy.
    virtual ~GamesArray();
    GamesArray(const GamesArray&) = delete;
    GamesArray& operator=(const GamesArray&) = delete;

    // ---- Queries ----

    bool OwnsGames() const { return m_ownsGames; }
    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    int PassCount() const { return m_passCount; }
    bool NeedsSort() const { return m_needsSort; }
    // The entry of game index (the node last visited in it); index below Count().
    Node* Item(int index) const { return m_items[index]; }
    // The root of game index's tree.
    Node* RootAt(int index) const;
    bool HasMatches() const { return m_matches != nullptr; }
    // The match entry of game index; the default entry when there are none.
    MatchInGame MatchAt(int index) const;
    const List& SortKeys() const { return m_sortKeys; }
    GameFilter* Filter() const { return m_filter; }
    bool SuspendNotices() const { return m_suspendNotices; }
    int ObserverCount() const { return m_observers.Length(); }
    // A mark kept for the array's owner; the array never reads it.
    bool OwnerMark() const { return m_ownerMark; }
    void SetOwnerMark(bool mark) { m_ownerMark = mark; }

    // The index of node's game, or -1: among all games with allGames, else the passing block.
    // A hint inside that range whose entry is node or a node of the same tree is the answer;
    // otherwise the first entry that is node itself, else the first entry of node's tree.
    int IndexOf(Node* node, bool allGames, int hint) const;
    // The first game whose root's GN is exactly name; -1 when none.
    int IndexOfGameName(const String8& name) const;
    // Empties roots and appends the root of every game, in array order.
    void RootList(List& roots) const;
    // Whether some observer calls game index busy (the first that does answers).
    bool IsGameBusy(int index) const;
    // Whether any observer reports game index selected.
    bool IsGameSelected(int index) const;
    // How many games some observer calls busy.
    int BusyGameCount() const;
    // True without a filter, else whether the filter accepts the root.
    bool PassesFilter(Node* root) const;
    // Empties ids and appends, once each, the tag id of every "name:" in the T texts of all
    // games: a name is the run since the last separator (TAB, VT, FF, blank, '+', ',', ';')
    // up to the ':'. Names left without an id (all tag slots taken) are skipped.
    void CollectTagIds(List& ids) const;

    // ---- Match description (read by the game record's view and by sort key 169) ----

    LocalCoord MatchArea() const { return m_matchArea; }
    void SetMatchArea(LocalCoord area) { m_matchArea = area; }
    const PointSet& MatchPoints() const { return m_matchPoints; }
    void SetMatchPoints(const PointSet& points) { m_matchPoints = points; }
    // The pattern letter of point (0 for none); points outside 0..379 read the first slot.
    char PatternLetter(int point) const;
    // Clears the letters and gives the listed points 'A', 'B', ... in list order ('Z' for
    // every point after the 26th); 0 in the list puts '*' in the first slot and takes no
    // letter. Points outside 0..379 are ignored.
    void SetPatternLetters(const List& points);
    void ClearPatternLetters();

    // ---- Adding games ----

    // Appends the game held by node and takes it over (node becomes null). A game the filter
    // in force accepts joins the passing block; then observers get CountChanged(passCount) and
    // GamesChanged(count-1, count-1). A null node adds nothing.
    void AddGame(Node*& node);
    // The same with a match entry (creating the match entries when there are none); drops the
    // applied filter copy, so that the next ApplyFilter re-tests every game. No notices while
    // notices are suspended.
    void AddGameWithMatch(Node*& node, MatchInGame match);
    // Appends every root of the list in list order (the array takes them over; null entries
    // are skipped) and drops the applied filter copy. Unless notices are suspended:
    // ApplyFilter, then CountChanged(passCount) and GamesChanged(old count, passCount-1).
    void AddGames(const List& roots);
    // Replaces the content by the other's entries, match entries and passing block. Refused
    // (assertion report, nothing changed) in an array that owns its games: two arrays would
    // own one tree. Unless notices are suspended, re-applies the filter and tells observers
    // as AddGames does.
    void Assign(const GamesArray& other);
    // Stores node (a node of game index's tree) as the game's entry; nobody is told.
    void SetItem(int index, Node* node);

    // ---- Removing games ----

    // Removes game index (deleting its tree when the array owns its games): observers get
    // TreeChanged(root, index) first, then CountChanged, GamesChanged(index, passCount-1) and
    // ChangesDone. An index outside 0..count-1 is ignored.
    void RemoveGame(int index);
    // Removes every listed game once (repeated and out-of-range indices are ignored), deleting
    // the trees with deleteTrees or when the array owns its games; later games close up in
    // order, each with its match entry. With keepPassCount the passing block loses only its
    // removed games and observers get ChangesDone; otherwise ApplyFilter, then CountChanged,
    // GamesChanged(first removed index, passCount-1) and ChangesDone. An empty list reports
    // the range from the largest int32 onward.
    void RemoveGames(const List& indices, bool keepPassCount, bool deleteTrees);
    // Deletes the owned trees; no games, no match entries, match description reset;
    // observers get CountChanged(0). The capacity stays.
    void Clear();
    // Resets to its game's root every entry that is node or lies below it (before that subtree
    // is deleted); observers then get TreeChanged(node, -1) and ChangesDone.
    void ReplaceNodesOfTree(Node* node);

    // ---- Filter ----

    // Stores the filter (not owned); it takes effect at the next ApplyFilter, and AddGame
    // tests new games with it at once.
    void SetFilter(GameFilter* filter) { m_filter = filter; }
    // Re-partitions the games. With a filter equal to the one applied last, only the passing
    // block is re-tested and nothing is sorted; otherwise every game is tested and the block
    // sorted when sort keys exist. Observers get CountChanged(passCount), any sort notice and
    // GamesChanged(first moved index, passCount-1). Without a filter every game passes.
    void ApplyFilter();
    // When game index (in the tail) passes the filter, moves it to index passCount and grows
    // the block; whether it had to be swapped there.
    bool MoveIntoPassing(int index);
    // While set, AddGameWithMatch, AddGames and Assign tell no observers, and AddGames and
    // Assign do not re-apply the filter.
    void SetSuspendNotices(bool suspend) { m_suspendNotices = suspend; }

    // ---- Sorting (GamesArraySort.cpp) ----

    // Keeps a copy of keys (signed property numbers, negative = descending) and marks the
    // block for sorting; an equal list changes nothing.
    void SetSortKeys(const List& keys);
    // Sorts when there are keys and the block is marked for sorting.
    void SortIfNeeded();
    // Shell-sorts the passing block in place by the sort keys (match entries move along);
    // observers get GamesChanged(first moved index, passCount-1). Not stable.
    void Sort();
    // The first gap of a sort of n games: the first table entry above n / 9.
    static int FirstSortGap(int n);
    // The order of a game (its root and match entry) against game index by each key in turn;
    // 0 when all tie.
    int CompareByKeys(Node* root, MatchInGame match, int index, const List& keys) const;
    // The order by one key: -1 when the game sorts before game index, 1 after, 0 equal.
    int CompareGames(Node* root, MatchInGame match, int index, int key, bool ascending) const;
    // The order of two games by each key in turn, as CompareByKeys gives it.
    int CompareEntries(Node* rootA, MatchInGame matchA, Node* rootB, MatchInGame matchB,
                       const List& keys) const;
    // The same for one key number and direction.
    int CompareEntriesByKey(Node* rootA, MatchInGame matchA, Node* rootB, MatchInGame matchB,
                            int key, bool ascending) const;

    // ---- Notices ----

    // Marks the block for sorting; observers get GameInfoChanged(index).
    void GameInfoChanged(int index);
    // Marks the block for sorting; observers get GamesChanged(0, count-1).
    void NotifyAllChanged();
    // Observers get GameSelected(index, node).
    void NotifyGameSelected(int index, Node* node);
    // Forwarded notices of the game group: each observer gets the same notice.
    void NotifyNodeNotice1(Node* node, bool flag);
    void NotifyNodeNotice2(bool flag, Node* node);
    void NotifyNodeNotice3(Node* node, bool flag);
    void NotifyGameDidChange(Node* node);
    void NotifyNodeChanged(Node* node);
    void NotifyCurrentNodeChanged(Node* node);

  private:
    friend class GamesArrayObserver;

    // One notice of an operation's sequence.
    struct Notice {
        enum Kind : uint8_t {
            kGameInfoChanged,
            kGamesChanged,
            kCountChanged,
            kGameSelected,
            kNodeNotice1,
            kNodeNotice2,
            kNodeNotice3,
            kTreeChanged,
            kChangesDone,
            kGameDidChange,
            kNodeChanged,
            kCurrentNodeChanged,
        };
        Kind kind;       // which observer operation
        int a = 0;       // first int argument (index, first, passCount) or the bool
        int b = 0;       // second int argument (last)
        Node* node = nullptr;  // node argument
    };
    // The notices of one operation, given whole to each observer in turn.
    struct NoticeBatch {
        static constexpr int kMax = 8;
        void Add(Notice::Kind kind, int a = 0, int b = 0, Node* node = nullptr);
        Notice notices[kMax];
        int count = 0;
    };

    // Gives the whole batch to each observer in registration order.
    void Deliver(const NoticeBatch& batch) const;
    // Delivers a batch of one notice.
    void DeliverOne(Notice::Kind kind, int a = 0, int b = 0, Node* node = nullptr) const;
    // Observer list upkeep (GamesArrayObserver); joining twice changes nothing.
    void AddObserver(GamesArrayObserver* observer);
    void RemoveObserver(GamesArrayObserver* observer);

    // Grows the item buffer (and the match entries) to newCapacity.
    void Reallocate(int newCapacity);
    // Creates the match entries (all default) for every slot.
    void CreateMatches();
    // Appends node as entry count (its match entry default or match); tests it against the
    // filter and moves it into the block when it passes. Whether the block grew.
    bool AppendOne(Node*& node, const MatchInGame* match);
    // The end of AddGames and Assign: marks the block for sorting and drops the applied copy;
    // unless notices are suspended, re-applies the filter and reports the games from
    // firstChanged on.
    void FinishBulkChange(int firstChanged);
    // Exchanges entries i and j with their match entries.
    void SwapEntries(int i, int j);
    // ApplyFilter with its notices added to batch.
    void ApplyFilterInto(NoticeBatch& batch);
    // Sort with its notice added to batch.
    void SortInto(NoticeBatch& batch);
    // For a key that compares one text of the game information (a string member, the score's
    // result, or the game name): the rank of each passing game's text among the distinct texts, in
    // the key's order (equal texts share a rank). False for any other key.
    bool EntryRanks(int key, bool ascending, std::vector<uint32_t>& ranks) const;
    // For a key of the match entries' values or pattern letters, with match entries: each
    // passing game's value as a number in the key's order. False for any other key.
    bool MatchRanks(int key, bool ascending, std::vector<uint32_t>& ranks) const;
    // Drops the applied filter copy.
    void DropAppliedCopy();
    // Deletes the tree holding node.
    static void DeleteGameTree(Node* node);
    // Removes the entries marked in removed (count flags), closing up the rest in order with
    // their match entries; passCount loses the removed entries below it. Returns how many.
    int CloseUp(const bool* removed);
    // The index in kSortGaps of the first gap of a sort of n games.
    static int FirstGapIndex(int n);
    // Resets the match description: area, points, letters.
    void ResetMatchDescription();

    bool m_ownsGames;                        // dropped trees are deleted
    bool m_ownerMark = false;                // kept for the owner; never read here
    bool m_needsSort = true;                 // the block's order may be stale
    int32_t m_capacity = kInitialCapacity;   // slots of m_items (and of m_matches)
    int32_t m_count = 0;                     // games held, at most m_capacity
    std::unique_ptr<Node*[]> m_items;        // entries 0 .. m_count-1; the rest undefined
    std::unique_ptr<MatchInGame[]> m_matches;  // null, or m_capacity entries, i beside game i
    ListOf<GamesArrayObserver> m_observers;  // in registration order, each once
    List m_sortKeys;                         // signed property numbers, compared in order
    int32_t m_passCount = 0;                 // games 0 .. m_passCount-1 pass the filter
    LocalCoord m_matchArea;                  // frame of the pattern the matches refer to
    PointSet m_matchPoints;                  // points of that pattern
    char m_letters[kLetterSlots] = {};       // pattern letter per point; 0 none, slot 0 '*'
    GameFilter* m_filter = nullptr;          // the filter in force; not owned
    GameFilter* m_appliedCopy = nullptr;     // owned clone of the filter applied last; or null
    bool m_suspendNotices = false;           // bulk load in progress (see SetSuspendNotices)
};
