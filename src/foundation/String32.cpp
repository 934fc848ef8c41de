// String32: decoding, cursor editing and encoding back to UTF-8.
#include "foundation/String32.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "foundation/ConvertUTF.h"
#include "foundation/String8.h"

namespace {

constexpr int kZeroSlots = 4;  // zero slots kept after the last code point

// Encodes count code points leniently into out, replacing its text; ends at a zero code point.
void EncodeInto(const uint64_t* codePoints, int count, String8& out) {
    const int room = 4 * count;
    out.Reserve(room, 0);
    const UTF32* source = codePoints;
    UTF8* start = reinterpret_cast<UTF8*>(out.Buffer());
    UTF8* target = start;
    ConvertUTF32toUTF8(&source, codePoints + count, &target, start + room, kLenientConversion);
    *target = 0;
    out.SetLength(static_cast<int>(std::strlen(out.Text())));
}

}  // namespace

String32::String32(const String8& text) : cursor(0), count(0), capacity(0), modified(false) {
    const int length = text.Length();
    items = new uint64_t[length + kZeroSlots];
    const UTF8* source = reinterpret_cast<const UTF8*>(text.Text());
    const UTF8* end = source + length;
    UTF32* target = items;
    const ConversionResult result =
        ConvertUTF8toUTF32(&source, end, &target, items + length, kLenientConversion);
    if (result == kSourceIllegal) {
        // Past a byte that is not UTF-8 the text is in some other encoding: keep its ASCII.
        for (; source < end; ++source) {
            if (*source < 0x80) *target++ = *source;
        }
    }
    count = static_cast<int>(target - items);
    capacity = count;
    std::fill(items + count, items + count + kZeroSlots, 0);
}

String32::~String32() {
    delete[] items;
}

void String32::SetAt(int index, uint64_t codePoint) {
    assert(index >= 0 && index < count);
    items[index] = codePoint;
}

void String32::DeleteAtCursor(int n) {
    assert(n >= 0 && cursor >= 0 && cursor + n <= count);
    // Move the tail and its zero slots down.
    std::memmove(items + cursor, items + cursor + n,
                 sizeof(uint64_t) * (count + kZeroSlots - cursor - n));
    count -= n;
    modified = true;
}

void String32::ReplaceAtCursor(int n, const String8& text, int* delta) {
    assert(n >= 0 && cursor >= 0 && cursor + n <= count);
    const String32 replacement(text);
    const int m = replacement.count;
    if (m > n) {
        OpenAtCursor(m - n);
    } else if (m < n) {
        DeleteAtCursor(n - m);
    }
    std::copy(replacement.items, replacement.items + m, items + cursor);
    cursor += m;
    modified = true;
    if (delta != nullptr) *delta = m - n;
}

void String32::ReplaceOneAtCursor(int n, uint64_t codePoint, int* delta) {
    assert(n >= 1 && cursor >= 0 && cursor + n <= count);
    items[cursor++] = codePoint;
    DeleteAtCursor(n - 1);
    if (delta != nullptr) *delta = 1 - n;
}

void String32::OpenAtCursor(int n) {
    assert(n >= 0 && cursor >= 0 && cursor <= count);
    GrowFor(n);
    std::memmove(items + cursor + n, items + cursor,
                 sizeof(uint64_t) * (count + kZeroSlots - cursor));
    count += n;
    modified = true;
}

void String32::Reserve(int size, int extra) {
    if (capacity < size) Reallocate((size + extra + 7) & ~3);
}

void String32::GrowFor(int added) {
    if (count + added > capacity) Reallocate((count + added + 23) & ~3);
}

void String32::Reallocate(int newCapacity) {
    auto* grown = new uint64_t[newCapacity + kZeroSlots];
    std::copy(items, items + count + kZeroSlots, grown);
    delete[] items;
    items = grown;
    capacity = newCapacity;
}

void String32::ToString8(String8& out) const {
    EncodeInto(items, count, out);
}

void String32::SubStringToString8(int index, int n, String8& out) const {
    assert(index >= 0 && n >= 0 && index + n <= count);
    EncodeInto(items + index, n, out);
}

int String32::FindChar(char c) const {
    const auto value = static_cast<uint64_t>(static_cast<unsigned char>(c));
    for (int i = 0; i < count; ++i) {
        if (items[i] == value) return i;
    }
    return -1;
}
