// GameBookMaker: the chapters of games made in runs on several threads, block by block as the
// games are read, and moved into the book in its order.
#include "book/GameBookMaker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "book/BookElement.h"
#include "book/FigureMarks.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowPara.h"
#include "book/GameBook.h"
#include "foundation/List.h"
#include "foundation/ThreadWork.h"
#include "tree/Node.h"
#include "tree/PropertyList.h"

// A game's chapter made apart, in the book of its run, with what the book it moves into needs.
struct GameBookMaker::MadeChapter {
    std::unique_ptr<Flow> chapter;  // detached from its run's book; null once moved
    int firstBase = 0;              // it named the bases "d" and [firstBase, endBase) of its run
    int endBase = 0;
    FlowGoData* goData = nullptr;  // the reading state of its run's book just after it
    FlowDiagram* diagram = nullptr;
    std::vector<FlowDiagram*> diagrams;
    bool again = false;  // it looks beyond itself: made again in the book, at its place
};

namespace {

// Games are made into chapters in runs of at least this many, so a run is worth a thread's
// while, and in up to this many runs per thread, so the threads finish close together.
constexpr size_t kMinGamesPerRun = 48;
constexpr size_t kRunsPerThread = 4;

// Whether a paragraph of chapter holds a link, an inline diagram or an inline picture: those
// are looked up in the whole book as it stands when the paragraph is made, so the chapter made
// apart from the chapters before it could differ.
bool LooksBeyondItsChapter(const Flow& chapter) {
    for (ListOf<Flow>::Iterator it(chapter.Children()); it; ++it) {
        const auto* para = dynamic_cast<const FlowPara*>(*it);
        if (para == nullptr) continue;
        const TextRunList& runs = para->paragraph.RunList();
        for (int i = 0; i < runs.Size(); ++i) {
            const TextRunKind kind = runs[i].Kind();
            if (kind == TextRunKind::Link || kind == TextRunKind::Diagram ||
                kind == TextRunKind::Image)
                return true;
        }
    }
    return false;
}

// The display paragraphs of chapter go once LooksBeyondItsChapter has read their runs: making
// the blocks builds them again in the book, and until then a large collection's book would
// hold them for every chapter.
void DropParagraphRuns(Flow& chapter) {
    for (ListOf<Flow>::Iterator it(chapter.Children()); it; ++it) {
        if (auto* para = dynamic_cast<FlowPara*>(*it)) para->DropRuns();
        for (ListOf<Flow>::Iterator c((*it)->Children()); c; ++c)
            if (auto* para = dynamic_cast<FlowPara*>(*c)) para->DropRuns();
    }
}

// The number n of an id "d" followed by n in decimal, as diagram bases are named; -1 for any
// other id.
int BaseIdNumber(const String8& id) {
    if (id.Length() < 2 || id.Length() > 11 || id[0] != 'd') return -1;
    int64_t n = 0;
    for (int i = 1; i < id.Length(); ++i) {
        if (id[i] < '0' || id[i] > '9' || (i == 1 && id[i] == '0' && id.Length() > 2)) return -1;
        n = n * 10 + (id[i] - '0');
    }
    return n <= INT32_MAX ? int(n) : -1;
}

// games[from, to) as a List of root Node*.
List GameList(std::span<Node* const> games, size_t from, size_t to) {
    List list;
    list.AssignPointers(reinterpret_cast<void* const*>(games.data() + from), int(to - from));
    return list;
}

// Moves chapter, made apart, to the end of book as its number-th chapter, as if it had been
// made there: the bases it named "d" and [firstBase, endBase) continue the book's numbering,
// and the game data naming them follow. The ids change before the chapter joins the book, so
// the book's index of ids finds the new ones.
FlowChapter* MoveChapter(FlowBook* book, std::unique_ptr<Flow> chapter, int number, int firstBase,
                         int endBase) {
    const int offset = book->diagramIdCounter - firstBase;
    chapter->element.id = "ch";
    chapter->element.id.Edit().AppendInt(number);
    for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
        auto* data = dynamic_cast<FlowGoData*>(*it);
        const int n = data != nullptr ? BaseIdNumber(data->element.id) : -1;
        if (n < firstBase || n >= endBase) continue;
        data->element.id = "d";
        data->element.id.Edit().AppendInt(n + offset);
    }
    for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
        auto* data = dynamic_cast<FlowGoData*>(*it);
        if (data != nullptr && data->base != nullptr && !data->baseId.IsEmpty())
            data->baseId = data->base->element.id;
    }
    book->diagramIdCounter += endBase - firstBase;
    auto* moved = static_cast<FlowChapter*>(chapter.release());
    book->AddChild(moved);
    return moved;
}

}  // namespace

