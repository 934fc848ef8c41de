// FlowBook: include elements. An include reads a book source file of the resource folder in
// place; its flows sit between the include (start marker) and an end marker the book appends,
// so that writing the book writes the include line and not the included text.
//
// The book keeps the chain of files being read: a file already on it (a cycle), one nested
// deeper than kMaxIncludeDepth, and a url that leads out of the resource folder (a ".."
// component, or a symbolic link pointing elsewhere) are not read; a heading "::include" with
// the message stands in their place, as for a file that cannot be opened. A file may be
// included again, but all that is read again (the whole of such an include, with what it
// includes) is at most inputlimits::kMaxRereadIncludeBytes of element text and
// kMaxRereadIncludeElements elements, and the whole book at most kMaxFileBytes: at a limit the
// include being read stops with the heading and its message, and no later include is read.
#include <filesystem>
#include <system_error>

#include "book/BookSourceReader.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowInclude.h"
#include "book/FlowMessages.h"
#include "book/FlowPara.h"
#include "foundation/Hooks.h"
#include "foundation/InputLimits.h"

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
    if (!path.IsEmpty()) m_includeChain.emplace_back(Resolved(path).c_str());
}

bool FlowBook::CountIncluded(const String8& text) {
    m_bookBytes += text.Length();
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
        message << m_includeChain[i];
    }
    AddIncludeHeading(message);
}

void FlowBook::AddIncludeHeading(const String8& message) {
    FlowPara* heading = AppendParagraph(String8(flowmsg::includeHeading), 2, nullptr);
    heading->element.line = m_includeLine;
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
    const std::filesystem::path resolved = Resolved(path);
    String8 chain;
    for (const String8& open : m_includeChain) chain << open << " > ";
    chain << resolved.c_str();

    if (m_includeLimitMet) {
        m_includeChain.emplace_back(resolved.c_str());
        AddIncludeLimitHeading();
        m_includeChain.pop_back();
    } else if (folder.IsEmpty() || HasParentComponent(include->url) ||
        !IsInside(resolved, Resolved(folder))) {
        String8 message = flowmsg::includeOutside;
        message << include->url;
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
            const bool again = !m_includesRead.insert(resolved.string()).second;
            m_rereadDepth += again ? 1 : 0;
            ++m_includeDepth;
            IncludeFile(path);
            --m_includeDepth;
            m_rereadDepth -= again ? 1 : 0;
            m_includeChain.pop_back();
        }
    }

    FlowInclude* end = MakeInclude();
    end->marker = FlowInclude::kEndMarker;
    LastChapter()->AddChild(end);
}

void FlowBook::IncludeFile(const String8& path) {
    BookSourceReader reader;
    if (!reader.Open(path) || reader.CurrentText().IsEmpty()) {
        String8 message = flowmsg::includeNotOpened;
        message << path;
        AddIncludeHeading(message);
        return;
    }
    AddElements(reader);
    NoteRepairedText(reader, path);
}
