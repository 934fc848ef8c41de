// BookLayoutCheck: laying out blocks and whole books for the tests and fuzz targets.
#include "support/BookLayoutCheck.h"

#include "book/BookBlock.h"
#include "book/FlowBook.h"
#include "book/FolianPageLayout.h"
#include "support/FixedAdvanceLayout.h"
#include "support/PageInvariants.h"
#include "support/PageSection.h"

std::vector<std::string> BlockLayoutViolations(const BookBlockList& made) {
    FolianPageLayout::Blocks blocks;
    for (const auto& block : made) blocks.push_back(block.get());
    std::vector<std::string> out;
    FixedAdvanceLayout layout;
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
        const FolianFormat format = MakePageFormat(kind);
        layout.SetFormat(format);
        FolianPageLayout filler(&layout, format);
        filler.FillPages(blocks, "");
        const std::string name = PageFormatName(kind);
        for (const std::string& v : PageInvariantViolations(filler, layout, blocks))
            out.push_back(name + ": " + v);
        if (filler.pages.empty()) out.push_back(name + ": no page");
    }
    return out;
}

std::vector<std::string> BookLayoutViolations(FlowBook& book) {
    BookBlockList blocks;
    book.MakeBlocks(blocks, true, false, false, LanguageSet(LanguageSet::Bit(kLanguageEnglish)));
    return BlockLayoutViolations(blocks);
}
