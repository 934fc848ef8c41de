// Reads the main-line moves of a simple SGF game record for board tests: every ";B[xy]" or
// ";W[xy]" in file order (an empty value or "tt" is a pass, code 382).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "board/PointCode.h"

struct SgfMove {
    int colour;
    int point;
};

inline std::vector<SgfMove> ReadSgfMoves(const std::string& path) {
    std::ifstream in(path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<SgfMove> moves;
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        if (text[i] != ';') continue;
        size_t j = i + 1;
        while (j < text.size() && (text[j] == '\n' || text[j] == '\r' || text[j] == ' ')) ++j;
        if (j + 1 >= text.size() || (text[j] != 'B' && text[j] != 'W') || text[j + 1] != '[')
            continue;
        const int colour = text[j] == 'B' ? Black : White;
        const size_t close = text.find(']', j + 2);
        if (close == std::string::npos) break;
        const std::string value = text.substr(j + 2, close - j - 2);
        int point = PassPoint;
        if (value.size() == 2 && value != "tt")
            point = MakePoint(value[0] - 'a' + 1, value[1] - 'a' + 1);
        moves.push_back({colour, point});
    }
    return moves;
}
