// ViewRectReport: where the views of the program's windows lie, written to a file so that a
// script driving the program from outside (xdotool under Xvfb) can click a page edge, a
// paragraph or a board point. Off unless the environment variable FOLIANS_VIEW_RECTS names the
// file; then each window host hands its view tree over after drawing, and the file is replaced
// atomically whenever the lines of any window changed. The file holds one block per window:
//
//   window <x> <y> <w> <h> title="..."        the view area in the window (window coordinates)
//   <kind> <x> <y> <w> <h> [key=value ...]    one line per view of interest
//   keyfocus <x> <y> <w> <h>                  the view Tab stopped at, if any
//
// Rectangles are whole pixels in the window's coordinates (what `xdotool mousemove --window`
// takes); texts are quoted with \" and \\ escaped and line breaks as \n. Views say what they
// are through View::reportRects; only visible views that reach into the view area are written.
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/ViewGeometry.h"

class View;

// The lines of one window, collected while its views are walked.
class ViewReport {
  public:
    // area: the view area in the window's coordinates (the root view's origin at its corner).
    explicit ViewReport(const ViewRect& area) : m_area(area) {}

    // Adds "kind x y w h fields" for rect of view (view's coordinates); nothing when the
    // rectangle lies outside the view area. fields may be empty.
    void Add(const View& view, const ViewRect& rect, std::string_view kind, std::string_view fields);
    // The view's whole bounds.
    void Add(const View& view, std::string_view kind, std::string_view fields);
    // text in double quotes, escaped as the file writes texts; at most maxBytes of it (cut at
    // a character boundary).
    static std::string Quote(std::string_view text, size_t maxBytes = 200);

    const std::string& Text() const { return m_text; }

  private:
    ViewRect m_area;     // window coordinates of the root view's area
    std::string m_text;  // the lines so far
};

namespace viewrectreport {

// The report file named by FOLIANS_VIEW_RECTS; empty when the report is off.
std::string Path();
// The block of a window: its "window" line, then the lines of every visible view of the tree
// under root, depth first in drawing order.
std::string Describe(const View& root, const ViewRect& area, std::string_view title);
// Keeps block as the lines of window key (replacing the window's earlier block) and writes
// every window's block to path when anything changed; false when the write failed.
bool Update(const std::string& path, const void* key, const std::string& block);
// The window key is gone: its block leaves the file.
bool Remove(const std::string& path, const void* key);

}  // namespace viewrectreport