GameBookMaker::GameBookMaker(int language, int threads, bool ownsGames, size_t gamesPerBlock)
    : m_language(language),
      m_threads(threads > 0 ? threads : int(ProcessorCount())),
      m_ownsGames(ownsGames),
      m_gamesPerBlock(std::max<size_t>(1, gamesPerBlock)) {}

GameBookMaker::~GameBookMaker() {
    if (m_ownsGames)
        for (Node* root : m_roots) Node::DeleteTree(root);
}

size_t GameBookMaker::RunsFor(size_t games) const {
    if (m_threads == 1) return 1;
    return std::min(size_t(m_threads) * kRunsPerThread, games / kMinGamesPerRun);
}

void GameBookMaker::Take(Node* root) {
    if (root == nullptr) return;
    m_roots.push_back(root);
    if (m_ownsGames && m_roots.size() - m_made.size() >= m_gamesPerBlock) MakeBlock();
}

void GameBookMaker::MakeChapters(std::span<Node* const> games,
                                 std::vector<MadeChapter>& made) const {
    const size_t first = made.size();
    made.resize(first + games.size());
    const size_t runs = std::max<size_t>(1, RunsFor(games.size()));
    std::vector<size_t> bounds;
    for (size_t r = 0; r <= runs; ++r) bounds.push_back(games.size() * r / runs);
    // Makes run r in a book of its own and takes its chapters out; the games are only read.
    auto makeRun = [&](size_t r) {
        FlowBook run;
        run.element.languages = LanguageSet(LanguageSet::Bit(m_language));
        for (size_t i = bounds[r]; i < bounds[r + 1]; ++i) {
            MadeChapter& c = made[first + i];
            c.firstBase = run.diagramIdCounter;
            AddGameChapter(&run, games[i], int(i + 1), m_language);
            c.endBase = run.diagramIdCounter;
            c.goData = run.currentGoData;
            c.diagram = run.currentDiagram;
            for (ListOf<FlowDiagram>::Iterator it(run.diagrams); it; ++it)
                c.diagrams.push_back(*it);
        }
        for (size_t i = bounds[r]; i < bounds[r + 1]; ++i) {
            MadeChapter& c = made[first + i];
            c.chapter.reset(run.children.PopFront());
            c.chapter->parent = nullptr;
            c.again = LooksBeyondItsChapter(*c.chapter);
            if (!c.again) DropParagraphRuns(*c.chapter);
        }
    };
    if (runs == 1) {
        FigureMarks marks(GameList(games, 0, games.size()));
        makeRun(0);
        return;
    }
    // The workers make each run once it is marked. This thread marks one run after the other,
    // and takes away the marks of the runs made so far between marks: marking the later runs
    // reuses that memory. Memory that runs out on a worker (or here) ends the work of every
    // thread at its next run; once all have ended, it is thrown here, where the reading of
    // the games can say so.
    std::vector<std::unique_ptr<FigureMarks>> marks(runs);
    std::atomic<size_t> marked{0};
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::unique_ptr<std::atomic<bool>[]> ready(new std::atomic<bool>[runs]);
    for (size_t r = 0; r < runs; ++r) ready[r].store(false);
    std::vector<std::exception_ptr> failures(std::min(size_t(m_threads), runs) + 1);
    auto work = [&](size_t t) {
        for (size_t r = next.fetch_add(1); r < runs; r = next.fetch_add(1)) {
            for (size_t m = marked.load(); m <= r; m = marked.load()) marked.wait(m);
            try {
                if (!failed.load()) makeRun(r);
            } catch (...) {
                failures[t] = std::current_exception();
                failed.store(true);
            }
            ready[r].store(true);
            ready[r].notify_all();
        }
    };
    size_t unmarked = 0;
    auto unmarkMade = [&](bool wait) {
        for (; unmarked < runs; ++unmarked) {
            if (!ready[unmarked].load()) {
                if (!wait) return;
                ready[unmarked].wait(false);
            }
            marks[unmarked].reset();
        }
    };
    std::vector<std::thread> workers;
    try {
        for (size_t t = 0; t < failures.size() - 1; ++t)
            workers.emplace_back(work, t);
        for (size_t r = 0; r < runs && !failed.load(); ++r) {
            marks[r] = std::make_unique<FigureMarks>(GameList(games, bounds[r], bounds[r + 1]));
            marked.store(r + 1);
            marked.notify_all();
            unmarkMade(false);
        }
    } catch (...) {
        failures.back() = std::current_exception();
        failed.store(true);
    }
    // After a failure the runs not marked are let go unmade; each ends ready all the same.
    marked.store(runs);
    marked.notify_all();
    if (workers.empty()) {
        for (size_t r = 0; r < runs; ++r) ready[r].store(true);
    }
    unmarkMade(true);
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures)
        if (failure) std::rethrow_exception(failure);
}

