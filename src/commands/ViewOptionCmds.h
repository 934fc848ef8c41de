// The view commands of the book menus that set a view option: the book font size (one step
// larger or smaller; steps of two above 23 points, within 12 to 36), the number of book
// columns, and the board coordinates (a kind, or shown and hidden). Each saves the options it
// changed.
#pragma once

#include <memory>

#include "tabs/Command.h"

class BookFontSizeCmd : public Command {
  public:
    // step +1, -1, or 0 (never enabled).
    BookFontSizeCmd(GamesTab* tab, uint32_t flags, int step) : Command(tab, flags), m_step(step) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "BookFontSizeCmd"; }

  private:
    int m_step;
};

class BookNumColumnsCmd : public Command {
  public:
    BookNumColumnsCmd(GamesTab* tab, uint32_t flags, int columns)
        : Command(tab, flags), m_columns(columns) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "BookNumColumnsCmd"; }

  private:
    int m_columns;  // 1 to 4
};

class BoardCoordTypeCmd : public Command {
  public:
    // kind -1 shows or hides the coordinates; 0 hides them; 1 to 5 shows that kind.
    BoardCoordTypeCmd(GamesTab* tab, uint32_t flags, int kind) : Command(tab, flags), m_kind(kind) {}
    bool Perform() override;
    bool IsChecked() override;
    // The kind's name ("A1 … T19", "SGF", ...); for -1 the kind shown now.
    void GetText(int which, String8& text) override;
    void GetName(String8& name) override { name = "BoardCoordTypeCmd"; }

  private:
    int m_kind;
};

// The command of a view-option id (315, 316, 321, 4434, 4435 font size; 318, 319, 322, 366
// columns; 323, 4146, 3951, 3952, 3953, 3964, 3965 coordinates); null for any other id.
std::unique_ptr<Command> CreateViewOptionCommand(int id, GamesTab* tab);
