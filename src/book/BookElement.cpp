// BookElement: construction, copying and the error text.
#include "book/BookElement.h"

#include <cstring>
#include <utility>

BookElement::BookElement(int type_) : type(type_) {}

BookElement::BookElement(const String8& text) {
    Parse(text);
}

BookElement::BookElement(const BookElement& other) {
    *this = other;
}

BookElement& BookElement::operator=(const BookElement& other) {
    if (this != &other) {
        type = other.type;
        languages = other.languages;
        id = other.id;
        m_errors.reset();
        if (other.m_errors != nullptr) {
            m_errors = std::make_unique<ErrorText>();
            m_errors->text = other.m_errors->text;
        }
        body = other.body;
        line = other.line;
        source = other.source;
        attributes.Clear();
    }
    return *this;
}

BookElement::~BookElement() = default;

void BookElement::Swap(BookElement& other) {
    std::swap(type, other.type);
    languages.Swap(other.languages);
    id.Swap(other.id);
    m_errors.swap(other.m_errors);
    body.Swap(other.body);
    attributes.Swap(other.attributes);
    std::swap(line, other.line);
    std::swap(source, other.source);
}

void BookElement::Clear() {
    type = bookelem::none;
    languages.Clear();
    id.Reset();
    m_errors.reset();
    body.Reset();
    attributes.Clear();
    line = 0;
    source = 0;
}

const String8& BookElement::Errors() const {
    static const String8 none;
    return m_errors != nullptr ? m_errors->text : none;
}

namespace {

// Errors longer than this are looked up through their hashed lines.
constexpr int kHashErrorsFrom = 2048;

}  // namespace

void BookElement::IndexErrorLines() {
    ErrorText& e = *m_errors;
    const String8& errors = e.text;
    if (e.lines == nullptr || e.bytesIndexed > errors.Length()) {
        e.lines = std::make_unique<std::unordered_set<std::string>>();
        e.bytesIndexed = 0;
    }
    int start = e.bytesIndexed;
    if (start > 0 && start < errors.Length() && errors[start] == '\n') ++start;
    while (start < errors.Length()) {
        const char* from = errors.Text() + start;
        const auto* end =
            static_cast<const char*>(std::memchr(from, '\n', size_t(errors.Length() - start)));
        const int length = end != nullptr ? int(end - from) : errors.Length() - start;
        e.lines->emplace(from, size_t(length));
        start += length + 1;
    }
    e.bytesIndexed = errors.Length();
}

void BookElement::AppendError(const String8& message) {
    if (message.IsEmpty()) return;
    if (m_errors == nullptr) m_errors = std::make_unique<ErrorText>();
    String8& errors = m_errors->text;
    if (errors.Length() >= kHashErrorsFrom && message.FindChar('\n') < 0) {
        IndexErrorLines();
        if (!m_errors->lines->emplace(message.Text(), size_t(message.Length())).second) return;
        errors.AppendIfNotEmpty('\n');
        errors.Append(message);
        m_errors->bytesIndexed = errors.Length();
        return;
    }
    // Compared as whole lines: a message that is only part of an earlier one is still new. A
    // message of several lines matches where it starts at a line start and ends at a line end.
    const int length = message.Length();
    for (int start = 0; start + length <= errors.Length();) {
        if (std::memcmp(errors.Text() + start, message.Text(), length) == 0 &&
            (start + length == errors.Length() || errors[start + length] == '\n')) {
            return;
        }
        const char* next = static_cast<const char*>(
            std::memchr(errors.Text() + start, '\n', errors.Length() - start));
        if (next == nullptr) break;
        start = static_cast<int>(next - errors.Text()) + 1;
    }
    errors.AppendIfNotEmpty('\n');
    errors.Append(message);
}
