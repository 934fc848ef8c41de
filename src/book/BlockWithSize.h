// BlockWithSize: one block of a page-filling run as measured for the run's format: the
// height it needs, the space below it, its keep-with-next mark, the sizes of its figure and
// caption, whether it stands in one row with the next figure, and the first piece of a text
// block made while measuring (reused when it is placed into a whole column).
#pragma once

#include <memory>

#include "book/BookFrame.h"

class BookBlock;

class BlockWithSize {
  public:
    // Keep-with-next marks.
    enum Keep { kKeepNone = 0, kKeepFigure = 1, kKeepParagraph = 2, kKeepHeading = 3 };

    explicit BlockWithSize(BookBlock* b) : block(b) {}
    BlockWithSize(const BlockWithSize&) = delete;
    BlockWithSize& operator=(const BlockWithSize&) = delete;
    virtual ~BlockWithSize() = default;

    BookBlock* block;        // the block measured, not owned
    float height = 0;        // text: its first piece in a whole column; figure: figure +
                             // caption + problem allowance; buy block: 40
    float pieceHeight = 0;   // the same; for text the height of measuredPiece
    float spaceAfter = 0;    // vertical space below the block, points
    int keep = kKeepNone;    // Keep
    int captionWidth = 0;    // caption width as measured
    int captionHeight = 0;   // caption height; 0 without a caption
    int figureWidth = 0;     // drawn figure width
    int figureHeight = 0;    // drawn figure height
    bool rowWithNext = false;  // this floating figure and the next block stand in one row
    std::unique_ptr<BookFrameText> measuredPiece;  // first piece of a text block, until used
};
