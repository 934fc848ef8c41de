// FlowBook: the book's blocks and writing books and flows as source text.
#include <memory>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "foundation/FileStream.h"

void FlowBook::MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors,
                          bool showComments, LanguageSet languages) {
    blocks.clear();
    if (languages.Contains(kLanguageNeutral)) languages.Add(kLanguageEnglish);
    auto block = std::make_unique<BookBlock>(0);
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));
    for (FlowChapter* chapter : Chapters()) {
        chapter->MakeBlocks(blocks, expandInline, showErrors, showComments, languages);
    }
}

namespace {

// Writes flow's tree to out and closes it; false when anything failed (nothing is kept then).
bool WriteAndClose(Flow& flow, FileStream& out) {
    if (!out.IsOpen()) return false;
    int depth = 0;
    if (!flow.WriteTree(out, depth)) {
        out.Abandon();
        (void)out.Close();
        return false;
    }
    return out.Close();
}

}  // namespace

bool FlowBook::WriteToFile(const String8& path) {
    return WriteFlowToFile(*this, path);
}

bool WriteFlowToFile(Flow& flow, const String8& path) {
    FileStream out(path, FileStream::kWrite);
    return WriteAndClose(flow, out);
}

bool WriteFlowToString(Flow& flow, String8& out) {
    FileStream stream(String8("STRING"), FileStream::kWrite);
    int depth = 0;
    (void)flow.WriteTree(stream, depth);
    out = stream.OutputText();
    return true;
}
