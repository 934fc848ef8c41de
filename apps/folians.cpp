// Folians command-line entry. Until the reader front end exists, it runs the core on a move
// list: each line is normalised (blanks trimmed, typography left alone) and every move of the
// form "B R16" or "W pass" is printed with its point code and its text read back.
#include <cstdio>

#include "board/PointCode.h"
#include "board/PointText.h"
#include "foundation/LineReader.h"
#include "foundation/String8.h"

namespace {

constexpr int kBoardSize = 19;

// Prints the moves of one line; tokens that are not moves are reported and skipped.
void PrintMoves(const String8& line) {
    int pos = 0;
    String8 word;
    int colour = 0;
    for (;;) {
        line.SkipBlanks(pos);
        if (pos >= line.Length()) break;
        word.Clear();
        while (pos < line.Length() && line[pos] != ' ' && line[pos] != '\t')
            word.AppendChar(line[pos++]);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: folians MOVE-LIST\n");
        return 2;
    }
    FILE* probe = std::fopen(argv[1], "rb");
    if (probe == nullptr) {
        std::fprintf(stderr, "folians: cannot read %s\n", argv[1]);
        return 1;
    }
    std::fclose(probe);
    LineReader reader{String8(argv[1])};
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
