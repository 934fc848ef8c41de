// FlowBook: include elements. An include reads a book source file of includeFolder (a source
// book's own folder), else of the resource folder, in place; its flows sit between the include
// (start marker) and an end marker the book appends, so that writing the book writes the
// include line and not the included text.
//
// The book keeps the chain of files being read: a file already on it (a cycle, by name or by
// device and inode), one nested deeper than kMaxIncludeDepth, and a url that leads out of that
// folder (a ".." component, or a symbolic link pointing elsewhere) are not read; a
// heading "::include" with the message stands in their place, as for a file that cannot be
// opened. A file may be included again (by any of its names: hard links are one file), but
// all that is read again (the whole of such an include, with what it includes) is at most
// inputlimits::kMaxRereadIncludeBytes of element text and kMaxRereadIncludeElements elements.
// The bytes of the book's own file and of every include file read, blank lines and all, are
// at most kMaxFileBytes together; an include that would pass it is not read. At a limit the
// include being read stops with the heading and its message, and no later include is read
// (nor gets a heading of its own).
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "book/BookSourceReader.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowInclude.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "foundation/FileStream.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"
#include "foundation/VisibleText.h"

namespace {

// The path with symbolic links, "." and ".." resolved as far as it exists; the path itself
// when that fails.
std::filesystem::path Resolved(const String8& path) {
    std::error_code error;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::path(path.Text()), error);
    return error ? std::filesystem::path(path.Text()) : resolved;
}

// Whether some "/"-separated component of url is "..".
bool HasParentComponent(const String8& url) {
    String8 rest = url;
    String8 part;
    while (rest.SplitAtChar('/', &part)) {
        if (part == "..") return true;
    }
    return rest == "..";
}

// Whether path lies inside folder (both resolved).
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

FlowInclude* FlowBook::MakeInclude() {
    currentGoData = nullptr;
    currentDiagram = nullptr;
    diagrams.Clear();
    return new FlowInclude();
}

void FlowBook::SetSourcePath(const String8& path) {
    m_includeChain.clear();
    m_includeChainFiles.clear();
    if (!path.IsEmpty()) m_includeChain.emplace_back(Resolved(path).c_str());
}

void FlowBook::CountOwnSource(const BookSourceReader& reader) {
    FileIdentity file;
    if (reader.Identify(file)) m_includeChainFiles.emplace_back(file.device, file.inode);
    m_bookBytes += file.size;
}

bool FlowBook::CountIncluded(const String8& text) {
    if (m_includeDepth == 0) return true;
    if (m_includeLimitMet) return false;
    if (m_rereadDepth > 0) {
        m_rereadBytes += text.Length();
        ++m_rereadElements;
    }
    if (m_bookBytes <= inputlimits::kMaxFileBytes &&
        m_rereadBytes <= inputlimits::kMaxRereadIncludeBytes &&
        m_rereadElements <= inputlimits::kMaxRereadIncludeElements) {
        return true;
    }
    m_includeLimitMet = true;
    AddIncludeLimitHeading();
    return false;
}

void FlowBook::AddIncludeLimitHeading() {
    String8 message = flowmsg::includeLimit;
    if (m_bookBytes > inputlimits::kMaxFileBytes) {
        message.AppendInt64(inputlimits::kMaxFileBytes);
        message << " bytes" << flowmsg::includeBookLimit;
    } else if (m_rereadBytes > inputlimits::kMaxRereadIncludeBytes) {
        message.AppendInt64(inputlimits::kMaxRereadIncludeBytes);
        message << " bytes" << flowmsg::includeRereadLimit;
    } else {
        message.AppendInt(inputlimits::kMaxRereadIncludeElements);
        message << " elements" << flowmsg::includeRereadLimit;
    }
    message << flowmsg::includeNotReadRest;
    for (size_t i = 0; i < m_includeChain.size(); ++i) {
        if (i > 0) message << " > ";
        AppendQuotedText(m_includeChain[i], message);
    }
    AddIncludeHeading(message);
}

void FlowBook::AddIncludeHeading(const String8& message) {
    FlowPara* heading = AppendParagraph(String8(flowmsg::includeHeading), 2, nullptr);
    heading->element.line = m_includeLine;
    heading->element.source = m_includeSource;
    heading->AddError(message);
}

