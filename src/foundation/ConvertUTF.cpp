// Conversion between UTF-8, UTF-16 and code points. The legality rules are those of the
// Unicode standard's table of well-formed UTF-8 byte sequences.
#include "foundation/ConvertUTF.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr UTF32 kSurrogateHighStart = 0xD800;
constexpr UTF32 kSurrogateHighEnd = 0xDBFF;
constexpr UTF32 kSurrogateLowStart = 0xDC00;
constexpr UTF32 kSurrogateLowEnd = 0xDFFF;
constexpr UTF32 kMaxBMP = 0xFFFF;

bool IsSurrogate(UTF32 ch) {
    return ch >= kSurrogateHighStart && ch <= kSurrogateLowEnd;
}

// Allowed range of the second byte after a lead byte; later continuation bytes are 80..BF.
void SecondByteRange(UTF8 lead, UTF8& low, UTF8& high) {
    low = 0x80;
    high = 0xBF;
    switch (lead) {
        case 0xE0:
            low = 0xA0;  // below are overlong forms
            break;
        case 0xED:
            high = 0x9F;  // above are the surrogates
            break;
        case 0xF0:
            low = 0x90;  // below are overlong forms
            break;
        case 0xF4:
            high = 0x8F;  // above is beyond U+10FFFF
            break;
        default:
            break;
    }
}

// Checks the sequence at source with available bytes present: kConversionOK when it is whole
// and legal, kSourceIllegal as soon as a present byte is wrong, kSourceExhausted when the
// present bytes are a legal beginning that the end cuts off.
ConversionResult CheckUTF8(const UTF8* source, std::ptrdiff_t available) {
    const int length = UTF8SequenceLength(source[0]);
    if (length == 0) return kSourceIllegal;
    for (int i = 1; i < length; ++i) {
        if (i >= available) return kSourceExhausted;
        UTF8 low = 0x80;
        UTF8 high = 0xBF;
        if (i == 1) SecondByteRange(source[0], low, high);
        if (source[i] < low || source[i] > high) return kSourceIllegal;
    }
    return kConversionOK;
}

// Decodes the legal sequence of length bytes at source.
UTF32 DecodeUTF8(const UTF8* source, int length) {
    static constexpr UTF8 kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    UTF32 ch = source[0] & kLeadMask[length];
    for (int i = 1; i < length; ++i) ch = (ch << 6) | (source[i] & 0x3F);
    return ch;
}

// Reads one UTF-8 sequence at *source into ch and advances *source past it; on any result but
// kConversionOK, *source stays.
ConversionResult ReadUTF8(const UTF8** source, const UTF8* sourceEnd, UTF32& ch) {
    const ConversionResult check = CheckUTF8(*source, sourceEnd - *source);
    if (check != kConversionOK) return check;
    const int length = UTF8SequenceLength(**source);
    ch = DecodeUTF8(*source, length);
    *source += length;
    return kConversionOK;
}

// Reads one code point from UTF-16 at *source, joining a surrogate pair. An unpaired
// surrogate is illegal in strict mode and taken as it is in lenient mode. On any result but
// kConversionOK, *source stays.
ConversionResult ReadUTF16(const UTF16** source, const UTF16* sourceEnd, ConversionMode mode,
                           UTF32& ch) {
    const UTF16* p = *source;
    ch = *p++;
    if (ch >= kSurrogateHighStart && ch <= kSurrogateHighEnd) {
        if (p >= sourceEnd) return kSourceExhausted;
        const UTF32 low = *p;
        if (low >= kSurrogateLowStart && low <= kSurrogateLowEnd) {
            ch = ((ch - kSurrogateHighStart) << 10) + (low - kSurrogateLowStart) + 0x10000;
            ++p;
        } else if (mode == kStrictConversion) {
            return kSourceIllegal;
        }
    } else if (mode == kStrictConversion && ch >= kSurrogateLowStart && ch <= kSurrogateLowEnd) {
        return kSourceIllegal;
    }
    *source = p;
    return kConversionOK;
}

// Bytes of the UTF-8 form of ch (at most U+10FFFF).
int EncodedLength(UTF32 ch) {
    if (ch < 0x80) return 1;
    if (ch < 0x800) return 2;
    if (ch < 0x10000) return 3;
    return 4;
}

void EncodeUTF8(UTF32 ch, int length, UTF8* target) {
    static constexpr UTF8 kFirstByteMark[5] = {0, 0x00, 0xC0, 0xE0, 0xF0};
    for (int i = length - 1; i > 0; --i) {
        target[i] = static_cast<UTF8>((ch & 0x3F) | 0x80);
        ch >>= 6;
    }
    target[0] = static_cast<UTF8>(ch | kFirstByteMark[length]);
}

// Writes ch as UTF-8 when it fits before targetEnd.
bool WriteUTF8(UTF32 ch, UTF8** target, UTF8* targetEnd) {
    const int length = EncodedLength(ch);
    if (targetEnd - *target < length) return false;
    EncodeUTF8(ch, length, *target);
    *target += length;
    return true;
}

