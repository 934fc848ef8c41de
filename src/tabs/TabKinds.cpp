// The tab kinds: library, matching and problems.
#include "tabs/FileInfo.h"
#include "tabs/FileStore.h"
#include "tabs/KvGlobalData.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"
#include "tabs/LibraryGamesTab.h"
#include "tabs/MatchingGamesTab.h"
#include "tabs/ProblemGamesTab.h"
#include "tabs/UserInterface.h"
#include "game/ProblemSolution.h"

namespace {

// Joins the resource file of kind to group: found or added in the store and enabled without
// notice. With onlyNew, a file that was open before is left alone.
void JoinResourceFile(UserInterface* ui, int kind, FileGroup& group, bool onlyNew) {
    FileStore* store = FileStore::Get();
    if (ui == nullptr || store == nullptr) return;
    String8 path;
    if (!ui->ResourcePath(kind, path)) return;
    bool found = false;
    const int index = store->FindOrAddFile(path, true, found);
    if (onlyNew && found) return;
    if (FileInfo* file = store->GetFile(index)) file->SetEnabled(true);
    group.AddFile(index, nullptr, false, true);
}

}  // namespace

// --- Library ------------------------------------------------------------------------------------

LibraryGamesTab::LibraryGamesTab(FileStore* store, bool resetOnClose)
    : GamesTab(kLibrary, store, resetOnClose) {
    m_gameGroup.SetDuplicateMode(GameGroup::kDuplicatesDiscarded, nullptr);
}

void LibraryGamesTab::OpenDefaultFiles() {
    JoinResourceFile(m_ui, UserInterface::kResDatabase, m_fileGroup, false);
}

// --- Matching -----------------------------------------------------------------------------------

MatchingGamesTab::MatchingGamesTab(FileStore* store, bool resetOnClose)
    : GamesTab(kMatching, store, resetOnClose) {}

void MatchingGamesTab::WatchLibrary() {
    if (m_libraryObserver != nullptr || m_ui == nullptr || m_ui->GlobalData() == nullptr) return;
    if (GamesTab* library = m_ui->GlobalData()->Tabs().GetTab(kLibrary))
        m_libraryObserver = std::make_unique<LibraryObserver>(&library->Games(), this);
}

// --- Problems -----------------------------------------------------------------------------------

ProblemGamesTab::ProblemGamesTab(int type, FileStore* store, bool resetOnClose)
    : GamesTab(type, store, resetOnClose) {
    StoreGameMode(kModePlay);
    // Solving starts at once: the board never shows the next moves, which are the answers.
    SetContestFlags(2);
    m_contest.SetShowWatermark(false);
}

ProblemGamesTab::~ProblemGamesTab() {
    EmptyLists();
}

void ProblemGamesTab::EmptyLists() {
    m_visited.Clear();
    m_forward.Clear();
}

bool ProblemGamesTab::ReleaseFiles() {
    EmptyLists();
    return GamesTab::ReleaseFiles();
}

void ProblemGamesTab::ForgetNodes() {
    GamesTab::ForgetNodes();
    EmptyLists();
}

void ProblemGamesTab::RefreshLists() {
    EmptyLists();
    GamesTab::RefreshLists();
}

void ProblemGamesTab::OpenDefaultFiles() {
    if (m_fileGroup.Count() != 0) return;
    JoinResourceFile(m_ui, m_tabType, m_fileGroup, true);
}

int ProblemGamesTab::CurrentProblemStatus() {
    return ProblemStatusOf(m_contest.CurrentNode());
}

int ProblemGamesTab::ProblemStatusOf(Node* node) {
    return node != nullptr ? ProblemStatus(node) : 0;
}

void ProblemGamesTab::SetSolving(bool on) {
    if (on == m_solving) return;
    m_solving = on;
    if (on)
        SaveFlags();
    else
        RestoreFlags();
}

bool ProblemGamesTab::KeepsVisited() const {
    return m_tabType != kTutorial && m_tabType != kFolians && m_tabType != kMyProblems;
}

void ProblemGamesTab::PushVisited(Node* root) {
    if (KeepsVisited()) m_visited.Prepend(reinterpret_cast<int64_t>(root));
}

Node* ProblemGamesTab::GoBack() {
    if (m_visited.Length() < 2) return nullptr;
    const int64_t left = m_visited.PopFront();
    if (m_forward.IsEmpty() || m_forward.First() != left) m_forward.Prepend(left);
    return reinterpret_cast<Node*>(m_visited.First());
}

Node* ProblemGamesTab::GoForward() {
    if (m_forward.IsEmpty()) return nullptr;
    const int64_t root = m_forward.PopFront();
    if (KeepsVisited()) m_visited.Prepend(root);
    return reinterpret_cast<Node*>(root);
}

void ProblemGamesTab::CountResults(int& answered, int& missed) {
    answered = missed = 0;
    for (int row = 0; row < Games().PassCount(); ++row) {
        Node* root = Node::Root(Games().Item(row));
        const bool hotSpot = Node::HasProp(root, prop::hotSpot);
        if (hotSpot || Node::HasProp(root, prop::check)) ++answered;
        if (hotSpot) ++missed;
    }
}

void ProblemGamesTab::CountResultsOfRank(const String8& rank, int& total, int& answered,
                                         int& missed) {
    total = answered = missed = 0;
    for (int row = 0; row < Games().PassCount(); ++row) {
        Node* root = Node::Root(Games().Item(row));
        String8 text;
        if (!Node::GetText(root, prop::diffRank, text) || !(text == rank)) continue;
        ++total;
        const bool hotSpot = Node::HasProp(root, prop::hotSpot);
        if (hotSpot || Node::HasProp(root, prop::check)) ++answered;
        if (hotSpot) ++missed;
    }
}