void FlowBook::ReadInclude(FlowInclude* include) {
    String8 folder = !includeFolder.IsEmpty() ? includeFolder
                     : gFileHooks != nullptr ? gFileHooks->GetResourceFolder()
                                             : String8();
    String8 path = folder;
    if (!path.EndsWith("/", true)) path << "/";
    path << include->url;

    m_includeLine = include->element.line;
    m_includeSource = include->element.source;
    const std::filesystem::path resolved = Resolved(path);
    String8 chain;
    for (const String8& open : m_includeChain) {
        AppendQuotedText(open, chain);
        chain << " > ";
    }
    AppendQuotedText(String8(resolved.c_str()), chain);

    if (m_includeLimitMet) {
        // Not read, without a heading of its own: the heading where the limit was met says
        // that no include is read from there on (a book may hold 100,000 includes).
    } else if (folder.IsEmpty() || HasParentComponent(include->url) ||
        !IsInside(resolved, Resolved(folder))) {
        String8 message = flowmsg::includeOutside;
        AppendQuotedText(include->url, message);
        AddIncludeHeading(message);
    } else if (m_includeDepth >= kMaxIncludeDepth) {
        String8 message = flowmsg::includeTooDeep;
        message << chain;
        AddIncludeHeading(message);
    } else {
        bool open = false;
        for (const String8& file : m_includeChain) open = open || file == resolved.c_str();
        if (open) {
            String8 message = flowmsg::includeCycle;
            message << chain;
            AddIncludeHeading(message);
        } else {
            m_includeChain.emplace_back(resolved.c_str());
            IncludeFile(path);
            m_includeChain.pop_back();
        }
    }

    FlowInclude* end = MakeInclude();
    end->marker = FlowInclude::kEndMarker;
    LastChapter()->AddChild(end);
}

const String8& FlowBook::IncludedFileName(int source) const {
    static const String8 none;
    return source > 0 && size_t(source) <= includedFiles.size() ? includedFiles[size_t(source) - 1]
                                                                 : none;
}

void FlowBook::IncludeFile(const String8& path) {
    BookSourceReader reader;
    FileIdentity file;
    if (!reader.Open(path) || !reader.Identify(file)) {
        String8 message = flowmsg::includeNotOpened;
        AppendQuotedText(path, message);
        AddIncludeHeading(message);
        return;
    }
    const std::pair<uint64_t, uint64_t> key(file.device, file.inode);
    if (std::find(m_includeChainFiles.begin(), m_includeChainFiles.end(), key) !=
        m_includeChainFiles.end()) {
        String8 message = flowmsg::includeCycle;
        for (size_t i = 0; i < m_includeChain.size(); ++i) {
            if (i > 0) message << " > ";
            AppendQuotedText(m_includeChain[i], message);
        }
        AddIncludeHeading(message);
        return;
    }
    // Every byte of the file counts, whether it makes elements or not, before it is read.
    m_bookBytes += file.size;
    if (m_bookBytes > inputlimits::kMaxFileBytes) {
        m_includeLimitMet = true;
        AddIncludeLimitHeading();
        return;
    }
    if (reader.CurrentText().IsEmpty()) {
        String8 message = flowmsg::includeEmpty;
        AppendQuotedText(path, message);
        AddIncludeHeading(message);
        return;
    }
    const bool again = !m_includesRead.insert(key).second;
    m_rereadDepth += again ? 1 : 0;
    ++m_includeDepth;
    m_includeChainFiles.push_back(key);
    // Its elements' lines count in this file.
    const int outerSource = m_readingSource;
    const auto [number, added] = m_includedFileNumbers.try_emplace(
        std::string(path.Text(), size_t(path.Length())), int(includedFiles.size()) + 1);
    if (added) includedFiles.push_back(path);
    m_readingSource = number->second;
    AddElements(reader);
    m_readingSource = outerSource;
    m_includeChainFiles.pop_back();
    --m_includeDepth;
    m_rereadDepth -= again ? 1 : 0;
    NoteRepairedText(reader, path);
}
