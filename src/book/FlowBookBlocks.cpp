// FlowBook: the book's blocks and writing books and flows as source text.
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowChapter.h"
#include "book/FlowPara.h"
#include "foundation/FileStream.h"

namespace {

// Paragraphs per thread below which preparing them on more threads does not pay.
constexpr size_t kParagraphsPerThread = 256;

// The paragraphs whose runs making the blocks in languages builds, in book order: those of the
// chapters in the languages shown, and every one directly below a flow of a chapter.
std::vector<FlowPara*> ChapterParagraphs(const std::vector<FlowChapter*>& chapters,
                                         LanguageSet languages) {
    std::vector<FlowPara*> out;
    for (FlowChapter* chapter : chapters) {
        for (ListOf<Flow>::Iterator it(chapter->Children()); it; ++it) {
            auto* para = dynamic_cast<FlowPara*>(*it);
            if (para != nullptr && para->GetLanguages().IntersectsOrNeutral(languages)) {
                out.push_back(para);
            }
            for (ListOf<Flow>::Iterator c((*it)->Children()); c; ++c) {
                if (auto* para = dynamic_cast<FlowPara*>(*c)) out.push_back(para);
            }
        }
    }
    return out;
}

}  // namespace

void FlowBook::PrepareParagraphRuns(const std::vector<FlowPara*>& paragraphs,
                                    LanguageSet languages) {
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                            paragraphs.size() / kParagraphsPerThread);
    if (threads < 2) return;  // built one by one as the blocks are made
    // Links look ids up in the index: made now, it is only read by the threads.
    MakeIdIndex();
    // Every thread takes the next paragraph not yet taken; each paragraph's runs are its own.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < paragraphs.size(); i = next++) {
            (void)paragraphs[i]->PrepareRuns(languages);
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (size_t t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers) helper.join();
}

void FlowBook::MakeBlocks(BookBlockList& blocks, bool expandInline, bool showErrors,
                          bool showComments, LanguageSet languages) {
    blocks.clear();
    languages = LanguagesOfBlocks(languages);
    MakeBookBlock(blocks, languages);
    MakeChapterBlocks(Chapters(), blocks, expandInline, showErrors, showComments, languages);
}

void FlowBook::MakeBookBlock(BookBlockList& blocks, LanguageSet languages) {
    auto block = std::make_unique<BookBlock>(0);
    block->SetFlow(this);
    block->languages = languages;
    blocks.push_back(std::move(block));
}

LanguageSet FlowBook::LanguagesOfBlocks(LanguageSet languages) {
    if (languages.Contains(kLanguageNeutral)) languages.Add(kLanguageEnglish);
    return languages;
}

void FlowBook::MakeChapterBlocks(const std::vector<FlowChapter*>& chapters, BookBlockList& blocks,
                                 bool expandInline, bool showErrors, bool showComments,
                                 LanguageSet languages) {
    // The runs of the paragraphs are most of the work, and each paragraph's are its own: they
    // are built on all processors first, then the blocks are made in book order.
    const std::vector<FlowPara*> paragraphs = ChapterParagraphs(chapters, languages);
    PrepareParagraphRuns(paragraphs, languages);
    for (FlowChapter* chapter : chapters) {
        chapter->MakeBlocks(blocks, expandInline, showErrors, showComments, languages);
    }
    // Should one have been left out after all, its runs are built anew when next asked.
    for (FlowPara* para : paragraphs) para->ForgetPreparedRuns();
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
