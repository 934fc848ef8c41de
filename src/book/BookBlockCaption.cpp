// BookBlockWithCaption::MakeCaptionParagraph: the caption of a figure as a display paragraph.
#include <memory>

#include "book/BookBlock.h"
#include "book/Paragraph.h"
#include "foundation/TextModule.h"

void BookBlockWithCaption::MakeCaptionParagraph(Paragraph& out) const {
    out = Paragraph::FromText(GetCaption());
    out.ApplyTypography(CurrentLanguage());
    out.ParseMarkup(nullptr, nullptr);
    // The colour tells a caption without link from one whose link leads nowhere or somewhere.
    const int colour = link.IsEmpty() ? kStyleDarkGrey : link == "-" ? kStyleGrey : kStyleBlue;
    out.AddRun(std::make_unique<TextRunWithStyle>(0, out.Length(), colour, 1.0));
    out.StyleWhole(kStyleItalic, 1.0);
}
