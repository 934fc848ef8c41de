// The whole book as Markdown with inline HTML: headings, anchors for flow ids, paragraph
// alignment, diagrams as inline SVG figures with their captions, pictures as links to the book
// server, and a page-break mark before every block that starts a page. Every id, caption and
// picture name comes from the book file, so ids and captions are escaped for HTML and picture
// names percent-encoded; the paragraph texts escape their own markup.
#pragma once

#include <string>

class FolianLayout;

// out = the layout's book as Markdown; false, out empty, when the layout shows no book.
bool BookAsMarkdown(const FolianLayout& layout, std::string& out);
