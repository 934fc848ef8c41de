// LineReader over a read FileStream.
#include "foundation/LineReader.h"

LineReader::LineReader(const String8& path) : m_stream(path, FileStream::kRead), m_atEnd(false) {
    if (m_stream.HasFile()) {
        (void)NextLine(m_line);
    } else {
        m_atEnd = true;
    }
}

bool LineReader::NextLine(String8& out) {
    out.Clear();
    for (;;) {
        const int32_t c = m_stream.GetChar();
        if (c == -1) {
            m_atEnd = true;
            break;
        }
        if (c == '\n') break;
        if (c != '\r') out.AppendChar(static_cast<char>(c));
    }
    if (out.IsBlank()) out.Clear();
    return !out.IsEmpty();
}
