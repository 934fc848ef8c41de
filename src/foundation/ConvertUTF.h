// Conversion between UTF-8, UTF-16 and code points, and the UTF-8 validity tests.
//
// Every routine takes the source start (advanced to where conversion stopped), the source end,
// the target start (advanced past the units written), the target end and a mode. A code point
// travels in a 64-bit slot throughout the core, so any 64-bit value can reach the encoders;
// values above U+10FFFF are never legal.
#pragma once

#include <cstddef>
#include <cstdint>

using UTF8 = uint8_t;
using UTF16 = uint16_t;
using UTF32 = uint64_t;

// Outcome of a conversion; the numbers are stable.
enum ConversionResult : int {
    kConversionOK = 0,     // the whole source was converted
    kSourceExhausted = 1,  // the last sequence is cut off by the source end
    kTargetExhausted = 2,  // no room for the next unit; the source stops at that unit
    kSourceIllegal = 3,    // an illegal sequence or value (see each routine)
};

enum ConversionMode : int {
    kStrictConversion = 0,   // stop at any illegal value
    kLenientConversion = 1,  // replace or pass through what can be, as each routine says
};

constexpr UTF32 kReplacementChar = 0xFFFD;
constexpr UTF32 kMaxLegalCodePoint = 0x10FFFF;

// Code points to UTF-16 (pairs above U+FFFF). A value above U+10FFFF or a surrogate value is
// illegal: strict mode stops there (code 3, source on it); lenient mode writes U+FFFD instead
// and goes on.
ConversionResult ConvertUTF32toUTF16(const UTF32** sourceStart, const UTF32* sourceEnd,
                                     UTF16** targetStart, UTF16* targetEnd, ConversionMode mode);
// UTF-16 to code points, joining surrogate pairs. A high surrogate at the source end is code 1;
// an unpaired surrogate stops strict mode (code 3) and passes through in lenient mode.
ConversionResult ConvertUTF16toUTF32(const UTF16** sourceStart, const UTF16* sourceEnd,
                                     UTF32** targetStart, UTF32* targetEnd, ConversionMode mode);
// UTF-16 to UTF-8, with the surrogate rules of ConvertUTF16toUTF32.
ConversionResult ConvertUTF16toUTF8(const UTF16** sourceStart, const UTF16* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionMode mode);
// UTF-8 to UTF-16. Stops with code 3 at the first illegal sequence (source on its first byte)
// and with code 1 at a legal but incomplete last sequence.
ConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF16** targetStart, UTF16* targetEnd, ConversionMode mode);
// Code points to UTF-8, one to four bytes each. A value above U+10FFFF becomes U+FFFD (result
// code 3) and conversion goes on in both modes. Surrogate values are encoded like any other
// value below U+10000 in lenient mode; strict mode stops at them (code 3, source on it). With
// room for four bytes per code point the whole source is always converted.
ConversionResult ConvertUTF32toUTF8(const UTF32** sourceStart, const UTF32* sourceEnd,
                                    UTF8** targetStart, UTF8* targetEnd, ConversionMode mode);
// UTF-8 to code points. Stops with code 3 at the first illegal sequence (a lone continuation
// byte, an overlong form, a lead byte C0, C1 or above F4, an encoded surrogate, a value above
// U+10FFFF), leaving the source on its first byte; stops with code 1 when the last sequence is
// a legal beginning cut off by the source end. Both modes behave alike.
ConversionResult ConvertUTF8toUTF32(const UTF8** sourceStart, const UTF8* sourceEnd,
                                    UTF32** targetStart, UTF32* targetEnd, ConversionMode mode);

// True when the sequence starting at source is complete before sourceEnd and legal.
bool IsLegalUTF8Sequence(const UTF8* source, const UTF8* sourceEnd);
// True when exactly length bytes (1..4) at source form one legal UTF-8 sequence; any other
// length is false.
bool IsLegalUTF8(const UTF8* source, int length);
// Number of bytes at the start of source[0..length) that are whole legal UTF-8 sequences: length
// itself when all of it is valid UTF-8.
size_t ValidUTF8Length(const UTF8* source, size_t length);
// Number of bytes of the sequence a lead byte announces: 1 for ASCII, 2..4 for legal lead bytes,
// 0 for a byte that cannot begin a legal sequence (80..C1, F5..FF).
int UTF8SequenceLength(UTF8 lead);
