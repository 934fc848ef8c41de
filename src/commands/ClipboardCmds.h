// The copy commands of the Edit menu: the current position as an ASCII diagram, the current
// game as SGF, the current line as a short book "::go" block, and the position with its setup,
// markup and labels as a one-line book "::go" element. The book texts are what the book reader
// reads back as game data. All text goes to the clipboard through the user interface.
#pragma once

#include "tabs/Command.h"

class Node;

// Puts the ASCII diagram of the tab's current picture on the clipboard (options CopyAsWiki and
// ShowCoordSystem choose the form).
class EditCopyASCIICmd : public KvCommand {
  public:
    EditCopyASCIICmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "EditCopyASCIICmd"; }
};

// bookBlock false: the whole game of the current node as SGF (the empty text without one);
// true: the "::go" block of the current line (nothing without a current node).
class EditCopySGFCmd : public KvCommand {
  public:
    EditCopySGFCmd(GamesTab* tab, uint32_t flags, bool bookBlock)
        : KvCommand(tab, flags), m_bookBlock(bookBlock) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "EditCopySGFCmd"; }
    bool BookBlock() const { return m_bookBlock; }

  private:
    bool m_bookBlock;  // the "::go" block instead of SGF
};

// The one-line "::go" element of the current position (nothing without a current node).
class EditCopyPositionCmd : public KvCommand {
  public:
    EditCopyPositionCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "EditCopyPositionCmd"; }
};

// The texts the commands copy, for callers that want them without the clipboard. libraryTab
// tells whether the game is shown in the library tab (which adds its GN on the main line).
// The SGF of node's whole game, written in memory; false (out empty) when writing fails.
bool GameSgfText(Node* node, String8& out);
// "::go\n", "gn=<GN>\n" (library tab, main line), "mv=" and the moves from the start of node's
// line (a root, the start of a variation or a figure node) to its end.
void BookBlockText(Node* node, bool libraryTab, String8& out);
// The one-line element: "::go" (main line only) with " sz=" off 19, the setup of the start
// node, " pl=", " gn=" (library tab, main line), " mv=", the markup lists and the labels.
void PositionElementText(Node* node, bool libraryTab, String8& out);

// The clipboard commands by id (4900, 4903, 4927, 4928); null for other ids.
std::unique_ptr<Command> CreateClipboardCommand(int id, GamesTab* tab);
