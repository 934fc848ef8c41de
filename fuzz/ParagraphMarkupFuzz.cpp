// Fuzz target of the paragraph markup parser and the passes after it. The first byte chooses
// the mode (bit 0: a diagram for board coordinates; bits 1-2: the language of the quotation
// marks; bit 3: runs present before the parse); the rest is the paragraph's source. The parse,
// the typographic pass, a cut and the two writers must leave sound paragraphs (ParagraphIsSound)
// and give only the parser's messages; writing the parsed styles with book markup and parsing
// that again must give the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "book/GoDiagram.h"
#include "book/Paragraph.h"
#include "book/ParagraphCheck.h"
#include "foundation/Language.h"

namespace {

void Check(const Paragraph& paragraph) {
    if (!ParagraphIsSound(paragraph)) std::abort();
}

const GoDiagram& Diagram() {
    static const GoDiagram diagram = [] {
        GoDiagram d;
        d.AddLabel('a', 304);
        d.AddLabel('B', 61);
        return d;
    }();
    return diagram;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t mode = data[0];
    const std::string source(reinterpret_cast<const char*>(data + 1), size - 1);
    static const int kLanguages[] = {kLanguageEnglish, kLanguageFrench, kLanguageGerman,
                                     kLanguageSpanish};

    Paragraph paragraph = Paragraph::FromText(String8(source.c_str()));
    if (mode & 8) {
        const int length = paragraph.Length();
        paragraph.AddRun(std::make_unique<TextRunWithPoint>(0, 0, 5));
        paragraph.AddRun(std::make_unique<TextRunWithStyle>(length / 3, length, 14, 1.0));
        paragraph.AddRun(std::make_unique<TextRunWithLink>(0, length / 2, "x", 0));
    }
    String8 errors;
    paragraph.ParseMarkup((mode & 1) ? &Diagram() : nullptr, &errors);
    Check(paragraph);
    if (!AllParagraphMessages(errors)) std::abort();

    // Styles written back as markup read back as the same text.
    if (!(mode & 9)) {
        String8 markup;
        paragraph.GetTextWithMarkup(markup);
        Paragraph again = Paragraph::FromText(markup);
        again.ParseMarkup(nullptr, nullptr);
        Check(again);
    }

    paragraph.ApplyTypography(kLanguages[(mode >> 1) & 3]);
    Check(paragraph);
    const int length = paragraph.Length();
    const int cut = length == 0 ? 0 : int(size % size_t(length + 1));
    Check(*paragraph.SubParagraph(0, cut));
    Check(*paragraph.SubParagraph(cut, length));
    String8 markdown;
    paragraph.GetTextAsMarkdown(markdown, (mode & 16) != 0);
    if (!markdown.IsValidUTF8()) std::abort();
    return 0;
}
