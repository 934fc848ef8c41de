// PageSection: building sections of blocks, the sample section, formats and dumps.
#include "support/PageSection.h"

#include <algorithm>
#include <sstream>

#include "book/BookElement.h"
#include "book/BookElementType.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "foundation/List.h"
#include "support/StdText.h"

Flow* PageSection::AddFlow(const std::string& source) { return Add(source); }

void PageSection::ChapterBlock(bool contents) {
    if (contents) chapter->element.id = "contents";
    auto block = std::make_unique<BookBlock>(0);
    block->SetFlow(chapter);
    owned.push_back(std::move(block));
}

FlowPara* PageSection::Para(const std::string& source) {
    auto* para = dynamic_cast<FlowPara*>(AddFlow(source.rfind("::", 0) == 0 ? source : "::p\n" + source));
    if (!para) return nullptr;
    LanguageSet english;
    english.Add(kLanguageEnglish);
    para->UpdateRuns(english);
    Flow* previous = nullptr;
    if (!owned.empty()) previous = owned.back()->flow;
    para->MakeBlocks(owned, false, previous, english);
    return para;
}

BookBlockDiagram* PageSection::Diagram(int size, int cols, int rows, int widthKind, int align,
                                       const std::string& caption, bool problem,
                                       const std::string& comments,
                                       const std::string& problemText) {
    auto* flow = new FlowDiagram();
    chapter->AddFlow(flow);
    flow->align = align;
    GoDiagram& d = flow->diagram;
    d.SetWidthKind(widthKind);
    if (size != 19) d.SetPosition(size, BWSet(), 1, List());
    if (cols != size || rows != size) d.SetShownArea(PointRect::FromSides(1, cols, 1, rows));
    if (!caption.empty()) d.Caption().Set(kLanguageEnglish, caption.c_str());
    if (problem) {
        List sequences;
        String8 texts;
        std::istringstream pieces(comments);
        std::string piece;
        int point = 0;
        if (comments.empty()) {
            GoDiagram::AddMove(MakePoint(1, 1), String8(), sequences, texts);
        } else {
            while (std::getline(pieces, piece, '\t'))
                GoDiagram::AddMove(MakePoint(1, 1 + point++), piece.c_str(), sequences, texts);
        }
        d.AddSequences(sequences, texts, false);
        d.SetProblemText(problemText.c_str());
    }
    auto block = std::make_unique<BookBlockDiagram>(align);
    block->SetFlow(flow);
    block->languages.Add(kLanguageEnglish);
    block->diagram = &flow->diagram;
    auto* result = block.get();
    owned.push_back(std::move(block));
    return result;
}

BookBlockImage* PageSection::ImageBlock(const std::string& source) {
    Flow* flow = AddFlow(source);
    LanguageSet english;
    english.Add(kLanguageEnglish);
    const size_t before = owned.size();
    flow->MakeBlocks(owned, false, nullptr, english);
    return owned.size() > before ? dynamic_cast<BookBlockImage*>(owned[before].get()) : nullptr;
}

BookBlockBuy* PageSection::Buy() {
    auto block = std::make_unique<BookBlockBuy>();
    auto* result = block.get();
    owned.push_back(std::move(block));
    return result;
}

FolianPageLayout::Blocks PageSection::blocks() const {
    FolianPageLayout::Blocks out;
    for (const auto& b : owned) out.push_back(b.get());
    return out;
}

