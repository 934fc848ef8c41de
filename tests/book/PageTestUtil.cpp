// Helpers of the page-filling tests.
#include "PageTestUtil.h"

#include <gtest/gtest.h>

#include <map>

#include "book/Paragraph.h"

namespace {

bool Overlap(const KvRect& a, const KvRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void CheckPageInvariants(FolianPageLayout& filler, FolianLayout& layout,
                         const PageSection& section, const std::string& where) {
    const FolianFormat& format = filler.format;
    const int columns = std::max(1, format.columns);
    // The measured sizes, from a second run's measuring (it is deterministic).
    FolianPageLayout again(&layout, format);
    const FolianPageLayout::Records records = again.MeasureBlocks(section.blocks());
    std::map<const BookBlock*, const BlockWithSize*> measured;
    for (const auto& r : records) measured[r->block] = r.get();

    std::map<const BookBlock*, int> reached;  // text covered so far per paragraph
    EXPECT_LE(static_cast<int>(filler.pages.size()), filler.PageCount()) << where;
    for (size_t pageIndex = 0; pageIndex < filler.pages.size(); ++pageIndex) {
        const FolianPage& page = *filler.pages[pageIndex];
        std::vector<KvRect> content;
        for (const auto& f : page.frames) {
            KvRect r = f->rect;
            if (format.width > 0) r.x %= format.width;
            const bool isBox = dynamic_cast<const BookFrameBox*>(f.get()) != nullptr;
            const bool isBullet = dynamic_cast<const BookFrameImageBullet*>(f.get()) != nullptr;
            const auto* caption = dynamic_cast<const BookFrameCaption*>(f.get());
            const std::string at = where + " page " + std::to_string(pageIndex + 1) + " " +
                                   FrameKindName(*f) + " b" + std::to_string(section.IndexOf(f->block));
            // Inside one column of the page.
            bool inside = false;
            for (int c = 0; c < columns; ++c) {
                const KvRect col = format.ColumnRect(c);
                const bool across = r.x >= col.x && r.x + r.w <= col.x + col.w;
                const bool down = r.y >= col.y && r.y + r.h <= col.y + col.h;
                if ((across || caption || isBox) && down) inside = true;
            }
            EXPECT_TRUE(inside || isBullet) << at << " at " << r.x << "," << r.y << " " << r.w
                                            << "x" << r.h;
            if (!isBox && !isBullet && !caption) {
                for (const KvRect& other : content)
                    EXPECT_FALSE(Overlap(r, other)) << at << " overlaps " << other.x << ","
                                                    << other.y << " " << other.w << "x" << other.h;
                content.push_back(r);
            }
            if (const auto* t = dynamic_cast<const BookFrameText*>(f.get())) {
                int& end = reached[f->block];
                EXPECT_EQ(t->start, end) << at << ": a gap or an overlap in the text";
                EXPECT_GT(t->end, t->start - (t->endsParagraph ? 1 : 0)) << at;
                end = t->end;
            }
            if (dynamic_cast<const BookFrameDiagram*>(f.get()) ||
                (dynamic_cast<const BookFrameImage*>(f.get()) && !isBullet)) {
                const BlockWithSize* m = measured[f->block];
                ASSERT_NE(m, nullptr) << at;
                EXPECT_EQ(f->rect.w, m->figureWidth) << at;
                EXPECT_EQ(f->rect.h, m->figureHeight) << at;
            }
        }
    }
    int lengths = 0, covered = 0;
    for (const auto& b : section.owned) {
        const auto* text = dynamic_cast<const BookBlockText*>(b.get());
        const Paragraph* p = text ? text->GetParagraph() : nullptr;
        if (!p) continue;
        lengths += p->Length();
        covered += reached[b.get()];
    }
    EXPECT_EQ(covered + filler.losses.droppedCharacters, lengths) << where;
}