// Writes ch (at most U+10FFFF) as one unit or a surrogate pair when it fits before targetEnd.
bool WriteUTF16(UTF32 ch, UTF16** target, UTF16* targetEnd) {
    if (ch <= kMaxBMP) {
        if (*target >= targetEnd) return false;
        *(*target)++ = static_cast<UTF16>(ch);
        return true;
    }
    if (targetEnd - *target < 2) return false;
    ch -= 0x10000;
    *(*target)++ = static_cast<UTF16>((ch >> 10) + kSurrogateHighStart);
    *(*target)++ = static_cast<UTF16>((ch & 0x3FF) + kSurrogateLowStart);
    return true;
}

// Writes ch as one code point slot.
bool WriteUTF32(UTF32 ch, UTF32** target, UTF32* targetEnd) {
    if (*target >= targetEnd) return false;
    *(*target)++ = ch;
    return true;
}

// Reads one code point slot for UTF-16 output: a value above U+10FFFF or a surrogate is
// illegal in strict mode and becomes U+FFFD in lenient mode.
ConversionResult ReadUTF32ForUTF16(const UTF32** source, ConversionMode mode, UTF32& ch) {
    ch = **source;
    if (ch > kMaxLegalCodePoint || IsSurrogate(ch)) {
        if (mode == kStrictConversion) return kSourceIllegal;
        ch = kReplacementChar;
    }
    ++*source;
    return kConversionOK;
}

// Reads one code point slot for UTF-8 output: a surrogate is illegal in strict mode; a value
// above U+10FFFF becomes U+FFFD in both modes and is reported illegal without stopping.
ConversionResult ReadUTF32ForUTF8(const UTF32** source, ConversionMode mode, UTF32& ch) {
    ch = **source;
    if (IsSurrogate(ch) && mode == kStrictConversion) return kSourceIllegal;
    ++*source;
    if (ch <= kMaxLegalCodePoint) return kConversionOK;
    ch = kReplacementChar;
    return kSourceIllegal;
}

// The conversion loop shared by every routine. read takes one code point and advances the
// source; a result other than kConversionOK without advancing stops the loop with that result,
// kSourceIllegal after advancing means "replaced, go on". write answers false when the code
// point does not fit; the source then goes back to it.
template <typename In, typename Out, typename Read, typename Write>
ConversionResult Convert(const In** sourceStart, const In* sourceEnd, Out** targetStart,
                         Out* targetEnd, Read read, Write write) {
    ConversionResult result = kConversionOK;
    const In* source = *sourceStart;
    Out* target = *targetStart;
    while (source < sourceEnd) {
        const In* before = source;
        UTF32 ch = 0;
        const ConversionResult readResult = read(&source, ch);
        if (source == before) {
            result = readResult;
            break;
        }
        if (!write(ch, &target, targetEnd)) {
            source = before;
            result = kTargetExhausted;
            break;
        }
        if (readResult != kConversionOK) result = readResult;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

}  // namespace

int UTF8SequenceLength(UTF8 lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;  // continuation bytes and the overlong leads C0, C1
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF5) return 4;
    return 0;  // above U+10FFFF, and the old five- and six-byte forms
}

bool IsLegalUTF8(const UTF8* source, int length) {
    if (length < 1 || length > 4 || UTF8SequenceLength(source[0]) != length) return false;
    return CheckUTF8(source, length) == kConversionOK;
}

bool IsLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd) {
    return source < sourceEnd && CheckUTF8(source, sourceEnd - source) == kConversionOK;
}

size_t ValidUTF8Length(const UTF8* source, size_t length) {
    const UTF8* p = source;
    const UTF8* end = source + length;
    while (p < end) {
        // Eight bytes at a time while they are all ASCII, as most of a text is.
        uint64_t word = 0;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & 0x8080808080808080u) == 0)) {
            p += 8;
        }
        if (p == end) break;
        if (*p < 0x80) {
            ++p;
        } else if (IsLegalUTF8Sequence(p, end)) {
            p += UTF8SequenceLength(*p);
        } else {
            break;
        }
    }
    return size_t(p - source);
}

ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF16** targetStart, UTF16* targetEnd, ConversionMode mode) {
    const auto read = [mode](const UTF32** source, UTF32& ch) {
        return ReadUTF32ForUTF16(source, mode, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF16);
}

ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionMode mode) {
    const auto read = [mode, sourceEnd](const UTF16** source, UTF32& ch) {
        return ReadUTF16(source, sourceEnd, mode, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF32);
}

ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionMode mode) {
    const auto read = [mode, sourceEnd](const UTF16** source, UTF32& ch) {
        return ReadUTF16(source, sourceEnd, mode, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF8);
}

ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd, ConversionMode) {
    const auto read = [sourceEnd](const UTF8** source, UTF32& ch) {
        return ReadUTF8(source, sourceEnd, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF16);
}

ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionMode mode) {
    const auto read = [mode](const UTF32** source, UTF32& ch) {
        return ReadUTF32ForUTF8(source, mode, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF8);
}

ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd, ConversionMode) {
    const auto read = [sourceEnd](const UTF8** source, UTF32& ch) {
        return ReadUTF8(source, sourceEnd, ch);
    };
    return Convert(sourceStart, sourceEnd, targetStart, targetEnd, read, WriteUTF32);
}
