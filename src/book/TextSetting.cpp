// TextSetting: the code points of a paragraph with their byte offsets.
#include "book/TextSetting.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "book/Paragraph.h"
#include "foundation/ConvertUTF.h"
#include "foundation/RecentEntries.h"

namespace {

std::shared_ptr<CodePointIndex> Decode(const String8& text) {
    auto index = std::make_shared<CodePointIndex>();
    const auto* bytes = reinterpret_cast<const UTF8*>(text.Text());
    const UTF8* end = bytes + text.Length();
    const UTF8* at = bytes;
    while (at < end) {
        const UTF8* next = at;
        UTF32 c = 0;
        UTF32* target = &c;
        // One code point decoded counts, whatever the conversion says of the bytes after it
        // (it looks on for want of room); nothing decoded ends the well-formed prefix.
        (void)ConvertUTF8toUTF32(&next, end, &target, target + 1, kLenientConversion);
        if (target == &c || next == at) break;
        index->byteOffsets.push_back(static_cast<int>(at - bytes));
        index->codePoints.push_back(c);
        at = next;
    }
    index->byteOffsets.push_back(static_cast<int>(at - bytes));
    return index;
}

// This thread's indexes of the long texts it set last. Filling pages sets a long paragraph
// piece after piece, with at most a few other paragraphs measured in between; a text shorter
// than kLongText decodes faster than it would compare.
struct LongTextIndexes {
    static constexpr int kLongText = 4096;  // bytes
    static constexpr size_t kKept = 4;
    struct Entry {
        String8 text;
        std::shared_ptr<const CodePointIndex> index;
        uint64_t used = 0;
    };
    std::vector<Entry> entries;
    uint64_t uses = 0;

    std::shared_ptr<const CodePointIndex> Of(const String8& text) {
        ++uses;
        for (Entry& entry : entries) {
            if (entry.text.Length() == text.Length() &&
                std::memcmp(entry.text.Text(), text.Text(), size_t(text.Length())) == 0) {
                entry.used = uses;
                return entry.index;
            }
        }
        Entry* entry = &SlotForNewEntry(entries, kKept);
        entry->text = text;
        entry->index = Decode(text);
        entry->used = uses;
        return entry->index;
    }
};

thread_local LongTextIndexes t_longTexts;

}  // namespace

std::shared_ptr<const CodePointIndex> CodePointIndex::Of(const String8& text) {
    if (text.Length() < LongTextIndexes::kLongText) return Decode(text);
    return t_longTexts.Of(text);
}

TextSetting::TextSetting(const Paragraph& p, double size)
    : paragraph(&p), index(CodePointIndex::Of(p.Text())) {
    fontSize = std::isfinite(size) ? std::fmin(std::fmax(size, 0.0), kMaxFontSize) : 0.0;
}

uint32_t TextSetting::At(int i) const {
    return i >= 0 && i < Length() ? index->codePoints[static_cast<size_t>(i)] : 0;
}

int TextSetting::CodePointOfByte(const std::vector<int>& byteOffsets, int byte) {
    if (byteOffsets.empty()) return 0;
    const auto at = std::upper_bound(byteOffsets.begin(), byteOffsets.end() - 1, byte);
    const int last = static_cast<int>(byteOffsets.size()) - 1;
    return std::clamp(static_cast<int>(at - byteOffsets.begin()) - 1, 0, last);
}

bool TextSetting::IsHardBreak(uint32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x2028 || c == 0x2029;
}

int CeilToSize(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1e9) return 1000000000;
    return static_cast<int>(std::ceil(v));
}
