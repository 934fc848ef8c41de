// Front-end commands that change games: reverting the current game's file to what is on disk,
// naming or unnaming the current node with a default name, and cutting every game of the tab
// short. Tree edits run inside one change bracket per game, and no tab is left on a node that
// goes.
#pragma once

#include "tabs/Command.h"

// Reads the current game's file again from disk and shows the node at the same file, game and
// node numbers (flags 0). The tab is unmodified afterwards. When the file can no longer be
// read whole (gone, unreadable, no game in it), nothing changes and the answer is false: the
// games in memory, unsaved changes included, stay as they are. When the node is no longer
// there, the tab shows the last node of its path that the same game still has (the node a
// move was played from), and no game when that game is gone too.
class FileRevertCmd : public KvCommand {
  public:
    FileRevertCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "FileRevertCmd"; }
};

// Removes the current node's name, or, when it has none, names it "Node Name n", n being one
// more than the nodes of the game that carry a name (flags 0x08). False without a current
// node.
class NodeNameDlgCmd : public KvCommand {
  public:
    NodeNameDlgCmd(GamesTab* tab, uint32_t flags) : KvCommand(tab, flags) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "NodeNameDlgCmd"; }
};

// Cuts every game of the tab (listed or not) to its main line of at most n nodes below the
// root; n <= 0 leaves the root alone (flags 0x08). Games whose moves cannot be read are left
// as they are. Changed games mark their files modified. True with a tab.
class TruncateEachGameCmd : public KvCommand {
  public:
    TruncateEachGameCmd(GamesTab* tab, uint32_t flags, int nodes)
        : KvCommand(tab, flags), m_nodes(nodes) {}
    bool Perform() override;
    void GetName(String8& name) override { name = "TruncateEachGameCmd"; }

  private:
    int m_nodes;  // main-line nodes kept below each root
};
