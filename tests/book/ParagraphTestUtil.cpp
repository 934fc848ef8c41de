// Helpers of the paragraph tests.
#include "ParagraphTestUtil.h"

#include <sstream>

#include "book/ParagraphCheck.h"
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
                out << "i:" << static_cast<const TextRunWithImage&>(*run).image.Name().Text();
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
    String8 why;
    if (ParagraphIsSound(paragraph, &why)) return "";
    return Str(why) + ": " + DescribeRuns(paragraph);
}

bool AllKnownMessages(const std::string& errors) {
    return AllParagraphMessages(String8(errors.c_str()));
}
