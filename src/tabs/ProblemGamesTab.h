// ProblemGamesTab: a tab in which the user solves problems and the program answers (types 1,
// 6, 9, 10 and 11). It starts solving, in play mode; it keeps the problems visited (newest
// first) and those left by going back, and empties both whenever the games' trees may have
// changed, so neither list keeps a root of a deleted game.
#pragma once

#include "foundation/List.h"
#include "tabs/GamesTab.h"

class ProblemGamesTab : public GamesTab {
  public:
    ProblemGamesTab(int type, FileStore* store, bool resetOnClose);
    ~ProblemGamesTab() override;

    bool ReleaseFiles() override;
    void ForgetNodes() override;
    bool SavesFiles(bool flag) override { return !flag; }
    void RefreshLists() override;
    uint64_t FixedPanes() override { return 0x20001004607ull; }
    // Panes 12 (navigate) and 16 (find) are never allowed; pane 24 is fixed and shows.
    uint64_t AllowedPanes() override { return 0x3fffffeefffull; }
    void WriteKindSettings() override {}
    // Joins the resource file of the tab's type while the group holds no files.
    void OpenDefaultFiles() override;
    bool UsesResourceFiles() override { return false; }
    int CurrentProblemStatus() override;
    int ProblemStatusOf(Node* node) override;
    bool IsSolving() override { return m_solving; }
    void SetSolving(bool on) override;

    // Visited problems (types 6, 9 and 10 keep none).
    void PushVisited(Node* root);
    bool CanGoBack() const { return m_visited.Length() >= 2; }
    Node* GoBack();
    bool CanGoForward() const { return !m_forward.IsEmpty(); }
    Node* GoForward();
    const List& Visited() const { return m_visited; }
    // Over the listed games: those marked solved or missed (answered), and those missed.
    void CountResults(int& answered, int& missed);
    // The same over the listed games whose DI equals rank, with their number.
    void CountResultsOfRank(const String8& rank, int& total, int& answered, int& missed);
    const List& Forward() const { return m_forward; }

  private:
    bool KeepsVisited() const;
    void EmptyLists();

    bool m_solving = true;  // problem-solving state
    List m_visited;         // problem roots, newest first; the first is being solved
    List m_forward;         // problem roots left by going back, newest first
};
