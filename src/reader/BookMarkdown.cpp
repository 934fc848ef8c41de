#include "reader/BookMarkdown.h"

#include "book/BookBlock.h"
#include "book/FlowDiagram.h"
#include "book/FlowImage.h"
#include "book/FlowPara.h"
#include "book/FolianLayout.h"
#include "platform/HttpClient.h"
#include "reader/CgBookView.h"
#include "store/ServerConnection.h"
#include "svg/XMLWriter.h"

namespace {

// text escaped for an HTML attribute value or element content.
std::string Escaped(const String8& text) {
    Kirvano::XMLWriter writer;
    writer.appendEscaped(std::string_view(text.Text(), size_t(text.Length())), true);
    return writer.takeText();
}

// The anchor of a flow id; nothing for an empty id.
void AppendAnchor(const String8& id, std::string& out) {
    if (id.IsEmpty()) return;
    out += "<a id=\"" + Escaped(id) + "\"></a>";
}

// The flow's own anchor, else the one a chapter left pending; either way none is pending after.
void AppendOwnOrPendingAnchor(const Flow& flow, String8& pending, std::string& out) {
    AppendAnchor(flow.element.id.IsEmpty() ? pending : flow.element.id.Get(), out);
    pending.Clear();
}

void AppendParagraph(const FlowPara& para, String8& pending, std::string& out) {
    static const char* const kHeadings[] = {"", "# ", "## ", "### ", "#### ", "##### "};
    const bool heading = para.level >= 1 && para.level <= 5;
    if (heading) out += kHeadings[para.level];
    AppendOwnOrPendingAnchor(para, pending, out);
    // A heading line holds only its text: an HTML paragraph mark inside it would end the
    // heading for a Markdown reader, so a centred heading is written as a plain heading.
    if (para.align != 0 && !heading)
        out += std::string("<p align=\"") +
               (para.align == 2 ? "right" : para.align == 1 ? "center" : "") + "\" /> ";
    String8 text;
    para.paragraph.GetTextAsMarkdown(text, false);
    out.append(text.Text(), size_t(text.Length()));
    out += "\n\n";
}

void AppendDiagram(const GoDiagram& diagram, const Flow& flow, String8& pending, std::string& out) {
    const std::string svg = CgBookView::diagramAsSVG(diagram);
    const size_t before = out.size();
    AppendOwnOrPendingAnchor(flow, pending, out);
    if (out.size() != before) out += "\n";
    std::string caption;
    for (char c : Escaped(diagram.CaptionText(diagram.Languages()))) {
        if (c == '\n') {
            caption += "<br />";
        } else {
            caption += c;
        }
    }
    out += "<figure align=\"center\">" + svg + "<figcaption><i>" + caption +
           "</i></figcaption>\n</figure>\n\n\n";
}

void AppendImage(const BookBlockWithCaption& block, const FlowImage& image, std::string& out) {
    // The caption is link text: brackets would end it early.
    std::string caption;
    for (char c : Escaped(block.GetCaption())) {
        if (c == '[' || c == ']' || c == '\\') caption += '\\';
        caption += c;
    }
    const String8& name = image.image.Name();
    out += "![" + caption + "](" +
           BookDownloadUrl("images/" + PercentEncode(std::string(name.Text(), size_t(name.Length())))) +
           ")\n\n";
}

}  // namespace

bool BookAsMarkdown(const FolianLayout& layout, std::string& out) {
    out.clear();
    if (!layout.GetBook()) return false;
    String8 pending;
    for (const auto& owned : layout.GetBlocks()) {
        const BookBlock* block = owned.get();
        if (block->pageBreak) out += "<div style=\"page-break-before:always;\"></div>\n";
        if (!block->counted) {
            if (block->flow) pending = block->flow->element.id;
            continue;
        }
        if (dynamic_cast<const BookBlockText*>(block)) {
            // Comments have text blocks too; they stay out.
            if (const FlowPara* para = block->GetFlowPara()) AppendParagraph(*para, pending, out);
        } else if (const FlowDiagram* diagram = block->GetFlowDiagram()) {
            AppendDiagram(diagram->diagram, *diagram, pending, out);
        } else if (const FlowImage* image = block->GetFlowImage()) {
            if (const auto* captioned = dynamic_cast<const BookBlockWithCaption*>(block))
                AppendImage(*captioned, *image, out);
        } else if (block->flow) {
            AppendAnchor(block->flow->element.id, out);
        }
    }
    return true;
}
