#include "GameDbTestSupport.h"

#include <gtest/gtest.h>

#include "GameTestEnv.h"
#include "foundation/FileStream.h"
#include "foundation/List.h"
#include "tree/GameFileHooks.h"

const char* const kThreeGames =
    "(;GM[1]FF[4]SZ[19]GN[Meijin 2003-09-18]DT[2003-09-18]PB[Cho Chikun]PW[Kato Masao]"
    "EV[Meijin]RE[B+R]KM[6.5];B[pd];W[qd];B[pe];W[])"
    "(;GM[1]FF[4]SZ[19]GN[Honinbo 2003]DT[2003-09-20]PB[Kato Masao]PW[Cho Chikun]HA[3]KM[0]"
    "AB[pd][dp][pp];W[dd];B[de])"
    "(;GM[1]FF[4]SZ[19]PB[Rin Kaiho]KM[6.5]OH[4];W[dd];B[cc];W[bc])";

namespace {

std::string g_movesPath;  // the moves file the installed hook reads

Node* ReadFromMovesFile(int /*fileIndex*/, int offset, Node* root, bool preview) {
    FileStream stream(String8(g_movesPath.c_str()), FileStream::kRead);
    if (!stream.IsOpen()) return nullptr;
    return GameDb::ReadGameMoves(stream, offset, root, false, preview);
}

std::string Points(Node* root, PropID id) {
    List points;
    (void)Node::GetList(root, id, points);
    std::string out;
    for (int i = 0; i < points.Length(); ++i) out += std::to_string(points.Nth(i)) + " ";
    return out;
}

}  // namespace

std::vector<Node*> RootsFromSgf(const std::string& sgf) {
    EnsureGameEnvironment();
    GameFile file(sgf.c_str());
    std::vector<Node*> roots;
    bool oldMarkup = false;
    file.ReadGames(roots, oldMarkup);
    return roots;
}

void DeleteRoots(std::vector<Node*>& roots) {
    for (Node* root : roots) Node::DeleteTree(root);
    roots.clear();
}

MovesFileHook::MovesFileHook(const std::string& movesPath) {
    g_movesPath = movesPath;
    GetGameFileHooks().readGame = ReadFromMovesFile;
}

MovesFileHook::~MovesFileHook() {
    GetGameFileHooks().readGame = nullptr;
    g_movesPath.clear();
}

std::vector<Node*> ReadIndexFile(const std::string& path, std::vector<std::string>* problems,
                                 bool* complete) {
    EnsureGameEnvironment();
    FileStream stream(String8(path.c_str()), FileStream::kRead);
    GameDb db;
    std::vector<Node*> roots;
    const bool whole = db.ReadIndex(stream, roots);
    if (complete != nullptr) *complete = whole;
    if (problems != nullptr) {
        problems->clear();
        for (const GameDbProblem& p : db.Problems())
            problems->emplace_back(db.ProblemText(p).Text());
    }
    return roots;
}

std::string KeptGameInfo(Node* root) {
    std::string out;
    String8 text;
    for (PropID id : GameDb::kProperties) {
        if (id == prop::tags) continue;  // built into a table, but no record refers to it
        GameDb::ValueText(root, id, text);
        if (text.IsBlank()) text.Clear();  // a blank value is not stored
        out += std::to_string(id) + "=" + text.Text() + "\n";
    }
    (void)Node::GetText(root, prop::gameName, text);
    // Line breaks and TABs of a name become spaces in a database.
    for (char c : {'\t', '\r', '\n'}) text.ReplaceChar(c, ' ');
    out += std::string("GN ") + text.Text() + "\n";
    out += "KM " + std::to_string(RootNode::GetInt(root, prop::komi)) + "\n";
    out += "HA " + std::to_string(RootNode::GetInt(root, prop::handicap)) + "\n";
    return out;
}

std::string KeptMoves(Node* root) {
    std::string out =
        "AB " + Points(root, prop::addBlack) + "\nAW " + Points(root, prop::addWhite) + "\n";
    for (Node* n = Node::FirstChild(root); n != nullptr; n = Node::FirstChild(n)) {
        if (!Node::IsMove(n)) continue;
        int move = 0;
        Node::GetMove(move, n);
        out += std::to_string(move >> 10) + ":" + std::to_string(move & 0x3ff) + " ";
    }
    return out;
}
