// The find commands: a new search, the next match, every match into the matching tab, and going
// to a move number.
#pragma once

#include <memory>
#include <vector>

#include "game/Annotator.h"
#include "game/FindOptions.h"
#include "tabs/Command.h"

// Sets the tab's search (when asked) and finds the first match from the current node.
class FindCmd : public Command {
  public:
    FindCmd(GamesTab* tab, uint32_t flags, std::unique_ptr<Annotator> criteria,
            const TextFindOptions& text, const FindOptions& options, bool setSearch)
        : Command(tab, flags), m_criteria(std::move(criteria)), m_text(text), m_options(options),
          m_setSearch(setSearch) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "FindCmd"; }

  private:
    std::unique_ptr<Annotator> m_criteria;  // may be null
    TextFindOptions m_text;
    FindOptions m_options;
    bool m_setSearch;
};

// Finds the next match of the tab's search in a direction (0 forward).
class FindAgainCmd : public Command {
  public:
    FindAgainCmd(GamesTab* tab, uint32_t flags, int direction)
        : Command(tab, flags), m_direction(direction) {}
    bool Perform() override;
    bool IsEnabled() override { return true; }
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "FindAgainCmd"; }

  private:
    int m_direction;
};

// Collects every node of the tab's games that its search accepts (from the current game's root,
// in pre-order, through the other listed games when FindAllGames is on) and lists each in the
// matching tab with its move number, creating that tab first when there is none. False without
// a search or without the global data; true, nothing listed, for criteria of kind 4.
class FindAllCmd : public Command {
  public:
    FindAllCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "FindAllCmd"; }
    // The nodes the last Perform listed, in walk order.
    const std::vector<Node*>& Matches() const { return m_matches; }

  private:
    std::vector<Node*> m_matches;
};

// Goes along the current line to a shown move number.
class GoToMoveNumberCmd : public Command {
  public:
    GoToMoveNumberCmd(GamesTab* tab, uint32_t flags, int number)
        : Command(tab, flags), m_number(number) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "GoToMoveNumberCmd"; }

  private:
    int m_number;
};
