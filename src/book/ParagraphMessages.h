// Messages of the paragraph markup parser, appended to the error text of the paragraph's
// element. They are kept exactly as they stand: authors search for them, and the book shows
// them in its error paragraphs.
#pragma once

namespace paramsg {
constexpr const char* boldOpen = "bold not terminated properly";
constexpr const char* italicOpen = "italic not terminated properly";
constexpr const char* underlineOpen = "underline not terminated properly";
constexpr const char* elementOpen = "<> element not terminated properly";
constexpr const char* nestedElement = "nested <> elements not allowed yet";
constexpr const char* closingWithoutOpening = "closing </> element without opening element";
constexpr const char* closingMessedUp = "closing </> element messed up";
constexpr const char* tagsDontMatch = "open/close tags don't match: ";  // + opening/closing
constexpr const char* coordinateWithoutLabel = "coordinate in text without letter on board";
}  // namespace paramsg
