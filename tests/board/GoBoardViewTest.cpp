#include <gtest/gtest.h>

#include "ViewTestHelpers.h"

#include <memory>

#include "ScopedOption.h"
#include "board/GoBoardConst.h"
#include "board/GoBoardView.h"
#include "board/ViewData.h"
#include "foundation/AlertQueue.h"
#include "support/RecordingDrawer.h"

namespace {

// A view laid out in a rectangle with a recording drawer.
struct LaidOut {
    LaidOut(int size, int x, int y, int w, int h) : content(EmptyBoard(size)) {
        view = std::make_unique<RecordingBoardView>(*content);
        const int rect[4] = {x, y, w, h};
        int old[4];
        view->Layout(rect, &drawer, old);
    }
    std::unique_ptr<ViewData> content;
    std::unique_ptr<RecordingBoardView> view;
    RecordingDrawer drawer;
};

}  // namespace

TEST(GoBoardView, OrientationTableMapsCornersOntoCorners) {
    // Images (column, row) of the corners (1,1), (size,1), (1,size), (size,size) under each
    // orientation; s stands for the size.
    const int s = -1;
    const int expected[8][4][2] = {
        {{1, 1}, {s, 1}, {1, s}, {s, s}},                                    // identity
        {{1, 1}, {1, s}, {s, 1}, {s, s}},                                    // transpose
        {{s, 1}, {1, 1}, {s, s}, {1, s}},                                    // mirror left-right
        {{s, 1}, {s, s}, {1, 1}, {1, s}}, {{1, s}, {s, s}, {1, 1}, {s, 1}},  // mirror top-bottom
        {{1, s}, {1, 1}, {s, s}, {s, 1}}, {{s, s}, {1, s}, {s, 1}, {1, 1}},  // half turn
        {{s, s}, {s, 1}, {1, s}, {1, 1}},
    };
    for (int size : {19, 9, 2}) {
        const int corners[4] = {MakePoint(1, 1), MakePoint(size, 1), MakePoint(1, size),
                                MakePoint(size, size)};
        for (int k = 0; k < 8; ++k) {
            for (int c = 0; c < 4; ++c) {
                const int col = expected[k][c][0] == s ? size : expected[k][c][0];
                const int row = expected[k][c][1] == s ? size : expected[k][c][1];
                const int image = Orientation::Map(k, corners[c], size);
                EXPECT_EQ(image, MakePoint(col, row))
                    << "size " << size << " k " << k << " corner " << c;
                EXPECT_EQ(Orientation::Map(Orientation::Inverse(k), image, size), corners[c]);
            }
        }
    }
    EXPECT_EQ(Orientation::Map(3, 1, 19), 19);
    EXPECT_EQ(Orientation::Inverse(3), 5);
    EXPECT_EQ(Orientation::Map(5, 19, 19), 1);
    // Every board point goes to a board point and back.
    for (int k = 0; k < 8; ++k) {
        for (const int16_t* p = TablesForSize(13).allPoints; *p != 0; ++p) {
            const int image = Orientation::Map(k, *p, 13);
            ASSERT_TRUE(IsOnBoard(image, 13)) << k << " " << *p;
            ASSERT_EQ(Orientation::Map(Orientation::Inverse(k), image, 13), *p);
        }
    }
}

