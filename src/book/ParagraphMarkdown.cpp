// Paragraph::GetTextAsMarkdown: the text as Markdown with inline HTML, for the Markdown export
// of a book.
//
// Markers are written around each position in a fixed order: grey link and link openings,
// italic, bold and bold-italic openings, bold-italic, bold and italic closings, a stone icon
// in place of a Go-symbol code, then the closings of grey links and links. Only bold, italic,
// bold italic, Go-symbol and link runs are read. The text's own "<", ">" and "&" are escaped,
// so nothing in a book becomes live HTML; the HTML written here is the only HTML out.
#include <array>
#include <vector>

#include "book/Paragraph.h"
#include "foundation/String32.h"
#include "foundation/Typography.h"

namespace {

// The stone icon of a Go-symbol code; false for a code that is none of the ten.
bool AppendStoneIcon(uint64_t code, String8& out) {
    enum Mark { kTriangle, kSquare, kDiamond, kCross, kNone };
    bool white = false;
    Mark mark = kNone;
    switch (code) {
        case 124:
            white = true;
            [[fallthrough]];
        case 92:
            mark = kTriangle;
            break;
        case 63:
            white = true;
            [[fallthrough]];
        case 47:
            mark = kSquare;
            break;
        case 264:
            white = true;
            [[fallthrough]];
        case 263:
            mark = kDiamond;
            break;
        case 261:
            white = true;
            [[fallthrough]];
        case 262:
            mark = kCross;
            break;
        case 90:
            white = true;
            [[fallthrough]];
        case 122:
            break;
        default:
            return false;
    }
    const char* stone = white ? "white" : "black";
    const char* opposite = white ? "black" : "white";
    out.Append("<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"12\" "
               "height=\"12\"><circle cx=\"6\" cy=\"6.5\" r=\"5.0\" fill=\"");
    out.Append(stone).Append("\" stroke=\"black\" stroke-width=\"1\"/>");
    static const std::array<const char*, 3> kPolygonPoints = {
        "6,2 2,9 10,9", "3,3.5 3,9.5 9,9.5 9,3.5", "6,3.5 3,6.5 6,9.5 9,6.5"};
    if (mark == kTriangle || mark == kSquare || mark == kDiamond) {
        out.Append("<polygon stroke=\"").Append(opposite);
        out.Append("\" stroke-width=\"1\" fill=\"none\" points=\"");
        out.Append(kPolygonPoints[size_t(mark)]).Append("\"/>");
    } else if (mark == kCross) {
        for (const char* line : {"x1=\"3\" y1=\"3.5\" x2=\"9\" y2=\"9.5\"",
                                 "x1=\"3\" y1=\"9.5\" x2=\"9\" y2=\"3.5\""}) {
            out.Append("<line ").Append(line).Append(" stroke=\"").Append(opposite);
            out.Append("\" stroke-width=\"1\"/>");
        }
    }
    out.Append("</svg>");
    return true;
}

// Starts and ends of one kind of run, counted per position.
struct Boundaries {
    explicit Boundaries(int length) : starts(size_t(length) + 1), ends(size_t(length) + 1) {}
    void Add(const TextRun& run, int length) {
        if (run.start >= 0 && run.start <= length) ++starts[size_t(run.start)];
        if (run.end >= 0 && run.end <= length) ++ends[size_t(run.end)];
    }
    std::vector<int> starts;
    std::vector<int> ends;
};

// Writes "<", ">" and "&" as entities; false for any other code point.
bool AppendEscaped(uint64_t c, String8& out) {
    switch (c) {
        case '<':
            out.Append("&lt;");
            return true;
        case '>':
            out.Append("&gt;");
            return true;
        case '&':
            out.Append("&amp;");
            return true;
        default:
            return false;
    }
}

// Writes a code point of the text: line breaks as "<br />", "<", ">" and "&" escaped.
void AppendTextChar(uint64_t c, String8& out) {
    if (c == '\n' || c == '\r' || c == kLineSeparatorCode) {
        out.Append("<br />");
    } else if (!AppendEscaped(c, out)) {
        out.Append(String8(&c, 1));
    }
}

// Writes a link target with "<", ">" and "&" escaped (entities are read back in targets).
void AppendTarget(const String8& target, String8& out) {
    for (int k = 0; k < target.Length(); ++k) {
        const auto c = static_cast<unsigned char>(target[k]);
        if (!AppendEscaped(c, out)) out.AppendChar(static_cast<char>(c));
    }
}

}  // namespace

void Paragraph::GetTextAsMarkdown(String8& out, bool marked) const {
    out.Reset();
    const String32 text(m_text);
    const int n = text.count;
    Boundaries bold(n), italic(n), boldItalic(n), greyLinks(n), links(n);
    std::vector<bool> symbolAt(size_t(n) + 1, false);
    for (const auto& run : m_runs) {
        if (run->Kind() == TextRunKind::Link) {
            const bool grey =
                static_cast<const TextRunWithLink&>(*run).linkKind == TextRunWithLink::kGreyLink;
            (grey ? greyLinks : links).Add(*run, n);
        } else if (run->Kind() == TextRunKind::Style) {
            switch (static_cast<const TextRunWithStyle&>(*run).style) {
                case kStyleBold:
                    bold.Add(*run, n);
                    break;
                case kStyleItalic:
                    italic.Add(*run, n);
                    break;
                case kStyleBoldItalic:
                    boldItalic.Add(*run, n);
                    break;
                case kStyleGoSymbol:
                    if (run->start >= 0 && run->start <= n) symbolAt[size_t(run->start)] = true;
                    break;
                default:
                    break;
            }
        }
    }
    const char* tilde = marked ? "~" : "";
    bool italicOpen = false;
    bool boldOpen = false;
    const auto repeat = [&](int count, const char* text) {
        for (int k = 0; k < count; ++k) out.Append(text);
    };
    for (int i = 0; i <= n; ++i) {
        const size_t at = size_t(i);
        for (int k = 0; k < greyLinks.starts[at]; ++k) {
            out.Append(tilde).Append("<span style=\"color:gray\">");
        }
        repeat(links.starts[at], "[");
        for (int k = 0; k < italic.starts[at]; ++k, italicOpen = true) out.Append("_");
        for (int k = 0; k < bold.starts[at]; ++k, boldOpen = true) out.Append("**");
        for (int k = 0; k < boldItalic.starts[at]; ++k) {
            if (!italicOpen) out.Append("_");
            if (!boldOpen) out.Append("**");
        }
        for (int k = 0; k < boldItalic.ends[at]; ++k) {
            if (!boldOpen) out.Append("**");
            if (!italicOpen) out.Append("_");
        }
        for (int k = 0; k < bold.ends[at]; ++k, boldOpen = false) out.Append("**");
        for (int k = 0; k < italic.ends[at]; ++k, italicOpen = false) out.Append("_");
        bool replaced = false;
        if (symbolAt[at] && i < n) {
            String8 icon;
            if (AppendStoneIcon(text.items[i], icon)) out.Append(tilde).Append(icon).Append(tilde);
            replaced = true;
        }
        for (int k = 0; k < greyLinks.ends[at]; ++k) out.Append("</span>").Append(tilde);
        for (int k = 0; k < links.ends[at]; ++k) {
            out.Append("](");
            const TextRunWithLink* link = LinkRunAt(i);
            if (link != nullptr) {
                if (!link->IsUrl()) out.AppendChar('#');
                AppendTarget(link->target, out);
            }
            out.Append(")");
        }
        if (i < n && !replaced) AppendTextChar(text.items[i], out);
    }
}
