// Helpers of the paragraph tests.
#include "ParagraphTestUtil.h"

#include <sstream>

#include "book/ParagraphMessages.h"
#include "foundation/List.h"
#include "support/StdText.h"

std::string DescribeRuns(const Paragraph& paragraph) {
    std::ostringstream out;
    bool first = true;
    for (const auto& run : paragraph.RunList()) {
        if (!first) out << ' ';
        first = false;
        double value = 1.0;
        switch (run->Kind()) {
            case TextRunKind::Style: {
                const auto& style = static_cast<const TextRunWithStyle&>(*run);
                out << 's' << style.style;
                value = style.value;
                break;
            }
            case TextRunKind::Font:
                out << "f:" << static_cast<const TextRunWithFont&>(*run).font.Text();
                break;
            case TextRunKind::Link: {
                const auto& link = static_cast<const TextRunWithLink&>(*run);
                out << 'l' << link.linkKind << ':' << link.target.Text();
                break;
            }
            case TextRunKind::Point:
                out << 'p' << static_cast<const TextRunWithPoint&>(*run).point;
                break;
            case TextRunKind::Diagram:
                out << 'd';
                break;
            case TextRunKind::Image:
                out << "i:";
                break;
            case TextRunKind::Element: {
                const auto& element = static_cast<const TextRunWithElement&>(*run);
                out << "e:" << element.name.Text() << ':' << element.attributes.Text();
                break;
            }
        }
        out << '[' << run->start << ',' << run->end << ')';
        if (value != 1.0) out << '*' << value;
    }
    return out.str();
}

Paragraph MakeParagraph(const std::string& text, const std::string& runs) {
    Paragraph paragraph = Paragraph::FromText(String8(text.c_str()));
    std::istringstream in(runs);
    std::string word;
    while (in >> word) {
        const size_t open = word.find('[');
        const size_t comma = word.find(',', open);
        const int start = std::stoi(word.substr(open + 1));
        const int end = std::stoi(word.substr(comma + 1));
        const std::string head = word.substr(0, open);
        double value = 1.0;
        const size_t star = word.find('*', open);
        if (star != std::string::npos) value = std::stod(word.substr(star + 1));
        std::unique_ptr<TextRun> run;
        if (head[0] == 's') {
            run = std::make_unique<TextRunWithStyle>(start, end, std::stoi(head.substr(1)), value);
        } else if (head[0] == 'p') {
            run = std::make_unique<TextRunWithPoint>(start, end, std::stoi(head.substr(1)));
        } else if (head[0] == 'f') {
            run = std::make_unique<TextRunWithFont>(start, end, String8(head.substr(2).c_str()));
        } else if (head[0] == 'l') {
            const size_t colon = head.find(':');
            run = std::make_unique<TextRunWithLink>(start, end,
                                                    String8(head.substr(colon + 1).c_str()),
                                                    std::stoi(head.substr(1, colon - 1)));
        }
        paragraph.AddRun(std::move(run));
    }
    return paragraph;
}

GoDiagram LabelledDiagram(int size, bool labelled) {
    GoDiagram diagram;
    if (size != 19) diagram.SetPosition(size, BWSet(), 1, List());
    if (labelled) diagram.AddLabel('a', 304);
    return diagram;
}

std::string CheckParagraph(const Paragraph& paragraph) {
    if (!paragraph.Text().IsValidUTF8()) return "text is not valid UTF-8";
    const int length = paragraph.Length();
    const TextRunList& runs = paragraph.RunList();
    for (int i = 0; i < runs.Size(); ++i) {
        const TextRun& run = runs[i];
        const std::string where = "run " + std::to_string(i) + " " + DescribeRuns(paragraph);
        if (run.start < 0 || run.start > run.end || run.end > length) return "outside: " + where;
        if (run.IsMergeable() && run.IsEmpty()) return "empty style run: " + where;
        if (i > 0) {
            const TextRun& before = runs[i - 1];
            if (before.start > run.start || (before.start == run.start && before.end < run.end)) {
                return "out of order: " + where;
            }
        }
        for (int j = 0; j < i; ++j) {
            const TextRun& other = runs[j];
            if (run.SameMergeKey(other) && std::max(run.start, other.start) <
                                               std::min(run.end, other.end)) {
                return "overlapping runs of one style: " + where;
            }
        }
    }
    return "";
}

bool AllKnownMessages(const std::string& errors) {
    static const char* const kExact[] = {
        paramsg::boldOpen,          paramsg::italicOpen,
        paramsg::underlineOpen,     paramsg::elementOpen,
        paramsg::nestedElement,     paramsg::closingWithoutOpening,
        paramsg::closingMessedUp,   paramsg::coordinateWithoutLabel,
    };
    std::istringstream in(errors);
    std::string line;
    while (std::getline(in, line)) {
        bool known = line.rfind(paramsg::tagsDontMatch, 0) == 0;
        for (const char* message : kExact) known = known || line == message;
        if (!known) return false;
    }
    return true;
}
