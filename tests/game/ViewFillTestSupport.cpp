#include "ViewFillTestSupport.h"

#include <sstream>

#include "GameTestEnv.h"
#include "board/ViewDataDump.h"
#include "foundation/TextModule.h"
#include "foundation/TranslationTable.h"
#include "game/GameRecord.h"
#include "tree/Node.h"

namespace {

std::string SgfPoint(int col, int row) {
    return std::string(1, char('a' + col - 1)) + char('a' + row - 1);
}

}  // namespace

std::string LineOfMoves(int moves, const std::string& tail) {
    std::string sgf = "(;SZ[19]";
    int black = 0, white = 0;
    for (int i = 0; i < moves; ++i) {
        if (i % 2 == 0) {
            sgf += ";B[" + SgfPoint(black % 19 + 1, 19 - black / 19) + "]";
            ++black;
        } else {
            sgf += ";W[" + SgfPoint(white % 19 + 1, 1 + white / 19) + "]";
            ++white;
        }
    }
    return sgf + tail + ")";
}

void LoadEnglishTexts() {
    EnsureGameEnvironment();
    if (TranslationTable* table = GetTranslationTable()) {
        if (!table->HasText(3130, 9))
            table->ReadTMXFile(String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"));
    }
}

std::string PointLines(const GameRecord& record) {
    const ViewData& view = record.View();
    std::string out;
    if (!view.caption.IsEmpty()) out += std::string("caption ") + view.caption.Text() + "\n";
    if (!view.watermark.IsEmpty()) out += std::string("watermark ") + view.watermark.Text() + "\n";
    ViewData plain(view.boardSize);
    plain.CopyFrom(view);
    plain.caption.Clear();
    plain.watermark.Clear();
    String8 dump;
    DumpViewData(plain, dump);
    std::istringstream in(dump.Text());
    std::string line;
    // The header, the column letters and one line per row come first.
    for (int skip = 0; skip < view.boardSize + 2 && std::getline(in, line); ++skip) {
    }
    while (std::getline(in, line)) out += line + "\n";
    return out;
}

Node* Down(Node* node, int steps) {
    for (int i = 0; i < steps && node != nullptr; ++i) node = Node::FirstChild(node);
    return node;
}
