// FolianPage: one page of a laid-out book with its frames in placement order, its chapter and
// contents marks, its running head and the handle of the view that took its frames.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "book/BookFrame.h"
#include "foundation/String8.h"

class FolianPage {
  public:
    FolianPage() = default;
    FolianPage(const FolianPage&) = delete;
    FolianPage& operator=(const FolianPage&) = delete;
    virtual ~FolianPage() = default;

    // Deletes every frame of block; true when at least one was removed.
    bool RemoveFramesOfBlock(const BookBlock* block);
    // Deletes the frames; both marks false, empty header, null handle.
    void Clear();
    // Appends frame (owned from now on).
    void AppendFrame(std::unique_ptr<BookFrame> frame) { frames.push_back(std::move(frame)); }
    // The first frame's block and, through start, that frame's start when it is a text frame,
    // else 0; null (start 0) for a page without frames.
    BookBlock* FirstBlock(int* start = nullptr) const;

    std::vector<std::unique_ptr<BookFrame>> frames;  // in placement order, owned
    bool isContents = false;     // the page belongs to the table of contents
    bool startsChapter = false;  // a chapter begins on this page
    String8 headerText;          // running head
    intptr_t viewHandle = 0;     // stored by the view that took the frames; 0 when none did
};
