// Helpers of the flow tests.
#include "FlowTestUtil.h"

#include <gtest/gtest.h>

#include <sstream>

#include "ParagraphTestUtil.h"
#include "book/BookElementType.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "foundation/FileStream.h"
#include "support/StdText.h"

std::string Written(Flow& flow) {
    FileStream out(String8("STRING"), FileStream::kWrite);
    EXPECT_TRUE(flow.Write(out));
    return Str(out.OutputText());
}

namespace {

// A scale as the element holds it: two decimals.
std::string Scale(double scale) {
    String8 text;
    text.AppendReal(2, scale);
    return Str(text);
}

}  // namespace

std::string Fields(const FlowPara& p) {
    std::ostringstream out;
    out << "L" << p.level << " a" << p.align << " s" << p.style << "/" << p.styleGiven << " i"
        << p.firstIndent << "," << p.restIndent << "," << p.rightIndent << " sp" << p.spaceBefore
        << "," << p.spaceAfter << "," << p.paraSpacing << "/" << p.chapterParaSpacing << " b:"
        << (p.pageBreak ? "p" : "") << (p.columnBreak ? "c" : "") << (p.lineBreak ? "l" : "")
        << "-" << " k" << p.keepWithNext << " box" << p.box << " hint" << p.hint << " j"
        << p.joinable << " sc" << Scale(p.scale) << " href=" << Str(p.href) << " ref=" << Str(p.ref);
    return out.str();
}

std::string Display(const FlowPara& para) {
    std::string runs = DescribeRuns(para.paragraph);
    // Mark each link run's validity after its description, in list order.
    std::string marked;
    std::istringstream words(runs);
    int index = 0;
    for (std::string word; words >> word; ++index) {
        const TextRun& run = para.paragraph.RunList()[index];
        if (!marked.empty()) marked += ' ';
        marked += word;
        if (run.Kind() == TextRunKind::Link) {
            marked += static_cast<const TextRunWithLink&>(run).IsValid() ? "+" : "-";
        }
    }
    return Str(para.paragraph.Text()) + " | " + marked;
}

std::string DescribeBlocks(const BookBlockList& blocks) {
    std::ostringstream out;
    for (const auto& block : blocks) {
        if (auto* text = dynamic_cast<const BookBlockText*>(block.get())) {
            out << "text";
            if (text->hint) out << " hint";
            if (text->joinPrevious) out << " join";
        } else if (auto* diagram = dynamic_cast<const BookBlockDiagram*>(block.get())) {
            out << "diagram" << (diagram->isInline ? " inline" : "") << " link=" << Str(diagram->link);
        } else if (auto* image = dynamic_cast<const BookBlockImage*>(block.get())) {
            out << "image link=" << Str(image->link) << " scale=" << image->scale;
        } else if (auto* buy = dynamic_cast<const BookBlockBuy*>(block.get())) {
            out << "buy item=" << Str(buy->storeItem);
        } else {
            out << "block";
        }
        out << " a" << block->align << (block->pageBreak ? " page" : "")
            << (block->columnBreak ? " column" : "") << (block->counted ? " counted" : "")
            << " seq" << (block->flow != nullptr ? block->flow->seq : -1) << " L"
            << std::hex << block->languages.Mask() << std::dec << "\n";
    }
    return out.str();
}
