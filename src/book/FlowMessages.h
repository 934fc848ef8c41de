// Messages the flows add to their element's errors while reading attributes and building
// display runs. Kept exactly as they stand: authors search for them, and the book shows them
// in its error paragraphs.
#pragma once

namespace flowmsg {
constexpr const char* badStyle = "style must be normal, text, block, indent, hanging, or bullet";
constexpr const char* badAlign = "align must be left, right, or center";
constexpr const char* emptyParagraph = "paragraphs can't be empty";
constexpr const char* noText = "paragraph has no text";
// The text a blank paragraph shows, and what it becomes when marked as a note.
constexpr const char* emptyParagraphText = "EMPTY PARAGRAPH";
constexpr const char* emptyNoteText = "EMPTY NOTE";
}  // namespace flowmsg

// The web site of the book store that "buy" elements link to, and the page listing its books.
namespace storelink {
constexpr const char* host = "www.folians.net";
constexpr const char* booksPage = "/books.html";
}  // namespace storelink
