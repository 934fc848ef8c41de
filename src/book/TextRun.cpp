// TextRun family: cloning, merge keys and the markers of style runs.
#include "book/TextRun.h"

namespace {

// The markers of styles 1, 2 and 3: book markup before and after, Markdown before and after.
struct StyleMarkers {
    const char* markupOpen;
    const char* markupClose;
    const char* markdownOpen;
    const char* markdownClose;
};

const StyleMarkers* MarkersOf(int style) {
    static const StyleMarkers kBold{"**", "**", "**", "**"};
    static const StyleMarkers kItalic{"__", "__", "_", "_"};
    static const StyleMarkers kBoldItalic{"__**", "**__", "_**", "**_"};
    switch (style) {
        case kStyleBold:
            return &kBold;
        case kStyleItalic:
            return &kItalic;
        case kStyleBoldItalic:
            return &kBoldItalic;
        default:
            return nullptr;
    }
}

template <typename Run>
std::unique_ptr<TextRun> CloneOf(const Run& run) {
    return std::make_unique<Run>(run);
}

}  // namespace

bool TextRun::SameMergeKey(const TextRun& other) const {
    if (Kind() != other.Kind()) return false;
    if (Kind() == TextRunKind::Style) {
        return static_cast<const TextRunWithStyle&>(*this).style ==
               static_cast<const TextRunWithStyle&>(other).style;
    }
    if (Kind() == TextRunKind::Font) {
        return static_cast<const TextRunWithFont&>(*this).font ==
               static_cast<const TextRunWithFont&>(other).font;
    }
    return false;
}

std::unique_ptr<TextRun> TextRunWithStyle::Clone() const {
    return CloneOf(*this);
}

void TextRunWithStyle::AppendMarkup(const Paragraph&, String8& out, bool closing) const {
    if (const StyleMarkers* markers = MarkersOf(style)) {
        out.Append(closing ? markers->markupClose : markers->markupOpen);
    }
}

void TextRunWithStyle::AppendMarkdown(const Paragraph&, String8& out, bool closing) const {
    if (const StyleMarkers* markers = MarkersOf(style)) {
        out.Append(closing ? markers->markdownClose : markers->markdownOpen);
    }
}

std::unique_ptr<TextRun> TextRunWithFont::Clone() const {
    return CloneOf(*this);
}

std::unique_ptr<TextRun> TextRunWithLink::Clone() const {
    return CloneOf(*this);
}

bool TextRunWithLink::IsUrlTarget(const String8& target) {
    return target.StartsWith("http", true) || target.StartsWith("mailto", true) ||
           target.StartsWith("kirvano", true);
}

std::unique_ptr<TextRun> TextRunWithPoint::Clone() const {
    return CloneOf(*this);
}

std::unique_ptr<TextRun> TextRunWithDiagram::Clone() const {
    return CloneOf(*this);
}

std::unique_ptr<TextRun> TextRunWithImage::Clone() const {
    return CloneOf(*this);
}

std::unique_ptr<TextRun> TextRunWithElement::Clone() const {
    return CloneOf(*this);
}