void GameBookMaker::MakeBlock() {
    const size_t from = m_made.size();
    if (from == m_roots.size()) return;
    MakeChapters(std::span<Node* const>(m_roots).subspan(from), m_made);
    // The chapters are made: the games need only their roots' game information now (the name
    // orders the book and names it), not their other properties, and the node slots go to the
    // games read next.
    for (size_t i = from; i < m_roots.size(); ++i) {
        if (m_made[i].again) continue;
        Node::DeleteChildren(m_roots[i]);
        if (Node::HasProps(m_roots[i])) Node::PropList(m_roots[i]).DeleteAll();
    }
}

void GameBookMaker::TakeChapters(FlowBook* book, const std::vector<Node*>& games,
                                 const std::vector<MadeChapter*>& made) const {
    for (size_t k = 0; k < games.size(); ++k) {
        MadeChapter& c = *made[k];
        const int number = int(k + 1);
        if (c.again) {
            c.chapter.reset();
            FigureMarks marks(GameList(games, k, k + 1));
            AddGameChapter(book, games[k], number, m_language);
            continue;
        }
        if (number == 1) NameBookAfterGame(book, games[k]);
        FlowChapter* moved =
            MoveChapter(book, std::move(c.chapter), number, c.firstBase, c.endBase);
        if (k + 1 < games.size()) continue;
        // The book's reading state is the last chapter's (a chapter made again sets its own).
        book->currentChapter = moved;
        book->currentGoData = c.goData;
        book->currentDiagram = c.diagram;
        book->diagrams.Clear();
        for (FlowDiagram* diagram : c.diagrams) book->diagrams.Append(diagram);
    }
}

FlowBook* GameBookMaker::MakeBook(const std::vector<Node*>& order) {
    auto owned = std::make_unique<FlowBook>();
    FlowBook* book = owned.get();
    book->element.languages = LanguageSet(LanguageSet::Bit(m_language));
    if (m_made.empty() && RunsFor(order.size()) <= 1) {
        // Few games, or one thread: each made in the book, one after the other.
        FigureMarks marks(GameList(order, 0, order.size()));
        for (size_t k = 0; k < order.size(); ++k)
            AddGameChapter(book, order[k], int(k + 1), m_language);
    } else {
        std::vector<MadeChapter*> made;
        std::vector<MadeChapter> inOrder;
        if (m_made.empty()) {
            // Nothing made yet: the runs follow the book's order.
            MakeChapters(order, inOrder);
            for (MadeChapter& c : inOrder) made.push_back(&c);
        } else {
            MakeBlock();
            // Each root's place among the games taken, found by its address.
            using Place = std::pair<const Node*, size_t>;
            std::vector<Place> index(m_roots.size());
            for (size_t i = 0; i < m_roots.size(); ++i) index[i] = {m_roots[i], i};
            std::sort(index.begin(), index.end());
            for (Node* root : order) {
                const auto at = std::lower_bound(index.begin(), index.end(), Place{root, 0});
                made.push_back(&m_made[at->second]);
            }
        }
        TakeChapters(book, order, made);
        m_made.clear();
        m_made.shrink_to_fit();
    }
    // Without a name the book takes its first chapter's id, as reading the book would give it.
    if (book->element.id.IsEmpty() && !book->Chapters().empty()) {
        book->element.id = book->Chapters().front()->element.id;
        book->idMadeUp = true;
    }
    book->Finish();
    return owned.release();
}

FlowBook* MakeFlowBookFromGames(const List& games, int language, int threads) {
    GameBookMaker maker(language, threads, false);
    for (ListIterator it(games); it; ++it) maker.Take(ListOf<Node>::FromValue(*it));
    return maker.MakeBook(maker.Roots());
}
