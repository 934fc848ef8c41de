// Commands that annotate the current node or change a whole game: move and position
// judgements and problem marks, deleting an annotation group, counting nodes, turning the
// board and exchanging the colours. Every tree edit runs inside one change bracket.
#pragma once

#include <memory>

#include "tabs/Command.h"

// Adds, replaces or removes annotation property p (value v: 1 normal, 2 emphasised, 0 any) on
// the current node. The emphasised good or bad move cycles "!!", "!?", none and "??", "?!",
// none. Move annotations need a move on the node.
class AnnotationCmd : public Command {
  public:
    AnnotationCmd(GamesTab* tab, uint32_t flags, int property, int value, bool clearProblemMarks)
        : Command(tab, flags), m_property(property), m_value(value),
          m_clearProblemMarks(clearProblemMarks) {}
    bool Perform() override;
    bool IsEnabled() override;
    bool IsChecked() override;
    bool KeepsAutoReplay() override { return true; }
    void GetName(String8& name) override { name = "AnnotationCmd"; }
    int PropertyId() const { return m_property; }
    int Value() const { return m_value; }
    bool ClearProblemMarks() const { return m_clearProblemMarks; }

  private:
    int m_property;
    int m_value;
    bool m_clearProblemMarks;  // CH and HO go before either is added
};

// Deletes a property (a group number deletes every member) from the current node; whether
// anything went. Enabled where the node has one to delete.
class DeletePropCmd : public Command {
  public:
    DeletePropCmd(GamesTab* tab, uint32_t flags, int property)
        : Command(tab, flags), m_property(property) {}
    bool Perform() override;
    bool IsEnabled() override;
    void GetName(String8& name) override { name = "DeletePropCmd"; }
    int PropertyId() const { return m_property; }

  private:
    int m_property;
};

// Counts the nodes below the current node into NN, or clears the counts when it holds NN.
class CountNodesCmd : public Command {
  public:
    CountNodesCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "CountNodesCmd"; }
};

// Maps the whole game through board symmetry 0..7 (BoardSymmetry) and shows the same node.
class RotateGameCmd : public Command {
  public:
    RotateGameCmd(GamesTab* tab, uint32_t flags, int transformation)
        : Command(tab, flags), m_transformation(transformation) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "RotateGameCmd"; }
    int Transformation() const { return m_transformation; }

  private:
    int m_transformation;
};

// Exchanges black and white in the whole game and the record's players; PL on the root keeps
// the side that moved first to move first.
class SwitchColorsCmd : public Command {
  public:
    SwitchColorsCmd(GamesTab* tab, uint32_t flags) : Command(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "SwitchColorsCmd"; }
};

// The annotation and whole-game commands by id (extra: the factory's extra parameter, which
// doubles into the value of the first command of each annotation trio); null for other ids.
std::unique_ptr<Command> CreateAnnotateCommand(int id, GamesTab* tab, int extra);
