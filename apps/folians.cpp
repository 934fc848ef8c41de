// Folians command-line entry. Until the reader front end exists, it runs the core on a file:
// a game-record file (SGF, recognised by its opening "(") is read and each game is summarised,
// its result and rules also in the user-interface language; any other file is read as a move
// list ("B R16 W D4 ...") and every move is printed with its point code. The texts come from
// language.tmx in the resource folder (share/folians next to the program's folder).
#include <cstdio>
#include <cstring>
#include <vector>

#include "board/GoBoardParam.h"
#include "board/PointText.h"
#include "foundation/FileStream.h"
#include "foundation/LineReader.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "game/GameFile.h"
#include "platform/LinuxHooks.h"
#include "shell/CoreModules.h"
#include "tree/Node.h"

namespace {

constexpr int kBoardSize = 19;

// Starts the core on the Linux hooks as the desktop program does; false when it cannot start.
bool StartCore() {
    InstallLinuxHooks(XdgFolders::FromEnvironment(), LinuxUI::Headless);
    Options::Get()->RegisterOptions();
    String8 language, gameInfo, names;
    Options::LanguageFilePath(language, false);
    Options::GameInfoFilePath(gameInfo, false);
    Options::OnomasticonFilePath(names);
    Options::SetInt(kOptTranslateGameInfo, 0);
    return InitCoreModules(9, language, gameInfo, names);
}

// Prints the moves of one line; tokens that are not moves are reported and skipped.
void PrintMoves(const String8& line) {
    int pos = 0;
    String8 word;
    int colour = 0;
    for (;;) {
        line.SkipBlanks(pos);
        if (pos >= line.Length()) break;
        word.Clear();
        while (pos < line.Length() && line[pos] != ' ' && line[pos] != '\t') {
            word.AppendChar(line[pos++]);
        }
        if (word == "B" || word == "W") {
            colour = word == "B" ? 1 : 2;
            continue;
        }
        int at = 0;
        const int point = ParsePointText(word, kBoardSize, &at, true, true);
        if (point == 381 || at != word.Length() || colour == 0) {
            std::printf("  %-8s not a move\n", word.Text());
            continue;
        }
        String8 text;
        text.AppendPointText(point, kBoardSize);
        std::printf("  %s %-6s point %3d  (%s)\n", colour == 1 ? "B" : "W", word.Text(), point,
                    text.Text());
        colour = 0;
    }
}

int RunMoveList(const char* path) {
    LineReader reader{String8(path)};
    String8 line = reader.Line();
    for (int lineNumber = 1;; ++lineNumber) {
        line.TrimLeft();
        line.TrimRight();
        if (!line.IsEmpty() && line[0] != '#') {
            std::printf("line %d: %s\n", lineNumber, line.Text());
            PrintMoves(line);
        }
        if (reader.AtEnd()) break;
        reader.NextLine(line);
    }
    return 0;
}

// Counts the moves of the main line (first children from the root).
int MainLineMoves(const Node* root) {
    int moves = 0;
    for (const Node* n = root; n != nullptr; n = Node::FirstChild(n)) {
        if (Node::IsMove(n)) ++moves;
    }
    return moves;
}

int CountNodes(Node* root) {
    int count = 0;
    for (Node* n = root; n != nullptr; n = Node::NextInSubtree(n, root)) ++count;
    return count;
}

// The text of a game-information member, empty when the game has none.
String8 Info(const Node* root, PropID id) {
    String8 text;
    RootNode::GetText(root, id, text, false);
    return text;
}

// Summarises the games of a game-record file. With tryOnly (a file that may be Ishi Press
// text), a file without games answers -1 and prints nothing.
int RunGameFile(const char* path, bool tryOnly) {
    GameFile file(String8(path), FileStream::kRead, tryOnly);
    std::vector<Node*> roots;
    bool oldMarkup = false;
    if (!file.ReadGames(roots, oldMarkup)) {
        if (tryOnly) return -1;
        std::fprintf(stderr, "folians: no game could be read from %s\n", path);
        return 1;
    }
    for (size_t i = 0; i < roots.size(); ++i) {
        Node* root = roots[i];
        std::printf("game %zu: %s\n", i + 1, Info(root, prop::gameName).Text());
        std::printf("  black %s %s, white %s %s, result %s\n",
                    Info(root, prop::playerBlack).Text(), Info(root, prop::rankBlack).Text(),
                    Info(root, prop::playerWhite).Text(), Info(root, prop::rankWhite).Text(),
                    Info(root, prop::result).Text());
        String8 shown;
        if (Node::ResultText(root, shown)) std::printf("  %s\n", shown.Text());
        const String8 rules = Info(root, prop::rules);
        if (!rules.IsEmpty()) {
            RulesName(RulesKindFromText(rules), shown, true);
            std::printf("  rules %s\n", shown.Text());
        }
        std::printf("  board %s, %d nodes, %d moves in the main line\n",
                    Info(root, prop::size).Text(), CountNodes(roots[i]), MainLineMoves(root));
    }
    for (const String8& problem : file.Problems()) std::printf("note: %s\n", problem.Text());
    for (Node* root : roots) Node::DeleteTree(root);
    return 0;
}

// A game-record file begins, after any blank lines, with "(" (SGF), "[" (UGF), "$" (problem
// text) or a first line naming the kind of game (NGF).
bool LooksLikeGameFile(FILE* file) {
    int c;
    while ((c = std::fgetc(file)) != EOF && (c == ' ' || (c >= '\t' && c <= '\r'))) {
    }
    if (c == '(' || c == '[' || c == '$') return true;
    char line[16] = {char(c), 0};
    if (c == EOF || std::fgets(line + 1, sizeof(line) - 1, file) == nullptr) return false;
    for (const char* kind : {"Oro2000", "Rating game", "Rated game", "Free game"}) {
        if (std::strncmp(line, kind, std::strlen(kind)) == 0) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folians FILE  (a game-record file or a move list)\n");
        return 2;
    }
    FILE* probe = std::fopen(argv[1], "rb");
    if (probe == nullptr) {
        std::fprintf(stderr, "folians: cannot read %s\n", argv[1]);
        return 1;
    }
    const bool gameFile = LooksLikeGameFile(probe);
    std::fclose(probe);
    Options options;  // the global options object for the life of the program
    if (!StartCore()) {
        std::fprintf(stderr, "folians: the core could not start\n");
        return 1;
    }
    // Any other text may still be Ishi Press text (keyword lines); failing that, a move list.
    int result = RunGameFile(argv[1], !gameFile);
    if (result < 0) result = RunMoveList(argv[1]);
    ExitCoreModules();
    return result;
}
