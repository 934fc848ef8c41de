// Messages of the book source syntax, added to an element's error text. They are kept exactly as
// they stand: authors search for them, and the book shows them in its error paragraphs.
#pragma once

namespace bookmsg {
constexpr const char* openingParenthesis = "opening parenthesis while reading tag";
constexpr const char* hashMark = "hash mark in wrong place";
constexpr const char* closingParenthesis = "closing parenthesis in wrong place";
constexpr const char* blankInClass = "white space while reading class";
constexpr const char* blankInId = "white space while reading ID";
constexpr const char* missingSpace = "missing space after tag";
// The following four come after the offending character.
constexpr const char* tagFirstChar = " : first char of attribute or element must be A-Z or a-z";
constexpr const char* tagChar = " : char of ID must be A-Z, a-z, 0-9, or underscore";
constexpr const char* idFirstChar = " : first char of ID must be unicode letter or digit";
constexpr const char* idChar =
    " : char of ID must be unicode letter, digit, dash, underscore, or period";
constexpr const char* noTag = "wrong element syntax";
constexpr const char* obsoleteClass = "class is obsolete: ";  // + the class
constexpr const char* idOfLanguages = "ID can't consist entirely of language tags - ";  // + id
constexpr const char* unknownElement = ": unknown element type";  // after the tag
constexpr const char* missingQuote = "missing closing quote on attribute";
constexpr const char* unknownAttribute = "unknown attribute type: ";            // + the name
constexpr const char* repeatedAttribute = "repeated attribute: ";               // + name=value
constexpr const char* wrongAttribute = "wrong attribute for element type: ::";  // + tag
constexpr const char* wrongAttributeHas = " has ";                              // + name
// Followed by two LFs and the body.
constexpr const char* valueWithEquals = "non-value element has value - space around equal sign?";
constexpr const char* valueWithoutEquals = "non-value element has value - missing line break?";
}  // namespace bookmsg