TEST(GoBoardView, OrientationComposedFromTheFrames) {
    struct Case {
        int matchX, matchY, viewX, viewY;
        int orientation;
    };
    const Case cases[] = {
        {1, 20, 1, 20, 0},   {-1, 20, 1, 20, 2}, {20, -1, 1, 20, 5},  {1, 20, 20, -1, 5},
        {-1, -20, 1, 20, 6}, {20, 1, 20, 1, 0},  {-1, 20, -1, 20, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        LaidOut board(19, 0, 0, 400, 400);
        board.content->matchFrame.SetSteps(cases[i].matchX, cases[i].matchY);
        board.content->viewFrame.SetSteps(cases[i].viewX, cases[i].viewY);
        board.view->Update();
        EXPECT_EQ(board.view->orientation, cases[i].orientation) << "case " << i;
        // The grid position g shows the board point T_V(T_M(g)).
        const int mk = Orientation::FromSteps(cases[i].matchX, cases[i].matchY);
        const int vk = Orientation::FromSteps(cases[i].viewX, cases[i].viewY);
        for (int g : {1, 19, 20 * 19 - 19, 21 * 19 - 20, 65}) {
            EXPECT_EQ(board.view->ViewToBoard(g),
                      Orientation::Map(vk, Orientation::Map(mk, g, 19), 19))
                << "case " << i << " g " << g;
        }
    }
}

TEST(GoBoardView, CornersLandWhereTheOrientationPutsThem) {
    LaidOut board(9, 0, 0, 200, 200);
    const int grid = board.view->grid;
    const int left = board.view->boardLeft;
    const int top = board.view->boardTop;
    for (int k = 0; k < 8; ++k) {
        board.view->orientation = k;
        for (int p : {MakePoint(1, 1), MakePoint(9, 1), MakePoint(1, 9), MakePoint(9, 9),
                      MakePoint(3, 7)}) {
            const int g = Orientation::Map(k, p, 9);
            int x = 0;
            int y = 0;
            board.view->PointToPixel(p, &x, &y);
            EXPECT_EQ(x, left + (PointColumn(g) - 1) * grid) << "k " << k << " p " << p;
            EXPECT_EQ(y, top + (PointRow(g) - 1) * grid) << "k " << k << " p " << p;
            int back = 0;
            EXPECT_TRUE(board.view->PixelToPoint(x + grid / 2, y + grid / 2, &back));
            EXPECT_EQ(back, p) << "k " << k;
        }
    }
    // Outside the board: clamped to the nearest point, reported as off.
    board.view->orientation = 0;
    int p = 0;
    EXPECT_FALSE(board.view->PixelToPoint(-50, 1000, &p));
    EXPECT_EQ(p, MakePoint(1, 9));
}

TEST(GoBoardView, LayoutGeometry) {
    struct Case {
        int size, x, y, w, h;
        bool coords;
        int grid, left, top, margin, starRadius;
    };
    const Case cases[] = {
        {19, 0, 0, 400, 400, false, 20, 10, 10, 1, 2},  {9, 5, 7, 200, 300, false, 22, 6, 58, 1, 2},
        {19, 0, 0, 400, 400, true, 19, 19, 19, 1, 2},   {19, 0, 0, 20, 20, false, 4, 1, 1, 1, 1},
        {13, 0, 0, 1400, 1400, false, 107, 4, 4, 2, 9},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        ScopedOption coords(kOptShowCoordSystem, c.coords ? 1 : 0);
        LaidOut board(c.size, c.x, c.y, c.w, c.h);
        EXPECT_EQ(board.view->grid, c.grid) << "case " << i;
        EXPECT_EQ(board.view->boardLeft, c.left) << "case " << i;
        EXPECT_EQ(board.view->boardTop, c.top) << "case " << i;
        EXPECT_EQ(board.view->margin, c.margin) << "case " << i;
        EXPECT_EQ(board.view->starRadius, c.starRadius) << "case " << i;
        EXPECT_EQ(board.view->lineWidth, 1) << "case " << i;
    }
}

TEST(GoBoardView, PartialLayoutUsesTheLayoutRectangle) {
    auto content = EmptyBoard(19);
    content->layoutRect = PointRect::FromSides(1, 10, 11, 15);
    RecordingBoardView view(*content);
    RecordingDrawer drawer;
    const int rect[4] = {0, 0, 400, 400};
    int old[4];
    view.Layout(rect, &drawer, old);
    EXPECT_EQ(view.grid, 39);  // 398 / 10 columns
    int x = 0;
    int y = 0;
    view.PointToPixel(MakePoint(1, 11), &x, &y);
    EXPECT_EQ(x, view.boardLeft);
    EXPECT_EQ(y, view.boardTop);
    EXPECT_EQ(view.boardTop, 1 + (398 - 5 * 39) / 2);
}

TEST(GoBoardView, LayoutOfAnEmptyOrOversizedRectangleTakesTheBoard) {
    const PointRect rects[] = {PointRect(), PointRect::FromSides(5, 3, 1, 9),
                               PointRect::FromSides(-3, 40, 0, 25)};
    for (size_t i = 0; i < std::size(rects); ++i) {
        auto content = EmptyBoard(9);
        content->layoutRect = rects[i];
        RecordingBoardView view(*content);
        RecordingDrawer drawer;
        const int rect[4] = {0, 0, 200, 200};
        int old[4];
        view.Layout(rect, &drawer, old);
        EXPECT_EQ(view.LaidOutRect(), PointRect::WholeBoard(9)) << "case " << i;
        EXPECT_EQ(view.grid, 22) << "case " << i;
        view.Draw(drawer);
    }
}

TEST(GoBoardView, PicturesAreMadeOnceAndRemadeOnANewGrid) {
    RecordedBitmap::live = 0;
    {
        LaidOut board(19, 0, 0, 400, 400);
        EXPECT_EQ(board.drawer.bitmapsMade, 4);
        EXPECT_EQ(board.drawer.calls[board.drawer.calls.size() - 4], "createbitmap 0 20 20");
        for (int kind : {0, 1, 2, 3}) EXPECT_NE(board.view->pictures[kind], nullptr) << kind;
        // The same rectangle again: nothing to do.
        int old[4];
        const int same[4] = {0, 0, 400, 400};
        board.view->Layout(same, &board.drawer, old);
        EXPECT_EQ(board.drawer.bitmapsMade, 4);
        // A cached picture is used without asking the drawer.
        EXPECT_TRUE(board.view->UseBitmap(PictureBlackStone, board.drawer, PictureBlackStone));
        EXPECT_EQ(board.drawer.bitmapsMade, 4);
        // A new grid releases the old pictures and makes new ones.
        const int bigger[4] = {0, 0, 800, 800};
        board.view->needsLayout = true;
        board.view->Layout(bigger, &board.drawer, old);
        EXPECT_EQ(old[2], 400);
        EXPECT_EQ(board.drawer.bitmapsMade, 8);
        EXPECT_EQ(RecordedBitmap::live, 4);
        // Printing never uses pictures.
        RecordingDrawer printer;
        printer.printing = true;
        EXPECT_FALSE(board.view->UseBitmap(PictureSmallBlack, printer, PictureSmallBlack));
        EXPECT_FALSE(printer.Has("createbitmap"));
        // A drawer that makes none: false, slot stays empty.
        RecordingDrawer none;
        none.makeBitmaps = false;
        EXPECT_FALSE(board.view->UseBitmap(PictureWeak, none, PictureWeak));
        EXPECT_EQ(board.view->pictures[PictureWeak], nullptr);
    }
    EXPECT_EQ(RecordedBitmap::live, 0);
}

TEST(GoBoardView, AFailingPictureIsReportedAndRefused) {
    AlertQueue::Clear();
    LaidOut board(9, 0, 0, 90, 90);
    RecordingDrawer failing;
    failing.throwOnBitmap = true;
    EXPECT_FALSE(board.view->UseBitmap(PictureKoWhite, failing, PictureKoWhite));
    AlertRecord record;
    ASSERT_TRUE(AlertQueue::TakeNext(record));
    EXPECT_NE(std::string(record.text.Text()).find("GoBoardView::UseBitmap14"), std::string::npos);
    AlertQueue::Clear();
    // The re-entry guard was released: the next call works.
    EXPECT_TRUE(board.view->UseBitmap(PictureKoWhite, board.drawer, PictureKoWhite));
}

TEST(GoBoardView, ZeroWidthViewOnlyTakesTheContent) {
    auto content = EmptyBoard(9);
    RecordingBoardView view(*content);
    EXPECT_EQ(content->boardView, &view);
    content->flags[MakePoint(3, 3)] = FlagBlack | FlagOnBoard;
    content->SetLabel(MakePoint(3, 3), "A");
    content->ContentChanged();
    EXPECT_EQ(view.drawersMade, 0);
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(view.CachedFlags(MakePoint(3, 3)) & ~FlagRedraw, FlagBlack | FlagOnBoard);
    EXPECT_STREQ(view.CachedLabel(MakePoint(3, 3)).Text(), "A");
}

TEST(GoBoardView, UpdateInvalidatesChangedPointsAtTheirOrientedPosition) {
    LaidOut board(9, 0, 0, 200, 200);
    board.view->Update();
    board.view->invalidated.clear();
    board.view->Update();
    EXPECT_TRUE(board.view->invalidated.empty());

    board.content->viewFrame.SetSteps(-1, 20);  // mirrored left to right
    board.view->Update();
    board.view->invalidated.clear();
    board.content->flags[MakePoint(1, 1)] |= FlagTriangle;
    board.view->Update();
    ASSERT_EQ(board.view->invalidated.size(), 1u);
    const auto& r = board.view->invalidated[0];
    EXPECT_EQ(r.left, board.view->boardLeft + 8 * board.view->grid);
    EXPECT_EQ(r.top, board.view->boardTop);
    EXPECT_EQ(r.right - r.left, board.view->grid);
    EXPECT_FALSE(r.whole);
    EXPECT_EQ(board.view->CachedFlags(MakePoint(1, 1)) & FlagRedraw, 0u);
}

TEST(GoBoardView, MatchBitMarksTheRegion) {
    LaidOut board(19, 0, 0, 400, 400);
    board.content->matchRegion.Add(MakePoint(4, 4));
    board.content->matchRegion.Add(MakePoint(10, 10));
    board.view->Update();
    for (const int16_t* p = TablesForSize(19).allPoints; *p != 0; ++p) {
        const bool member = *p == MakePoint(4, 4) || *p == MakePoint(10, 10);
        ASSERT_EQ(bool(board.view->CachedFlags(*p) & FlagMatch), member) << *p;
    }
    // A mirrored match frame carries the region to the mirrored points.
    board.content->matchFrame.SetOrigin(19);
    board.content->matchFrame.SetSteps(-1, 20);
    board.view->Update();
    EXPECT_TRUE(board.view->CachedFlags(MakePoint(16, 4)) & FlagMatch);
    EXPECT_FALSE(board.view->CachedFlags(MakePoint(4, 4)) & FlagMatch);
}

TEST(GoBoardView, DrawingConflictsFramesAndColours) {
    LaidOut board(9, 0, 0, 200, 200);
    const int grid = board.view->grid;
    const int p = MakePoint(5, 5);
    // A contradictory word gets bit 63 and the red cross.
    board.content->flags[p] |= FlagDot2 | FlagBlackTerritory;
    board.view->Update();
    EXPECT_TRUE(board.view->CachedFlags(p) & FlagConflict);
    RecordingDrawer drawer;
    board.view->DrawPoint(drawer, 0, 0, p, board.view->CachedFlags(p), 0, "");
    EXPECT_TRUE(drawer.Has("line 0 0 " + std::to_string(grid - 1) + " " + std::to_string(grid - 1) +
                           " 24 3"));

    // A point without bit 36 shows only the frame colour.
    RecordingDrawer frame;
    board.view->DrawPoint(frame, 10, 20, p, FlagBlack | FlagTriangle, 0, "A");
    ASSERT_EQ(frame.calls.size(), 1u);
    EXPECT_EQ(frame.calls[0].rfind("fillrect 10 20", 0), 0u);
    RecordingDrawer printed;
    printed.printing = true;
    board.view->DrawPoint(printed, 10, 20, p, FlagBlack, 0, "A");
    EXPECT_TRUE(printed.calls.empty());

    // A black stone from its picture, its label in white.
    RecordingDrawer stone;
    board.view->DrawPoint(stone, 0, 0, p, FlagBlack | FlagOnBoard, 0, "*7");
    EXPECT_TRUE(stone.Has("bitmap 2 0 0"));
    EXPECT_TRUE(stone.Has("text 7 0 0"));
    EXPECT_EQ(
        stone.Count("text 7 0 0 " + std::to_string(grid) + " " + std::to_string(grid) + " 24"), 1);

    // Colour swap with the option on draws the white picture.
    board.content->viewFrame.SetSwapColors(true);
    board.view->Update();
    {
        ScopedOption swap(kOptLibShowColorSwap, 1);
        RecordingDrawer swapped;
        board.view->DrawPoint(swapped, 0, 0, p, FlagBlack | FlagOnBoard, 0, "");
        EXPECT_TRUE(swapped.Has("bitmap 3 0 0"));
        EXPECT_FALSE(swapped.Has("bitmap 2 0 0"));
    }
    RecordingDrawer unswapped;
    board.view->DrawPoint(unswapped, 0, 0, p, FlagBlack | FlagOnBoard, 0, "");
    EXPECT_TRUE(unswapped.Has("bitmap 2 0 0"));

    // Colour-blind: a black stone, its marks and label are drawn as on white.
    board.view->colorblind = true;
    RecordingDrawer blind;
    board.view->DrawPoint(blind, 0, 0, p, FlagBlack | FlagOnBoard | FlagCross, 0, "x");
    EXPECT_TRUE(blind.Has("bitmap 3 0 0"));
    EXPECT_TRUE(
        blind.Has("text x 0 0 " + std::to_string(grid) + " " + std::to_string(grid) + " 0"));
    board.view->colorblind = false;
}

TEST(GoBoardView, EmptyPointsStarPointsAndLabelStubs) {
    LaidOut board(9, 0, 0, 200, 200);
    RecordingDrawer printer;  // printing: shapes instead of pictures
    printer.printing = true;
    const int star = MakePoint(3, 3);
    board.view->DrawPoint(printer, 0, 0, star, FlagEmpty | FlagOnBoard, 0, "");
    EXPECT_EQ(printer.Count("fillellipse"), 1);
    printer.calls.clear();
    board.view->DrawPoint(printer, 0, 0, star, FlagEmpty | FlagOnBoard | FlagNoStarPoint, 0, "");
    EXPECT_EQ(printer.Count("fillellipse"), 0);
    printer.calls.clear();
    board.view->DrawPoint(printer, 0, 0, star, FlagEmpty | FlagOnBoard, 0, "B");
    EXPECT_EQ(printer.Count("fillellipse"), 0);
    EXPECT_EQ(printer.Count("line"), 4);  // four stubs around the label
    printer.calls.clear();
    board.view->DrawPoint(printer, 0, 0, MakePoint(4, 4), FlagEmpty | FlagOnBoard, 0, "");
    EXPECT_EQ(printer.Count("line"), 2);  // two full grid lines
}

TEST(GoBoardView, ContentHandOverAndCopyBack) {
    LaidOut board(9, 0, 0, 200, 200);
    board.content->flags[MakePoint(2, 2)] = FlagWhite | FlagOnBoard;
    board.content->SetLabel(MakePoint(2, 2), "c");
    board.content->caption = "first";
    board.view->Update();

    auto other = std::make_unique<ViewData>(9);
    other->lines.Append(5);
    ViewContent* previous = board.view->SetContent(other.get());
    EXPECT_EQ(previous, board.content.get());
    EXPECT_EQ(board.content->boardView, nullptr);
    EXPECT_EQ(other->boardView, board.view.get());
    EXPECT_EQ(other->PointFlags(MakePoint(2, 2)) & ~FlagRedraw, FlagWhite | FlagOnBoard);
    EXPECT_STREQ(other->PointLabel(MakePoint(2, 2)).Text(), "c");
    EXPECT_EQ(other->usedLetters, uint64_t(1) << ('c' - 'A'));
    EXPECT_STREQ(other->Caption().Text(), "first");
    EXPECT_TRUE(other->Lines()->IsEmpty());

    // ShowContent copies a content into the current one and updates.
    auto shown = EmptyBoard(9);
    shown->flags[MakePoint(7, 7)] = FlagBlack | FlagOnBoard;
    board.view->ShowContent(*shown);
    EXPECT_EQ(other->PointFlags(MakePoint(7, 7)), FlagBlack | FlagOnBoard);
    EXPECT_EQ(board.view->CachedFlags(MakePoint(7, 7)) & ~FlagRedraw, FlagBlack | FlagOnBoard);
}

TEST(GoBoardView, BordersFollowTheOrientationAndDotsShareTheCorners) {
    LaidOut board(9, 0, 0, 200, 200);
    const int last = board.view->grid - 1;
    const int p = MakePoint(5, 5);
    const uint64_t word = FlagEmpty | FlagOnBoard | FlagBorderLeft;
    struct Case {
        int orientation;
        std::string line;  // the border line in colour 9
    };
    const Case cases[] = {
        {0, "line 0 0 0 " + std::to_string(last) + " 9 1"},
        {2, "line " + std::to_string(last) + " 0 " + std::to_string(last) + " " +
                std::to_string(last) + " 9 1"},
        {1, "line 0 0 " + std::to_string(last) + " 0 9 1"},
        {7, "line 0 " + std::to_string(last) + " " + std::to_string(last) + " " +
                std::to_string(last) + " 9 1"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        board.view->orientation = cases[i].orientation;
        RecordingDrawer drawer;
        board.view->DrawPoint(drawer, 0, 0, p, word, 0, "");
        EXPECT_EQ(drawer.Count("line"), 2 + 2) << "case " << i;  // grid lines and the border pair
        EXPECT_TRUE(drawer.Has(cases[i].line)) << "case " << i;
    }
    board.view->orientation = 0;
    // One dot in the middle; two dots in their corners.
    RecordingDrawer one;
    board.view->DrawPoint(one, 0, 0, p, FlagEmpty | FlagOnBoard | FlagDot1, 0, "");
    const int d = board.view->grid / 4 + 1;
    const int at = (board.view->grid - d) / 2;
    EXPECT_TRUE(one.Has("fillellipse " + std::to_string(at) + " " + std::to_string(at) + " " +
                        std::to_string(d)));
    RecordingDrawer two;
    board.view->DrawPoint(two, 0, 0, p, FlagEmpty | FlagOnBoard | FlagDot1 | FlagDot4, 0, "");
    EXPECT_EQ(two.Count("fillellipse"), 2);
    EXPECT_FALSE(two.Has("fillellipse " + std::to_string(at) + " " + std::to_string(at)));
}
