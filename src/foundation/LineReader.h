// LineReader: reads a text file line by line, dropping CR and blank-only content.
#pragma once

#include "foundation/FileStream.h"
#include "foundation/String8.h"

class LineReader {
  public:
    // Opens path for reading and reads the first line into Line(); a file that cannot be opened
    // starts at the end.
    explicit LineReader(const String8& path);

    // out becomes the next line without CR and LF; a line of only TAB, VT, FF and space comes
    // back empty. True when the line is not empty. The last line may come back together with
    // the end flag.
    bool NextLine(String8& out);
    // The line read by the constructor.
    const String8& Line() const { return m_line; }
    // The end of the file was reached, or reading stopped there (Stream().Failure() says why).
    bool AtEnd() const { return m_atEnd; }
    // The stream read, for its failure after the end.
    const FileStream& Stream() const { return m_stream; }
    // Whether text holds only TAB, VT, FF and space.
    static bool IsBlank(const String8& text) { return text.IsBlank(); }

  private:
    FileStream m_stream;  // mode kRead on the path
    String8 m_line;       // the first line, read at construction
    bool m_atEnd;         // GetChar answered -1
};
