// Naming a node, text and move-number labels, good or bad move marks at a stone, and the game
// mode commands. Tree edits run inside one change bracket.
#pragma once

#include <memory>

#include "foundation/String8.h"
#include "tabs/Command.h"

class Node;

// Sets the current node's name N; an empty name deletes it.
class NodeNameCmd : public Command {
  public:
    NodeNameCmd(GamesTab* tab, uint32_t flags, const String8& name)
        : Command(tab, flags), m_name(name) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NodeNameCmd"; }

  private:
    String8 m_name;
};

// Sets the label of point on node to text; an empty text removes it (and LB with its last
// label). With one label left, a one-letter text becomes the next letter label's start.
class TextLabelCmd : public Command {
  public:
    TextLabelCmd(GamesTab* tab, uint32_t flags, int point, const String8& text, Node* node)
        : Command(tab, flags), m_point(point), m_text(text), m_node(node) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "TextLabelCmd"; }

  private:
    int m_point;
    String8 m_text;
    Node* m_node;
};

// Labels the stone at point with the number of the move that placed it.
class LabelAsNumberCmd : public Command {
  public:
    LabelAsNumberCmd(GamesTab* tab, uint32_t flags, int point) : Command(tab, flags), m_point(point) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "LabelAsNumberCmd"; }
    int Point() const { return m_point; }

  private:
    // The move number of the stone at the point; 0 when no numbered move placed it.
    int StoneMoveNumber();
    int m_point;
};

// Marks the move of the stone at point good (TE) or bad (BM), playing it first when no stone is
// there; again removes the mark. A new mark shows "!" or "?" where the point has no label.
class MarkMoveCmd : public Command {
  public:
    MarkMoveCmd(GamesTab* tab, uint32_t flags, int point, bool bad)
        : Command(tab, flags), m_point(point), m_bad(bad) {}
    void AfterPerform() override {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "MarkMoveCmd"; }
    int Point() const { return m_point; }
    bool Bad() const { return m_bad; }

  private:
    int m_point;
    bool m_bad;
};

// Marks the stone or point at point with the markup of the tab's last markup mouse mode (the
// board's context menu): in the triangle mode a stone gets a triangle and an empty point a
// cross; a point already marked loses its mark.
class MarkStonesCmd : public Command {
  public:
    MarkStonesCmd(GamesTab* tab, uint32_t flags, int point) : Command(tab, flags), m_point(point) {}
    bool Perform() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "MarkStonesCmd"; }
    int Point() const { return m_point; }

  protected:
    // The property the point gets.
    virtual int MarkProperty();
    int m_point;
};

// Puts the next free letter label at point, or removes the label there (the context menu).
class EditLabelCmd : public MarkStonesCmd {
  public:
    EditLabelCmd(GamesTab* tab, uint32_t flags, int point) : MarkStonesCmd(tab, flags, point) {}
    void GetName(String8& name) override { name = "EditLabelCmd"; }

  protected:
    int MarkProperty() override;
};

// Switches between play (1) and replay (2).
class ToggleReplayCmd : public Command {
  public:
    ToggleReplayCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "ToggleReplayCmd"; }
};

// Enters game mode; choosing the mode in force again (other than 1 and 2) goes back to the
// play mode before it.
class GameModeCmd : public Command {
  public:
    GameModeCmd(GamesTab* tab, uint32_t flags, int mode) : Command(tab, flags), m_mode(mode) {}
    bool Perform() override;
    bool IsChecked() override;
    void GetName(String8& name) override { name = "GameModeCmd"; }
    int Mode() const { return m_mode; }

  private:
    int m_mode;
};

// The label, mark and game-mode commands by id; null for other ids.
std::unique_ptr<Command> CreateLabelCommand(int id, GamesTab* tab);
