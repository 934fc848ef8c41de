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
        errors = other.errors;
        body = other.body;
        line = other.line;
        attributes.Clear();
        m_errorLines.reset();
        m_errorBytesIndexed = 0;
    }
    return *this;
}

BookElement::~BookElement() = default;

void BookElement::Swap(BookElement& other) {
    std::swap(type, other.type);
    languages.Swap(other.languages);
    id.Swap(other.id);
    errors.Swap(other.errors);
    body.Swap(other.body);
    attributes.Swap(other.attributes);
    std::swap(line, other.line);
    m_errorLines.swap(other.m_errorLines);
    std::swap(m_errorBytesIndexed, other.m_errorBytesIndexed);
}

void BookElement::Clear() {
    type = bookelem::none;
    languages.Clear();
    id.Reset();
    errors.Reset();
    body.Reset();
    attributes.Clear();
    line = 0;
    m_errorLines.reset();
    m_errorBytesIndexed = 0;
}

namespace {

// Errors longer than this are looked up through their hashed lines.
constexpr int kHashErrorsFrom = 2048;

}  // namespace

void BookElement::IndexErrorLines() {
    if (m_errorLines == nullptr || m_errorBytesIndexed > errors.Length()) {
        m_errorLines = std::make_unique<std::unordered_set<std::string>>();
        m_errorBytesIndexed = 0;
    }
    int start = m_errorBytesIndexed;
    if (start > 0 && start < errors.Length() && errors[start] == '\n') ++start;
    while (start < errors.Length()) {
        const char* from = errors.Text() + start;
        const auto* end =
            static_cast<const char*>(std::memchr(from, '\n', size_t(errors.Length() - start)));
        const int length = end != nullptr ? int(end - from) : errors.Length() - start;
        m_errorLines->emplace(from, size_t(length));
        start += length + 1;
    }
    m_errorBytesIndexed = errors.Length();
}

void BookElement::AppendError(const String8& message) {
    if (message.IsEmpty()) return;
    if (errors.Length() >= kHashErrorsFrom && message.FindChar('\n') < 0) {
        IndexErrorLines();
        if (!m_errorLines->emplace(message.Text(), size_t(message.Length())).second) return;
        errors.AppendIfNotEmpty('\n');
        errors.Append(message);
        m_errorBytesIndexed = errors.Length();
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
