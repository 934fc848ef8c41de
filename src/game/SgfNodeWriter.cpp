// Writing a game tree: the tree is turned into its flat form, leaving out what may not be
// saved (and, for the companion file of a library file, all but the user's changes), and the
// flat form goes through the SGF writer. Once the game is written, its root says what the
// file says: the file format, the game type, the application and the charset.
#include <string>

#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "foundation/StringIds.h"
#include "game/GameFile.h"
#include "game/SgfTreeNodes.h"
#include "tree/Node.h"

namespace {

// Sets the text member id of root to the first value of the flat root's property ident, or
// clears it when the flat root has none.
void TakeRootText(Node* root, const SgfTree& game, PropID id, const char* ident) {
    if (game.FindProp(0, ident) == SgfTree::kNone) {
        RootNode::DeleteMember(root, id);
        return;
    }
    RootNode::SetText(root, id, String8(game.FirstValue(0, ident).c_str()));
}

}  // namespace

bool GameFile::WriteGame(Node* root, int fileFormatOverride, bool compact, bool writeAP,
                         bool onlyChanges, bool allRootMembers) {
    if (onlyChanges && (Node::FlagsOf(root) & kNodeUserChanged) == 0) return true;
    // A library game whose moves still lie in its moves file would be written empty: its moves
    // are read first (which changes the tree only by adding them), and the save is refused
    // when they cannot be read.
    if (!onlyChanges && Node::MovesNotLoaded(root) && !Node::LoadMoves(root, false)) {
        String8 line;
        String8 name;
        if (Node::GetText(root, prop::gameName, name)) line << name << ": ";
        line << Translate(kStrGameDbWriteMovesNotLoaded);
        m_problems.push_back(line);
        m_stream.Abandon();
        return false;
    }
    // The values are made for the format written, which the flat writer picks the same way.
    const int fileFormat =
        FileFormatToWrite(fileFormatOverride, RootNode::GetInt(root, prop::format));
    SgfTree game;
    NodeToSgfTree(root, game, onlyChanges, fileFormat);
    m_onlyChanges = onlyChanges;
    // Runs of moves would hide which nodes changed: no compact form for the changes alone.
    const bool written =
        WriteGame(game, fileFormatOverride, compact && !onlyChanges, writeAP, allRootMembers);
    m_onlyChanges = false;
    // The companion file of changes is not the game's file: the root keeps describing that.
    if (!written || onlyChanges || game.NumNodes() == 0) return written;
    RootNode::SetInt(root, prop::format, m_fileFormat);
    RootNode::SetInt(root, prop::game, 1);
    TakeRootText(root, game, prop::applic, "AP");
    TakeRootText(root, game, prop::encoding, "CA");
    return written;
}
