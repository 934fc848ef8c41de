// Helpers of the board image picture tests: positions of real games and a board image drawn
// into a picture on a white ground.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../board/SgfMoves.h"
#include "../board/ViewTestHelpers.h"
#include "board/BitBoard.h"
#include "platform/ImageSurface.h"
#include "shell/TgBoardImage.h"

// A game record of the goban-original-games package, or "" when it is not installed.
inline std::string RealGame(const char* name) {
    const std::string path = std::string("/usr/share/goban/") + name;
    return std::filesystem::exists(path) ? path : std::string();
}

// The position after the first count moves of a 19 x 19 game; the last numbered moves carry
// their move numbers where their stones still stand. Null when a move does not play.
inline std::unique_ptr<ViewData> GameAt(const std::vector<SgfMove>& moves, size_t count,
                                        size_t numbered = 0) {
    BitBoard board(19);
    for (size_t i = 0; i < count && i < moves.size(); ++i) {
        board.toPlay = moves[i].colour;
        if (!board.Play(CodedMove(moves[i].point, moves[i].colour))) return nullptr;
    }
    auto view = std::make_unique<ViewData>(board);
    for (size_t i = count > numbered ? count - numbered : 0; i < count && i < moves.size(); ++i) {
        const int p = moves[i].point;
        if (IsOnBoard(p, 19) && board.b[p] == moves[i].colour) {
            view->SetNumberLabel(p, static_cast<int>(i) + 1);
        }
    }
    return view;
}

// The image drawn into a picture of its size on white; setup may change the image first.
inline std::unique_ptr<ImageSurface> DrawBoardImage(
    const ViewContent& content, double width, double height,
    const std::function<void(TgBoardImage&)>& setup = nullptr) {
    std::string error;
    auto picture = ImageSurface::Create(static_cast<int>(width), static_cast<int>(height), error);
    if (!picture) return nullptr;
    Canvas& canvas = picture->canvas();
    canvas.SetColor(CanvasColor{1, 1, 1, 1});
    canvas.AddRect(ViewRect{0, 0, width, height});
    canvas.Fill();
    TgBoardImage image(ViewRect{0, 0, width, height});
    image.setAllPointsAreRelevant(true);
    image.setCoordType(0);
    if (setup) setup(image);
    image.drawRectUsingViewContent(canvas, image.bounds(), content);
    return picture;
}