void BuildSampleSection(PageSection& section) {
    const std::string lorem =
        "Corners come first, then sides, and the centre last; a stone on the third line "
        "secures territory while one on the fourth line aims at influence. ";
    section.ChapterBlock();
    section.Para("::h1\nChapter one")->runningHead = true;
    section.Para(lorem + lorem + lorem);
    section.Diagram(19, 19, 19, kDiagramWidthDia, 3, "Diagram 1");
    section.Para("::p style=bullet\n\u2022\tFirst point " + lorem);
    section.Para("::p style=bullet\n\u2022\tSecond point");
    section.Para("::p style=normal hint=1\nA hint with its icon. " + lorem);
    section.Diagram(19, 10, 10, kDiagramWidthHalf, 0, "Diagram 2");
    section.Para(lorem + lorem + lorem + lorem);
    section.Diagram(19, 19, 19, kDiagramWidthThird, 1, "Diagram 3");
    section.Para(lorem + lorem);
    section.Para("::p box=1\nA boxed note. " + lorem);
    section.Para("::p box=1\nA second boxed note in the same box.");
    section.Diagram(9, 9, 9, kDiagramWidthFull, 3, "Problem 1", true, "Right.\tWrong: the corner dies.",
                    "Black to play.");
    section.Para("::h2\nA heading that breaks the page")->runningHead = true;
    section.Para("::p style=hanging\nHanging: " + lorem + lorem);
    section.Para("::p style=indent\n\t\tIndented twice. " + lorem);
    section.Para("::h3\nSection three");
    section.Para("::p style=text\n" + lorem);
    section.Para("::p style=text\n" + lorem);
    section.Para("::p style=block align=center\nA centred block. " + lorem);
    section.Diagram(19, 13, 13, kDiagramWidthHalf, 0, "Left of a row");
    section.Diagram(19, 13, 9, kDiagramWidthHalf, 2, "Right of a row, with a longer caption");
    section.Para("::h4\nA fourth-level heading");
    section.Para("::h5\nA fifth-level heading");
    section.Para("::s1\nA subheading");
    section.Para("::s2\nA second subheading");
    section.ImageBlock("::img name=board.png width=half align=right");
    section.Para(lorem + lorem + lorem);
    section.ImageBlock("::img name=photo.png");
    section.Para("::p break=column\nAfter a column break. " + lorem);
    section.Para("::p break=line\nAfter a line break. " + lorem);
    section.Para("::p keepWithNext=1\nKept with the next one.");
    section.Para(lorem);
    section.Buy();
}

namespace {

void AddRecord(PageSection& section, const std::string& record) {
    if (record == "chapter") {
        section.ChapterBlock();
    } else if (record == "buy") {
        section.Buy();
    } else if (record.rfind("dia", 0) == 0 && record.size() >= 9) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(record[3 + i]); };
        const int size = 2 + byte(0) % 18;
        const std::string rest = record.substr(9);
        const size_t tab = rest.find('\t');
        section.Diagram(size, 1 + byte(1) % size, 1 + byte(2) % size, byte(3) % 4, byte(4) % 4,
                        rest.substr(0, tab), (byte(5) & 1) != 0,
                        tab == std::string::npos ? "" : rest.substr(tab + 1), "Black to play.");
    } else if (record.rfind("::img", 0) == 0) {
        section.ImageBlock(record);
    } else if (!record.empty()) {
        section.Para(record);
    }
}

}  // namespace

void BuildSectionFromRecords(PageSection& section, const std::string& input) {
    constexpr size_t kMaxRecords = 120;
    size_t records = 0;
    for (size_t at = 0; at <= input.size() && records < kMaxRecords; ++records) {
        size_t end = input.find("\n\n", at);
        if (end == std::string::npos) end = input.size();
        AddRecord(section, input.substr(at, end - at));
        at = end + 2;
    }
}

FolianFormat MakePageFormat(PageFormatKind kind) {
    FolianFormat f;
    f.fontName = "Georgia";
    f.languages.Add(kLanguageEnglish);
    f.fontSize = 12;
    f.textInset = 2;
    f.figureSpacing = 10;
    f.spacing = 10;
    f.topMargin = 30;
    f.headerHeight = 20;
    f.footerHeight = 24;
    // width, height, columns, margin of each kind, in enum order.
    const int sizes[][4] = {{600, 800, 1, 30}, {1000, 700, 2, 25}, {960, 560, 3, 12}, {595, 842, 1, 50}};
    const int* size = sizes[static_cast<int>(kind)];
    f.width = size[0];
    f.height = size[1];
    f.SetColumns(size[2]);
    f.margin = size[3];
    if (kind == PageFormatKind::ThreeColumnsSmall) {
        f.fontSize = 10;
        f.topMargin = 16;
        f.smallScreen = true;
    } else if (kind == PageFormatKind::Print) {
        f.topMargin = 50;
        f.forPrint = true;
        f.showHeader = false;
        f.showFooter = false;
    }
    return f;
}

