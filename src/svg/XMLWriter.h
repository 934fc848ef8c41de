// XMLWriter: the diagram module's small builder of indented XML text (the SVG writer's only
// tool; the core's XMLFileWriter is a separate writer for files).
//
// Every start tag begins on a new line indented by one TAB per open element; attributes follow
// while the tag is open; an element with text stays on one line, an element with children ends
// on its own line, and (with preferSelfClosing) an empty element is closed as "/>".
// Texts are UTF-8. Escaping works per code point, so it never cuts a sequence: markup
// characters become references, a line break (CR, CR LF, LF, U+2028) becomes one LF, and
// anything XML 1.0 cannot hold (control bytes other than TAB, LF and CR, U+FFFE, U+FFFF, bytes
// of no well-formed sequence) becomes U+FFFD, so the result is always well-formed as long as
// tag and attribute names are XML names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "svg/Stack.h"

namespace Kirvano {

class XMLWriter {
  public:
    // Ends a start tag still open, then a line break, the indentation and "<name"; with a
    // non-empty id also the attribute id. The element becomes the innermost open one.
    void openTag(std::string_view name, std::string_view id = {});
    // ' name="value"' with value escaped for an attribute; only while a start tag is open.
    void stringAttribute(std::string_view name, std::string_view value);
    // The same with the integer in plain decimal.
    void intAttribute(std::string_view name, int64_t value);
    // The same with value in decimal with at most digits fraction digits (NumberText D form).
    void doubleAttribute(std::string_view name, double value, int digits);
    // Ends a start tag still open and appends text escaped as element content.
    void appendText(std::string_view text);
    // Closes the innermost element as "/>" when it is empty, else with "</name>" (on a new line
    // when it holds children). Nothing is appended when no element is open.
    void closeTag(std::string_view name);
    // A line break and one TAB per open element.
    void newlineIndent();
    // Appends text escaped for an attribute value (attributeMode) or for element content.
    void appendEscaped(std::string_view text, bool attributeMode);

    // The text written so far.
    const std::string& text() const { return file; }
    std::string takeText() { return std::move(file); }

    // --- Data (see the header comment for the output rules) ------------------------------------
    std::string file;               // the text written so far
    bool tagHasContent = false;     // the innermost open element received text
    bool incompleteTag = false;     // a start tag is open and still lacks its ">"
    bool preferSelfClosing = true;  // an element without children or text is closed as "/>"
    Stack<std::string> tagStack;    // names of the open elements, innermost last

  private:
    void endStartTag();
};

}  // namespace Kirvano
