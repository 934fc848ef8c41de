// XMLWriter: indentation, self-closing and escaping.
#include "svg/XMLWriter.h"

#include "foundation/XmlChars.h"
#include "svg/ModuleText.h"
#include "svg/NumberText.h"

namespace Kirvano {

void XMLWriter::endStartTag() {
    if (incompleteTag) {
        file += '>';
        incompleteTag = false;
    }
}

void XMLWriter::newlineIndent() {
    file += '\n';
    file.append(tagStack.count(), '\t');
}

void XMLWriter::openTag(std::string_view name, std::string_view id) {
    endStartTag();
    newlineIndent();
    file += '<';
    file += name;
    tagHasContent = false;
    incompleteTag = true;
    tagStack.push(std::string(name));
    if (!id.empty()) {
        file += " id=\"";
        appendEscaped(id, true);
        file += '"';
    }
}

void XMLWriter::stringAttribute(std::string_view name, std::string_view value) {
    file += ' ';
    file += name;
    file += "=\"";
    appendEscaped(value, true);
    file += '"';
}

void XMLWriter::intAttribute(std::string_view name, int64_t value) {
    stringAttribute(name, std::to_string(value));
}

void XMLWriter::doubleAttribute(std::string_view name, double value, int digits) {
    stringAttribute(name, decimalText(value, digits));
}

void XMLWriter::appendText(std::string_view text) {
    endStartTag();
    appendEscaped(text, false);
    tagHasContent = true;
}

void XMLWriter::closeTag(std::string_view name) {
    if (preferSelfClosing && incompleteTag && !tagHasContent && tagStack.pop()) {
        file += "/>";
        incompleteTag = false;
        return;
    }
    endStartTag();
    if (tagStack.pop()) {
        if (!tagHasContent) newlineIndent();
        file += "</";
        file += name;
        file += '>';
    }
    tagHasContent = false;
}

void XMLWriter::appendEscaped(std::string_view text, bool attributeMode) {
    size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c < 0x80) {
            switch (c) {
                case '&': file += "&amp;"; break;
                case '<': file += "&lt;"; break;
                case '>': file += "&gt;"; break;
                case '"': file += attributeMode ? "&quot;" : "\""; break;
                case '\'': file += attributeMode ? "&apos;" : "'"; break;
                case '\r':
                    // CR LF is one character, as is a lone CR: one line feed either way.
                    if (pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
                    file += '\n';
                    break;
                default:
                    if (IsXmlForbiddenControl(c)) {
                        file += kXmlReplacementChar;
                    } else {
                        file += char(c);
                    }
            }
            ++pos;
            continue;
        }
        size_t length = 0;
        const int32_t cp = decodeCodePoint(text, pos, length);
        if (cp == 0x2028) {
            file += '\n';
        } else if (cp < 0 || !IsXmlChar(uint32_t(cp))) {
            file += kXmlReplacementChar;
        } else {
            file.append(text.substr(pos, length));
        }
        pos += length;
    }
}

}  // namespace Kirvano
