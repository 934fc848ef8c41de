// GameBookMaker: the book of many games, made on several threads and while the games are read.
//
// A long list of games is made into chapters in runs: the main thread marks the figures of one
// run after the other (marking changes the trees, and the node pools belong to the main
// thread), and the workers make each marked run into a book of its own. Each chapter made
// apart then moves into the book as if it had been made there: it takes its place's number,
// and the bases of its diagrams are numbered on from the chapters before it. A chapter whose
// paragraphs look beyond it (a link, an inline diagram or picture, which are looked up in the
// whole book as it stands) is made again in the book, at its place, so the book is the one
// made on one thread, game after game.
//
// Games read from a file need not all be held: the maker takes them one at a time, makes the
// chapters of each block of games read, and keeps only their roots (their game information,
// which orders the chapters) until the book is made. The trees of one block are held at a
// time, not those of the whole collection.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

class FlowBook;
class List;
class Node;

// The book of games (a List of root Node*), in language (its element's language set, and the
// language of the texts the builder adds). The caller owns the book; the games are left as
// they were. The book's id is the first game's name with every character an element id may
// not hold made "_" (leading ones dropped); without one, the first chapter's id, as reading
// the written book would give it. Long lists are made on up to threads threads at once (0: one
// per processor); the book is the same as made on one.
FlowBook* MakeFlowBookFromGames(const List& games, int language, int threads = 0);

class GameBookMaker {
  public:
    // Games taken are made into chapters in blocks of this many, before the next are read (the
    // reader and the workers share the game information's strings). Each block starts and
    // ends its runs on the workers unevenly, and holds its trees until its chapters are made:
    // at 25,000 games blocks of 1,024 took some 400 ms more than blocks of 2,048 and 2 MB
    // less, blocks of 4,096 4 MB more (some 8 MB of trees).
    static constexpr size_t kGamesPerBlock = 2048;

    // A maker of books in language on up to threads threads (0: one per processor). It owns
    // the games it takes when ownsGames, and then makes each block of gamesPerBlock games as
    // soon as it is taken; games it does not own are all made at MakeBook and left as they
    // were.
    GameBookMaker(int language, int threads, bool ownsGames, size_t gamesPerBlock = kGamesPerBlock);
    // Deletes the games it owns.
    ~GameBookMaker();
    GameBookMaker(const GameBookMaker&) = delete;
    GameBookMaker& operator=(const GameBookMaker&) = delete;

    // The roots of the games taken, in the order taken.
    const std::vector<Node*>& Roots() const { return m_roots; }

    // Takes the game of root. When the maker owns its games and a block is complete, the
    // block's chapters are made and its games keep only their roots (their game information),
    // unless a chapter must be made again in the book.
    void Take(Node* root);
    // The book of every game taken, a chapter for each root of order (the roots taken, each
    // once, in the book's order), as MakeFlowBookFromGames makes it of order; the caller owns
    // it. Called once, after the last game is taken.
    FlowBook* MakeBook(const std::vector<Node*>& order);

  private:
    struct MadeChapter;

    // The number of runs games are made in on the threads; 1 or 0: on this thread alone.
    size_t RunsFor(size_t games) const;
    // The chapters of games, in order, appended to made; the games are left as they were.
    void MakeChapters(std::span<Node* const> games, std::vector<MadeChapter>& made) const;
    // Makes the chapters of the games taken since the last block; those whose chapters need
    // not be made again keep only their roots.
    void MakeBlock();
    // Moves each made chapter into book in the order given (made[k] is the chapter of
    // games[k]), or makes it there again.
    void TakeChapters(FlowBook* book, const std::vector<Node*>& games,
                      const std::vector<MadeChapter*>& made) const;

    const int m_language;
    const int m_threads;              // at least 1
    const bool m_ownsGames;           // the games are deleted with the maker
    const size_t m_gamesPerBlock;     // owned games are made in blocks of this many
    std::vector<Node*> m_roots;       // every game taken, in order
    std::vector<MadeChapter> m_made;  // the chapters of m_roots[0, m_made.size())
};
