// GeneratedBook: book source from a seed, and page dumps of whole layouts.
#include "support/GeneratedBook.h"

#include <algorithm>
#include <sstream>

#include "book/FolianLayout.h"
#include "book/FolianSection.h"
#include "support/PageSection.h"

namespace {

// A small generator whose sequence is the same with every compiler and library.
class Lcg {
  public:
    explicit Lcg(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t Next(uint32_t n) {
        m_state = m_state * 1664525u + 1013904223u;
        return n == 0 ? 0 : (m_state >> 8) % n;
    }

  private:
    uint32_t m_state;
};

const char* const kSentences[] = {
    "Look first at the knight's move: it decides who leads the next fight.",
    "If Black ignores the approach, White gains a base and the attack fails.",
    "Count the liberties before you choose; the answer changes with one stone.",
    "Strong players treat the one-space jump as a question, not an answer.",
    "When the position is loose, the quiet move is often the one that holds it together.",
    "Try to read three moves ahead whenever a cutting point appears on the board.",
    "Many players hurry past the corner enclosure, yet a calm look saves several stones.",
};

const char* const kPoints[] = {"C3", "D4", "E5", "F3", "G4", "C6", "D7", "F6", "G7", "E3"};

void Sentences(Lcg& random, int count, std::ostringstream& out) {
    for (int i = 0; i < count; ++i)
        out << (i ? " " : "") << kSentences[random.Next(std::size(kSentences))];
}

void OneFlow(Lcg& random, int chapter, int section, int flow, std::ostringstream& out) {
    const std::string id = std::to_string(chapter) + "-" + std::to_string(section) + "-" +
                           std::to_string(flow);
    switch (random.Next(10)) {
        case 0: {
            const char* widths[] = {"full", "dia", "half", "third"};
            const char* aligns[] = {"", " align=left", " align=right", " align=center"};
            out << "::go(#g" << id << ") sz=9 ab=" << kPoints[random.Next(10)] << " aw="
                << kPoints[random.Next(10)] << " pl=b mv=\"E5 D5 E4\"\n\n";
            out << "::dia(#d" << id << ") at=" << random.Next(3) << " width="
                << widths[random.Next(4)] << aligns[random.Next(4)] << " ca=\"Diagram " << id
                << "\"\n\n";
            break;
        }
        case 1:
            out << "::go(#p" << id << "g) sz=9 ab=C3D4 aw=E5 pl=b\n\n";
            out << "::prb(#p" << id << ") at=0 correct=D5 wrong=E4 ca=\"Problem " << id << "\"\n";
            Sentences(random, 1 + static_cast<int>(random.Next(2)), out);
            out << "\n\n";
            break;
        case 2:
            out << "::img url=\"pic" << random.Next(5) << ".jpg\" ca=\"Picture " << id << "\""
                << (random.Next(2) ? " width=half align=right" : "") << "\n\n";
            break;
        case 3:
            out << "::p style=bullet\n\xE2\x80\xA2\t";
            Sentences(random, 1 + static_cast<int>(random.Next(2)), out);
            out << "\n\n";
            break;
        case 4:
            out << "::h4 Point " << id << "\n\n";
            break;
        default:
            Sentences(random, 1 + static_cast<int>(random.Next(8)), out);
            out << "\n\n";
            break;
    }
}

}  // namespace

std::string GeneratedBookSource(const GeneratedBookShape& shape) {
    Lcg random(shape.seed);
    std::ostringstream out;
    out << "::book(#generated) format=1\ntitle=\"A Generated Book\"\nauthor=\"Folians tests\"\n\n";
    for (int c = 1; c <= shape.chapters; ++c) {
        out << "::chapter(#c" << c << ")\n::h1 Chapter " << c << "\n\n";
        for (int s = 0; s <= shape.sectionsPerChapter; ++s) {
            if (s > 0) out << "::h2 Section " << c << "." << s << "\n\n";
            for (int f = 0; f < shape.flowsPerSection; ++f) OneFlow(random, c, s, f, out);
        }
    }
    return out.str();
}

std::string DumpLayoutPages(const FolianLayout& layout) {
    const BookBlockList& blocks = layout.GetBlocks();
    const auto indexOf = [&](const BookBlock* block) {
        const auto at = std::find_if(blocks.begin(), blocks.end(),
                                     [block](const auto& b) { return b.get() == block; });
        return at == blocks.end() ? -1 : static_cast<int>(at - blocks.begin());
    };
    std::ostringstream out;
    int n = 0;
    for (const auto& section : layout.GetSections()) {
        out << "section " << ++n << " state " << section->GetState() << " pages "
            << section->pageCount << " blocks " << section->blocks.size() << "\n"
            << DumpPageFrames(section->pages, indexOf);
    }
    return out.str();
}
