// Reading boards back from pixels: for random positions (every board size, whole and partial
// boards, odd view sizes, zoom) and every move of a few real games, the colour read at each
// cell of the board image (black, white or the wood) must be the content's, each cell's centre
// must map back to its point, and the SVG writer's picture of the same content, rendered by
// rsvg-convert, must read the same.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "board/ScopedOption.h"
#include "shell/BoardImagePictures.h"
#include "support/ScratchFolder.h"
#include "svg/BoardViewDataFill.h"
#include "svg/SVG.h"

namespace {

enum class Seen { kEmpty, kBlack, kWhite };

const char* Name(Seen s) { return s == Seen::kEmpty ? "empty" : s == Seen::kBlack ? "black" : "white"; }

Seen Expected(uint64_t flags) {
    if (flags & FlagBlack) return Seen::kBlack;
    if (flags & FlagWhite) return Seen::kWhite;
    return Seen::kEmpty;
}

// A pixel of the board image (on white): the wood is orange, stones are grey.
Seen ReadBoardPixel(uint32_t argb) {
    const int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    if (r - b > 35) return Seen::kEmpty;
    return 0.3 * r + 0.59 * g + 0.11 * b < 128 ? Seen::kBlack : Seen::kWhite;
}

// A pixel of the SVG picture (transparent where nothing is drawn).
Seen ReadSvgPixel(uint32_t argb) {
    const int a = argb >> 24;
    if (a < 128) return Seen::kEmpty;
    // Premultiplied: compare the colour against its alpha.
    const int r = (argb >> 16) & 0xFF;
    return r * 2 < a ? Seen::kBlack : Seen::kWhite;
}

struct Position {
    std::string name;
    std::unique_ptr<ViewData> content;
    double side = 229;  // view width and height
    float scale = 1;
};

std::vector<Position> RandomPositions(int count) {
    std::mt19937 random(20261212);
    std::vector<Position> out;
    for (int i = 0; i < count; ++i) {
        const int size = 2 + i % 18;
        Position position;
        position.name = "random " + std::to_string(i) + " size " + std::to_string(size);
        position.content = EmptyBoard(size);
        for (const int16_t* p = TablesForSize(size).allPoints; *p != 0; ++p) {
            const unsigned roll = random() % 5;
            if (roll == 0) position.content->flags[*p] = FlagBlack | FlagOnBoard;
            if (roll == 1) position.content->flags[*p] = FlagWhite | FlagOnBoard;
        }
        if (i % 3 == 1 && size >= 4) {
            // A part of the board, at least two lines each way.
            PointRect& shown = position.content->shownRect;
            const int left = 1 + static_cast<int>(random() % (size - 2));
            const int top = 1 + static_cast<int>(random() % (size - 2));
            shown.m_left = static_cast<int8_t>(left);
            shown.m_top = static_cast<int8_t>(top);
            shown.m_right = static_cast<int8_t>(left + 1 + random() % (size - left));
            shown.m_bottom = static_cast<int8_t>(top + 1 + random() % (size - top));
        }
        // Odd and even views from 5 units a line up; every fourth zoomed.
        position.side = 5 * 19 + static_cast<double>(random() % 180);
        if (i % 4 == 3) position.scale = 1 + static_cast<float>(random() % 200) / 100;
        out.push_back(std::move(position));
    }
    return out;
}

std::vector<Position> GamePositions() {
    std::vector<Position> out;
    for (const char* name : {"Hon-45-1.sgf", "Hon-62-3.sgf", "Hon-41-1.sgf"}) {
        const std::string path = RealGame(name);
        if (path.empty()) continue;
        const std::vector<SgfMove> moves = ReadSgfMoves(path);
        for (size_t at = 0; at <= moves.size(); ++at) {
            Position position;
            position.name = std::string(name) + " move " + std::to_string(at);
            position.content = GameAt(moves, at);
            if (!position.content) break;  // a record this reader cannot replay
            out.push_back(std::move(position));
        }
    }
    return out;
}

// Checks the board image of each position; answers the number of cells read.
long CheckBoardImages(const std::vector<Position>& positions) {
    long cells = 0;
    for (const Position& position : positions) {
        const ViewContent& content = *position.content;
        TgBoardImage image(ViewRect{0, 0, position.side, position.side});
        auto picture = DrawBoardImage(content, position.side, position.side,
                                      [&](TgBoardImage& drawn) { drawn.setScale(position.scale); });
        if (!picture) {
            ADD_FAILURE() << position.name;
            continue;
        }
        // The same layout on a second image, for its hit testing.
        image.setAllPointsAreRelevant(true);
        image.setScale(position.scale);
        image.setViewContent(&content);
        image.computeLayoutBeforeDrawing();
        const PointRect& shown = image.layout().relevant;
        int wrong = 0;
        for (int c = shown.m_left; c <= shown.m_right; ++c) {
            for (int r = shown.m_top; r <= shown.m_bottom; ++r) {
                const int p = MakePoint(c, r);
                const LayoutRect cell = image.getRectOfPoint(p);
                if (cell.x < 0 || cell.y < 0 || cell.x + cell.width > position.side ||
                    cell.y + cell.height > position.side) {
                    continue;  // zoomed past the view
                }
                ++cells;
                const ViewPoint centre{cell.x + cell.width / 2, cell.y + cell.height / 2};
                EXPECT_EQ(image.getPointAt(centre), p) << position.name << " point " << p;
                const Seen seen = ReadBoardPixel(picture->Pixel(
                    static_cast<int>(cell.x + cell.width * 0.75), static_cast<int>(cell.y + cell.height * 0.25)));
                if (seen != Expected(content.PointFlags(p)) && ++wrong <= 3) {
                    ADD_FAILURE() << position.name << " point " << p << ": read " << Name(seen)
                                  << ", content " << Name(Expected(content.PointFlags(p)));
                }
            }
        }
    }
    return cells;
}

bool HaveRsvg() { return std::system("command -v rsvg-convert > /dev/null 2>&1") == 0; }

// Renders the SVG documents of the positions a hundred at a time, nested in one picture at a
// third of their size (10 pixels a line), and reads every point back; answers the cells read.
long CheckSvgPictures(const std::vector<Position>& positions, ScratchFolder& folder) {
    constexpr int kSlot = 200, kColumns = 10, kBatch = 100;
    long cells = 0;
    for (size_t first = 0; first < positions.size(); first += kBatch) {
        const size_t count = std::min<size_t>(kBatch, positions.size() - first);
        std::vector<Kirvano::BoardViewData> data(count);
        std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"" +
                          std::to_string(kSlot * kColumns) + "\" height=\"" +
                          std::to_string(kSlot * ((count + kColumns - 1) / kColumns)) + "\">";
        for (size_t i = 0; i < count; ++i) {
            if (!Kirvano::fillBoardViewData(*positions[first + i].content, data[i])) {
                ADD_FAILURE() << positions[first + i].name << ": no SVG data";
                continue;
            }
            std::string doc = Kirvano::SVG(data[i]).getSVG();
            const Kirvano::PointRect rect = data[i].shownRect();
            const std::string place = "x=\"" + std::to_string((i % kColumns) * kSlot) + "\" y=\"" +
                                      std::to_string((i / kColumns) * kSlot) + "\" width=\"" +
                                      std::to_string((rect.right8 - rect.left8 + 1) * 10) + "\" height=\"" +
                                      std::to_string((rect.bottom8 - rect.top8 + 1) * 10) + "\"";
            const size_t at = doc.find("width=\"100%\" height=\"100%\"");
            if (at == std::string::npos) {
                ADD_FAILURE() << "the SVG document has no relative size to replace";
                return cells;
            }
            doc.replace(at, std::string("width=\"100%\" height=\"100%\"").size(), place);
            svg += doc;
        }
        svg += "</svg>";
        const std::string in = folder.Path("batch.svg"), out = folder.Path("batch.png");
        if (!WriteWholeFile(in, svg) ||
            std::system(("rsvg-convert -o '" + out + "' '" + in + "'").c_str()) != 0) {
            ADD_FAILURE() << "rsvg-convert failed on " << in;
            return cells;
        }
        std::string error;
        auto picture = ImageSurface::LoadPng(out, error);
        if (!picture) {
            ADD_FAILURE() << error;
            return cells;
        }
        for (size_t i = 0; i < count; ++i) {
            const Position& position = positions[first + i];
            const Kirvano::PointRect rect = data[i].shownRect();
            int wrong = 0;
            for (int c = rect.left8; c <= rect.right8; ++c) {
                for (int r = rect.top8; r <= rect.bottom8; ++r) {
                    const int p = MakePoint(c, r);
                    const int x = static_cast<int>((i % kColumns) * kSlot) + (c - rect.left8) * 10 + 7;
                    const int y = static_cast<int>((i / kColumns) * kSlot) + (r - rect.top8) * 10 + 2;
                    ++cells;
                    const Seen seen = ReadSvgPixel(picture->Pixel(x, y));
                    if (seen != Expected(position.content->PointFlags(p)) && ++wrong <= 3) {
                        ADD_FAILURE() << position.name << " (SVG) point " << p << ": read "
                                      << Name(seen) << ", content "
                                      << Name(Expected(position.content->PointFlags(p)));
                    }
                }
            }
        }
    }
    return cells;
}

class BoardImageReading : public ::testing::Test {
  protected:
    ScopedOption stones{2, 2};
    ScopedOption wood{3, 1};
    ScopedOption bw{46, 0};
    ScopedOption hue{5, 35}, sat{6, 147}, val{7, 3}, black{8, 12}, white{9, 246};
};

TEST_F(BoardImageReading, RandomPositionsAgreeWithTheContentAndTheSvgPicture) {
    const std::vector<Position> positions = RandomPositions(500);
    EXPECT_GT(CheckBoardImages(positions), 20000);
    if (!HaveRsvg()) GTEST_SKIP() << "rsvg-convert missing: run scripts/install-deps.sh";
    ScratchFolder folder;
    EXPECT_GT(CheckSvgPictures(positions, folder), 20000);
}

TEST_F(BoardImageReading, EveryMoveOfRealGamesAgrees) {
    const std::vector<Position> positions = GamePositions();
    if (positions.empty()) GTEST_SKIP() << "goban-original-games is not installed";
    EXPECT_GT(positions.size(), 500u);
    EXPECT_EQ(CheckBoardImages(positions), static_cast<long>(positions.size()) * 361);
    if (!HaveRsvg()) GTEST_SKIP() << "rsvg-convert missing: run scripts/install-deps.sh";
    ScratchFolder folder;
    EXPECT_EQ(CheckSvgPictures(positions, folder), static_cast<long>(positions.size()) * 361);
}

}  // namespace
