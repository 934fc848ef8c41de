// BoardPictures: the program's own pictures for boards, drawn through the platform's canvas:
// stones plain and shaded, the wood surface "board-bg", the four 128 x 128 watermark masks,
// "wrong" and "right" (a problem's miss and its solved mark), and the page header's text-style
// icon "view_style_font_brown" (two letters in the header's brown). They are drawn at any pixel
// size, so a stone stays sharp on a big board; the build also writes them as PNG files into the
// resource folder (WriteBoardPictures), where other readers find them by name. Every program
// that links the shell has them installed as the views' drawn images (ViewImageDrawer) before
// main runs: views that draw these names get them at the size they cover, and they stand in for
// missing files. Main thread (the size cache is not locked).
#pragma once

#include <string>

class Canvas;
class ImageSurface;

enum class BoardPicture {
    kBlackStone,
    kWhiteStone,
    kBlackStoneShaded,
    kWhiteStoneShaded,
    kBoardBackground,
    kHotspotMask,
    kCheckmarkMask,
    kGoodMoveMask,
    kBadMoveMask,
    kWrong,
    kRight,
    kViewStyleFont,
};
constexpr int kBoardPictureCount = 12;

// The file name of a picture ("black_stone.png", "board-bg.png").
const char* BoardPictureFileName(BoardPicture picture);
// The picture a name stands for, with or without ".png"; false for any other name.
bool BoardPictureOfName(const std::string& name, BoardPicture& picture);
// Side in pixels of the picture's file: stones 256, masks 128, wood 512, "wrong", "right" and
// the style icon 64.
int BoardPictureFileSide(BoardPicture picture);

// Draws the picture on canvas in the square of side units at the origin.
void DrawBoardPicture(Canvas& canvas, BoardPicture picture, double side);

// Largest side BoardPictureImage draws.
constexpr int kMaxBoardPictureSide = 4096;
// The picture drawn on a transparent square of side pixels (1 to kMaxBoardPictureSide), kept in
// a cache; null for a side out of range. The cache owns it; it stays valid until
// ClearBoardPictures.
ImageSurface* BoardPictureImage(BoardPicture picture, int side);
// The stone of a colour (1 black, any other white) at side pixels, shaded or plain.
ImageSurface* StoneImage(int color, bool shaded, int side);
// Forgets the cached pictures.
void ClearBoardPictures();

// Writes every picture at its file side into folder (which must exist); false with error
// naming the first file that could not be written.
[[nodiscard]] bool WriteBoardPictures(const std::string& folder, std::string& error);
