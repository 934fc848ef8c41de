// FolianPosition: a reading position in a book layout: the number of a block among the counted
// blocks of the whole book, and a text offset in it; (-1, 0) means none.
#pragma once

struct FolianPosition {
    int block = -1;  // counted block number through all sections; -1: none
    int offset = 0;  // code-point offset in the block's text

    bool operator==(const FolianPosition& other) const = default;
};
