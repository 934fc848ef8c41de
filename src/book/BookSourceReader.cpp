// Cutting book source text into elements.
#include "book/BookSourceReader.h"

#include <algorithm>
#include <cstring>

#include "book/BookElement.h"
#include "foundation/FileStream.h"

namespace {

// Appends count bytes, growing text by doubling: one element may be a long text.
void AppendGrowing(String8& text, const char* bytes, int count) {
    const int needed = text.Length() + count;
    if (needed > text.MaxLength()) text.Reserve(needed, std::min(needed, 1 << 28));
    text.AppendBytes(bytes, count);
}

// Appends a line's bytes without its CRs and NULs; blank becomes false at a byte other than
// those, space and tab.
void AppendLineBytes(String8& line, const char* bytes, int count, bool& blank) {
    for (int i = 0; blank && i < count; ++i) {
        const char c = bytes[i];
        blank = c == ' ' || c == '\t' || c == '\r' || c == '\0';
    }
    if (std::memchr(bytes, '\r', size_t(count)) == nullptr &&
        std::memchr(bytes, '\0', size_t(count)) == nullptr) {
        AppendGrowing(line, bytes, count);
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (bytes[i] != '\r') line.AppendChar(bytes[i]);  // AppendChar drops a NUL
    }
}

}  // namespace

BookSourceReader::BookSourceReader() = default;
BookSourceReader::~BookSourceReader() = default;

bool BookSourceReader::Open(const String8& path) {
    m_stream = std::make_unique<FileStream>(path, FileStream::kRead);
    const bool opened = m_stream->IsOpen();
    m_atEnd = !opened;
    NextElement();
    return opened;
}

bool BookSourceReader::Identify(FileIdentity& out) const {
    out = FileIdentity{};
    if (m_stream != nullptr && m_stream->Identify(out)) return true;
    out.size = m_text.Length();
    return false;
}

void BookSourceReader::OpenString(const String8& text) {
    m_text = text;
    m_stream = std::make_unique<FileStream>(m_text.Text());
    m_atEnd = false;
    NextElement();
}

void BookSourceReader::ReadLine(String8& line) {
    line.Clear();
    ++m_linesRead;
    bool blank = true;
    // The bytes are taken a block of the stream at a time, up to the LF.
    for (;;) {
        int count = 0;
        const char* bytes = m_stream->Buffered(count);
        if (bytes == nullptr) {
            m_atEnd = true;
            break;
        }
        const auto* lf = static_cast<const char*>(std::memchr(bytes, '\n', size_t(count)));
        const int n = lf != nullptr ? int(lf - bytes) : count;
        AppendLineBytes(line, bytes, n, blank);
        m_stream->Skip(lf != nullptr ? n + 1 : n);
        if (lf != nullptr) break;
    }
    if (m_firstLine) {
        m_firstLine = false;
        if (line.StartsWith("\xEF\xBB\xBF", true)) {
            line.DeleteFirst(3);
            blank = true;
            for (int i = 0; i < line.Length() && blank; ++i)
                blank = line[i] == ' ' || line[i] == '\t';
        }
    }
    if (blank) line.Clear();
}

void BookSourceReader::NextElement() {
    m_current.Swap(m_lookahead);
    m_lookahead.Clear();
    m_currentLine = m_lookaheadLine;
    while (m_current.IsEmpty() && !m_atEnd) {
        ReadLine(m_current);
        m_currentLine = m_linesRead;
    }
    if (m_current.IsEmpty()) {
        m_currentLine = 0;
        return;
    }
    while (!m_atEnd) {
        ReadLine(m_lookahead);
        m_lookaheadLine = m_linesRead;
        if (m_lookahead.IsEmpty()) break;
        if (m_lookahead.StartsWith("::", true)) break;  // the next element's first line
        m_current.AppendChar('\n');
        AppendGrowing(m_current, m_lookahead.Text(), m_lookahead.Length());
        m_lookahead.Clear();
    }
    RepairCurrent();
}

void BookSourceReader::RepairCurrent() {
    if (m_current.ReplaceInvalidUTF8() && m_firstRepairedLine == 0) {
        m_firstRepairedLine = m_currentLine;
    }
}

void BookSourceReader::ReadAll(std::vector<std::unique_ptr<BookElement>>& elements) {
    for (; !m_current.IsEmpty(); NextElement()) {
        auto element = std::make_unique<BookElement>();
        ParseCurrent(*element);
        elements.push_back(std::move(element));
    }
}

void BookSourceReader::ParseCurrent(BookElement& element) const {
    element.Clear();
    element.Parse(m_current);
    element.line = m_currentLine;
}
