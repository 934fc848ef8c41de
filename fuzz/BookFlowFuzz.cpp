// Fuzz target of the book flows: any bytes are parsed as one element and read by every flow
// kind (paragraph, image, buy) in a small book with a chapter, game data and a diagram. Each
// flow builds its display runs for two language sets, makes its blocks after a previous
// paragraph, and is written. The display paragraph must stay sound (ParagraphIsSound), every
// number handed to the layout finite and positive, and the written element, read by a fresh
// flow of the same kind and written again, must give the same bytes. The blocks are also laid
// out in two page formats with the fixed-advance measurer and must hold the page invariants.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FlowBuyBook.h"
#include "book/FlowChapter.h"
#include "book/FlowDiagram.h"
#include "book/FlowGoData.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/ParagraphCheck.h"
#include "foundation/FileStream.h"
#include "support/BookLayoutCheck.h"
#include "tree/Property.h"

namespace {

// A book "b1" with a chapter, game data with komi and players, and a diagram continuing it.
struct Book {
    Book() {
        book.element.id = "b1";
        book.title.Set(kLanguageEnglish, "Title");
        book.author.Set(kLanguageFrench, "Auteur");
        chapter = new FlowChapter();
        chapter->element.id = "ch";
        book.AddChild(chapter);
        book.currentChapter = chapter;
        data = new FlowGoData();
        data->element.id = "g1";
        chapter->AddFlow(data);
        AddInfo(prop::komi, "6.5");
        AddInfo(prop::playerBlack, "Black");
        shown = new FlowDiagram();
        shown->element.id = "d1";
        shown->base = data;
        chapter->AddFlow(shown);
        book.currentGoData = data;
        book.currentDiagram = shown;
        previous = new FlowPara();
        previous->style = FlowPara::kStyleText;
        chapter->AddFlow(previous);
    }
    void AddInfo(PropID id, const char* value) {
        Property* property = Property::Create(id, 0);
        if (property == nullptr) std::abort();
        (void)property->ReadValue(value, 4, 19, String8::kEncodingUTF8);
        data->gameInfo.Add(property);
    }
    FlowBook book;
    FlowChapter* chapter;   // owned by book
    FlowGoData* data;       // owned by the chapter
    FlowDiagram* shown;     // owned by the chapter
    FlowPara* previous;     // owned by the chapter
};

// Aborts, naming what failed, when condition is false.
void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::abort();
}

std::string WriteFlow(Flow& flow) {
    FileStream out(String8("STRING"), FileStream::kWrite);
    Require(flow.Write(out), "write");
    const String8& text = out.OutputText();
    return std::string(text.Text(), size_t(text.Length()));
}

// The written text without the empty lines in front, as a reader cuts it.
String8 ElementText(const std::string& written) {
    const size_t start = written.find_first_not_of('\n');
    String8 text;
    if (start != std::string::npos) {
        text.AssignBytes(written.data() + start, int(written.size() - start));
    }
    return text;
}

// The blocks laid out with the fixed-advance measurer in one column and in three columns on a
// small screen; every page must hold the page invariants.
void LayOut(const BookBlockList& made) {
    const std::vector<std::string> violations = BlockLayoutViolations(made);
    for (const std::string& v : violations) std::fprintf(stderr, "%s\n", v.c_str());
    Require(violations.empty(), "page invariants");
}

void Exercise(Book& fixture, Flow& flow) {
    const LanguageSet sets[] = {LanguageSet(1u << kLanguageEnglish),
                                LanguageSet((1u << kLanguageFrench) | (1u << kLanguageJapanese))};
    for (const LanguageSet languages : sets) {
        flow.UpdateRuns(languages);
        BookBlockList blocks;
        flow.MakeBlocks(blocks, true, fixture.previous, languages);
        for (const auto& block : blocks) {
            const float scale = block->TextScale();
            Require(std::isfinite(scale) && scale > 0, "text scale");
            if (auto* image = dynamic_cast<BookBlockImage*>(block.get())) {
                Require(std::isfinite(image->scale) && image->scale > 0, "image scale");
                (void)image->GetCaption();
            }
            if (const Paragraph* paragraph = block->GetParagraph()) {
                String8 why;
                if (!ParagraphIsSound(*paragraph, &why)) {
                    std::fprintf(stderr, "unsound paragraph: %s\n", why.Text());
                    std::abort();
                }
            }
            String8 header;
            (void)block->GetHeaderText(header);
        }
        LayOut(blocks);
    }
    if (auto* para = dynamic_cast<FlowPara*>(&flow)) {
        Require(FlowPara::LayoutIndent(para->firstIndent) >= 0, "indent");
        (void)para->SpaceBefore(true);
        (void)para->SpaceAfter(false);
        std::unique_ptr<FlowPara> errors(FlowPara::MakeErrorParagraph(para));
        if (errors != nullptr) Require(ParagraphIsSound(errors->paragraph), "error paragraph");
    }
}

// Reads the element into a new flow made by make, exercises it, writes it, and checks that a
// fresh flow reading the written text writes the same bytes.
template <typename Make>
void ReadWriteRead(const String8& elementText, Make make) {
    Book first;
    Flow* flow = make();
    first.chapter->AddFlow(flow);
    BookElement parsed(elementText);
    flow->element.Swap(parsed);
    flow->ReadAttributes(flow->element, &first.book);
    Exercise(first, *flow);
    const std::string written = WriteFlow(*flow);

    Book second;
    Flow* again = make();
    second.chapter->AddFlow(again);
    BookElement reparsed(ElementText(written));
    again->element.Swap(reparsed);
    again->ReadAttributes(again->element, &second.book);
    Exercise(second, *again);
    const std::string rewritten = WriteFlow(*again);
    if (rewritten != written) {
        std::fprintf(stderr, "written:\n%s\nwritten again:\n%s\n", written.c_str(),
                     rewritten.c_str());
    }
    Require(rewritten == written, "written again differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Property::RegisterAll();
    (void)ready;
    String8 text;
    text.AssignBytes(reinterpret_cast<const char*>(data), int(size));
    ReadWriteRead(text, [] { return new FlowPara(); });
    ReadWriteRead(text, [] { return new FlowImage(); });
    ReadWriteRead(text, [] { return new FlowBuyBook(); });
    return 0;
}
