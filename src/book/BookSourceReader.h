// BookSourceReader: cuts book source text into the texts of its elements.
//
// An element is a line beginning with "::" together with the lines after it up to the next
// empty line or "::" line; a block of other lines is a paragraph. Any number of empty lines
// separates elements; a line of only spaces, tabs and CRs counts as empty. Every CR and NUL
// byte is dropped and a UTF-8 byte-order mark at the start is removed. Bytes that are not
// well-formed UTF-8 are replaced by U+FFFD, as in a package, and the first element where that
// happened is remembered for one message. No line of text is ever
// dropped: each one ends up in exactly one element. The reader counts lines, so each element
// knows the line where it began.
//
// Use: open; while CurrentText() is not empty, parse it (ParseCurrent) and use the element,
// then NextElement.
#pragma once

#include <memory>
#include <vector>

#include "foundation/String8.h"

class BookElement;
class FileStream;
struct FileIdentity;

class BookSourceReader {
  public:
    BookSourceReader();
    BookSourceReader(const BookSourceReader&) = delete;
    BookSourceReader& operator=(const BookSourceReader&) = delete;
    ~BookSourceReader();

    // Opens the file and reads its first element. A file that cannot be opened gives a reader
    // at its end with no element; false then.
    bool Open(const String8& path);
    // The same over a text in memory (copied; read up to its first NUL).
    void OpenString(const String8& text);

    // The file read (false for a text in memory or a file not opened) and, in any case, the
    // bytes of the whole source in size.
    bool Identify(FileIdentity& out) const;

    // The text of the current element, its lines joined with LF; empty when none is left.
    const String8& CurrentText() const { return m_current; }
    // The line (from 1) where the current element began; 0 when there is none.
    int CurrentLine() const { return m_currentLine; }
    // Makes the next element current.
    void NextElement();
    // The line of the first element whose text was not well-formed UTF-8 (repaired); 0: none.
    int FirstRepairedLine() const { return m_firstRepairedLine; }
    // Clears element and parses the current text into it, with its line.
    void ParseCurrent(BookElement& element) const;
    // Parses the current element and every one after it, appending them to elements.
    void ReadAll(std::vector<std::unique_ptr<BookElement>>& elements);

  private:
    // Reads the next line into line (CRs and NULs dropped, a blank line emptied, the mark
    // removed from the first line); sets m_atEnd at the end of the stream.
    void ReadLine(String8& line);
    // Replaces what is not well-formed UTF-8 in the current element's text, noting its line.
    void RepairCurrent();

    std::unique_ptr<FileStream> m_stream;  // the open stream; null before Open
    String8 m_text;                        // OpenString: the text the stream reads
    String8 m_current;                     // text of the current element; empty: none left
    String8 m_lookahead;      // a line read after the current element: the next one's first
    int m_currentLine = 0;    // line where the current element began
    int m_lookaheadLine = 0;  // line number of m_lookahead
    int m_linesRead = 0;      // lines read so far
    int m_firstRepairedLine = 0;  // see FirstRepairedLine
    bool m_atEnd = true;      // the stream delivered its last byte (or never opened)
    bool m_firstLine = true;  // no line read yet (for the byte-order mark)
};
