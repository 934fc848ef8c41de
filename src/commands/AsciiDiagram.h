// The ASCII diagram of a board picture, as the copy command puts it on the clipboard: plain text
// with an optional coordinate frame, or the wiki form whose lines begin with "$$". Stones are X
// and O (B and W when marked, # and @ with a square), move numbers 1 to 9 stand as digits, empty
// points as "." (a star point ","), and every line ends with CR LF.
#pragma once

class String8;
class ViewContent;

// How the diagram is written.
struct AsciiDiagramStyle {
    int toPlay = 1;       // colour to play (2 white, anything else black): the wiki header
    bool wiki = false;    // "$$" lines; labels in lower case; move 10 as " 0"
    bool coords = false;  // coordinates: a frame of letters and row numbers without wiki, a
                          // "c" in the wiki header
};

// Replaces out with the diagram of the shown rectangle of view.
void WriteAsciiDiagram(const ViewContent& view, const AsciiDiagramStyle& style, String8& out);