const char* PageFormatName(PageFormatKind kind) {
    switch (kind) {
        case PageFormatKind::OneColumn: return "one-column";
        case PageFormatKind::TwoColumns: return "two-columns";
        case PageFormatKind::ThreeColumnsSmall: return "three-columns-small";
        case PageFormatKind::Print: return "print";
    }
    return "?";
}

const char* FrameKindName(const BookFrame& f) {
    if (dynamic_cast<const BookFrameText*>(&f)) return "text";
    if (dynamic_cast<const BookFrameDiagram*>(&f)) return "diagram";
    if (dynamic_cast<const BookFrameImageBullet*>(&f)) return "bullet";
    if (dynamic_cast<const BookFrameImage*>(&f)) return "image";
    if (dynamic_cast<const BookFrameCaption*>(&f)) return "caption";
    if (dynamic_cast<const BookFrameBuy*>(&f)) return "buy";
    if (dynamic_cast<const BookFrameBox*>(&f)) return "box";
    return "frame";
}

namespace {

// Up to n code points of the paragraph from start, control characters as "~".
std::string FirstChars(const Paragraph& p, int start, int end, int n) {
    const auto sub = p.SubParagraph(start, std::min(end, start + n));
    std::string s = Str(sub->Text());
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x20) c = '~';
    return s;
}

}  // namespace

std::string DumpPageFrames(const std::vector<std::unique_ptr<FolianPage>>& pages,
                           const std::function<int(const BookBlock*)>& indexOf) {
    std::ostringstream out;
    int n = 0;
    for (const auto& page : pages) {
        out << "page " << ++n << (page->startsChapter ? " chapter" : "")
            << (page->isContents ? " contents" : "") << " head=" << Str(page->headerText) << "\n";
        for (const auto& f : page->frames) {
            const KvRect& r = f->rect;
            out << "  " << FrameKindName(*f) << " " << r.x << "," << r.y << " " << r.w << "x" << r.h
                << " b" << indexOf(f->block);
            if (const auto* t = dynamic_cast<const BookFrameText*>(f.get())) {
                out << " [" << t->start << "," << t->end << ")" << (t->endsParagraph ? "." : "");
                if (const Paragraph* p = f->block->GetParagraph())
                    out << " \"" << FirstChars(*p, t->start, t->end, 16) << "\"";
            }
            if (const auto* d = dynamic_cast<const BookFrameDiagram*>(f.get()); d && d->problemTextHeight)
                out << " problem=" << d->problemTextHeight;
            out << "\n";
        }
    }
    return out.str();
}

std::string DumpPages(const FolianPageLayout& filler, const PageSection& section) {
    return DumpPages(filler, section.blocks());
}

std::string DumpPages(const FolianPageLayout& filler, const FolianPageLayout::Blocks& blocks) {
    const auto indexOf = [&](const BookBlock* block) {
        const auto at = std::find(blocks.begin(), blocks.end(), block);
        return at == blocks.end() ? -1 : static_cast<int>(at - blocks.begin());
    };
    std::ostringstream out;
    out << DumpPageFrames(filler.pages, indexOf);
    out << "count " << filler.PageCount() << "\n";
    const PageLayoutLosses& l = filler.losses;
    if (l.droppedCharacters || l.droppedFigures || l.stalledPieces || l.cutProblemTexts)
        out << "losses chars=" << l.droppedCharacters << " figures=" << l.droppedFigures
            << " stalled=" << l.stalledPieces << " cut=" << l.cutProblemTexts << "\n";
    return out.str();
}

