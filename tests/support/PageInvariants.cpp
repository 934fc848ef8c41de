// PageInvariants: checking the frames of a filled section.
#include "support/PageInvariants.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <sstream>

#include "book/BookBlock.h"
#include "book/Paragraph.h"
#include "support/PageSection.h"

namespace {

bool Overlap(const KvRect& a, const KvRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Show(const KvRect& r) {
    std::ostringstream out;
    out << r.x << "," << r.y << " " << r.w << "x" << r.h;
    return out.str();
}

}  // namespace

std::vector<std::string> PageInvariantViolations(const FolianPageLayout& filler,
                                                 FolianLayout& layout,
                                                 const FolianPageLayout::Blocks& blocks) {
    std::vector<std::string> bad;
    const FolianFormat& format = filler.format;
    const int columns = std::max(1, format.columns);
    // The measured sizes, from a second run's measuring.
    FolianPageLayout again(&layout, format);
    const FolianPageLayout::Records records = again.MeasureBlocks(blocks);
    std::map<const BookBlock*, const BlockWithSize*> measured;
    for (const auto& r : records) measured[r->block] = r.get();

    if (static_cast<int>(filler.pages.size()) > filler.PageCount())
        bad.push_back("more pages than the page count");
    std::map<const BookBlock*, int> reached;  // text covered so far per paragraph
    for (size_t pageIndex = 0; pageIndex < filler.pages.size(); ++pageIndex) {
        const FolianPage& page = *filler.pages[pageIndex];
        std::vector<KvRect> content;
        for (const auto& f : page.frames) {
            KvRect r = f->rect;
            if (format.width > 0) r.x %= format.width;
            const bool isBox = dynamic_cast<const BookFrameBox*>(f.get()) != nullptr;
            const bool isBullet = dynamic_cast<const BookFrameImageBullet*>(f.get()) != nullptr;
            const bool isCaption = dynamic_cast<const BookFrameCaption*>(f.get()) != nullptr;
            const std::string at = "page " + std::to_string(pageIndex + 1) + " " +
                                   FrameKindName(*f) + " b" +
                                   std::to_string(std::find(blocks.begin(), blocks.end(), f->block) - blocks.begin()) + " at " + Show(r);
            bool inside = isBullet;
            for (int c = 0; c < columns && !inside; ++c) {
                const KvRect col = format.ColumnRect(c);
                const bool across = r.x >= col.x && r.Right() <= col.Right();
                const bool down = r.y >= col.y && r.Bottom() <= col.Bottom();
                inside = (across || isCaption || isBox) && down;
            }
            if (!inside) bad.push_back(at + ": outside its column");
            if (!isBox && !isBullet && !isCaption) {
                for (const KvRect& other : content)
                    if (Overlap(r, other)) bad.push_back(at + ": overlaps " + Show(other));
                content.push_back(r);
            }
            if (const auto* t = dynamic_cast<const BookFrameText*>(f.get())) {
                int& end = reached[f->block];
                if (t->start != end) bad.push_back(at + ": a gap or an overlap in the text");
                if (t->end <= t->start && !t->endsParagraph) bad.push_back(at + ": no text");
                end = t->end;
            }
            if (dynamic_cast<const BookFrameDiagram*>(f.get()) ||
                dynamic_cast<const BookFrameImage*>(f.get())) {
                const auto m = measured.find(f->block);
                if (m == measured.end()) {
                    bad.push_back(at + ": a figure of no block");
                } else if (f->rect.w != m->second->figureWidth ||
                           f->rect.h != m->second->figureHeight) {
                    bad.push_back(at + ": not at its measured size " +
                                  std::to_string(m->second->figureWidth) + "x" +
                                  std::to_string(m->second->figureHeight));
                }
            }
        }
    }
    int64_t lengths = 0, covered = 0;
    for (const BookBlock* b : blocks) {
        const auto* text = dynamic_cast<const BookBlockText*>(b);
        const Paragraph* p = text ? text->GetParagraph() : nullptr;
        if (!p) continue;
        lengths += p->Length();
        covered += reached[b];
    }
    if (covered + filler.losses.droppedCharacters != lengths)
        bad.push_back("text placed " + std::to_string(covered) + " + dropped " +
                      std::to_string(filler.losses.droppedCharacters) + " of " +
                      std::to_string(lengths));
    return bad;
}
