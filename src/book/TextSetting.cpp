// TextSetting: the code points of a paragraph with their byte offsets.
#include "book/TextSetting.h"

#include <algorithm>
#include <cmath>

#include "book/Paragraph.h"
#include "foundation/ConvertUTF.h"

TextSetting::TextSetting(const Paragraph& p, double size) : paragraph(&p) {
    fontSize = std::isfinite(size) ? std::fmin(std::fmax(size, 0.0), kMaxFontSize) : 0.0;
    const String8& text = p.Text();
    const auto* bytes = reinterpret_cast<const UTF8*>(text.Text());
    const UTF8* end = bytes + text.Length();
    const UTF8* at = bytes;
    while (at < end) {
        const UTF8* next = at;
        UTF32 c = 0;
        UTF32* target = &c;
        if (ConvertUTF8toUTF32(&next, end, &target, target + 1, kLenientConversion) ==
                kSourceIllegal ||
            next == at)
            break;
        // Only complete sequences count; a conversion that stopped for want of room still
        // decoded one code point.
        if (target == &c) break;
        byteOffsets.push_back(static_cast<int>(at - bytes));
        codePoints.push_back(c);
        at = next;
    }
    byteOffsets.push_back(static_cast<int>(at - bytes));
}

uint32_t TextSetting::At(int i) const {
    return i >= 0 && i < Length() ? codePoints[static_cast<size_t>(i)] : 0;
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
