// The least of the user interface the board library reaches: the board view it may show.
#pragma once

class GoBoardView;

class UserInterface {
  public:
    // The first user interface created becomes the global one.
    UserInterface();
    // The global one clears the global pointer when destroyed.
    virtual ~UserInterface();
    UserInterface(const UserInterface&) = delete;
    UserInterface& operator=(const UserInterface&) = delete;

    // The board view of the user interface, or null (the base answers null).
    virtual GoBoardView* BoardView() { return nullptr; }

    // The first user interface created and not yet destroyed, or null.
    static UserInterface* Global();
};
