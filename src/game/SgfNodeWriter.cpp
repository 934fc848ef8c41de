// Writing a game tree: the tree is turned into its flat form, leaving out what may not be
// saved (and, for the companion file of a library file, all but the user's changes), and the
// flat form goes through the SGF writer.
#include "foundation/TextModule.h"
#include "game/GameDbMessages.h"
#include "game/GameFile.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"

bool GameFile::WriteGame(const Node* root, int fileFormatOverride, bool compact, bool writeAP,
                         bool onlyChanges, bool allRootMembers) {
    if (onlyChanges && (Node::FlagsOf(root) & kNodeUserChanged) == 0) return true;
    // A library game whose moves still lie in its moves file would be written empty: its moves
    // are read first (which changes the tree only by adding them), and the save is refused
    // when they cannot be read.
    if (!onlyChanges && Node::MovesNotLoaded(root) &&
        !Node::LoadMoves(const_cast<Node*>(root), false)) {
        String8 line;
        String8 name;
        if (Node::GetText(root, prop::gameName, name)) line << name << ": ";
        line << Translate(gamedbmsg::kWriteMovesNotLoaded);
        m_problems.push_back(line);
        m_stream.Abandon();
        return false;
    }
    SgfTree game;
    NodeToSgfTree(root, game, onlyChanges);
    m_onlyChanges = onlyChanges;
    // Runs of moves would hide which nodes changed: no compact form for the changes alone.
    const bool written =
        WriteGame(game, fileFormatOverride, compact && !onlyChanges, writeAP, allRootMembers);
    m_onlyChanges = false;
    return written;
}
