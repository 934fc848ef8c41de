#include "foundation/ConvertUTF.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UTF8>;

// What a decoder made of a byte string: the code points up to the first problem, where that
// problem starts and whether it is an illegal sequence or a cut-off one.
struct Decoded {
    std::vector<UTF32> codePoints;
    size_t stop = 0;  // bytes consumed; the whole length when valid
    ConversionResult result = kConversionOK;

    bool operator==(const Decoded&) const = default;
};

std::string Hex(const Bytes& bytes) {
    std::string text;
    for (UTF8 b : bytes) {
        static const char* digits = "0123456789ABCDEF";
        text += digits[b >> 4];
        text += digits[b & 15];
        text += ' ';
    }
    return text;
}

Decoded DecodeOurs(const Bytes& bytes) {
    Decoded out;
    std::vector<UTF32> target(bytes.size() + 1);
    const UTF8* source = bytes.data();
    UTF32* t = target.data();
    out.result = ConvertUTF8toUTF32(&source, bytes.data() + bytes.size(), &t,
                                    target.data() + target.size(), kLenientConversion);
    out.codePoints.assign(target.data(), t);
    out.stop = source - bytes.data();
    return out;
}

// The oracle: glibc's own UTF-8 decoder through iconv.
class IconvDecoder {
  public:
    IconvDecoder() : m_cd(iconv_open("UTF-32LE", "UTF-8")) {}
    ~IconvDecoder() {
        if (m_cd != reinterpret_cast<iconv_t>(-1)) iconv_close(m_cd);
    }
    bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    Decoded Decode(const Bytes& bytes) {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // reset the shift state
        std::vector<char> in(bytes.begin(), bytes.end());
        std::vector<char> out(4 * bytes.size() + 8);
        char* inPtr = in.data();
        size_t inLeft = in.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        Decoded d;
        if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) {
            d.result = errno == EINVAL ? kSourceExhausted : kSourceIllegal;
        }
        d.stop = inPtr - in.data();
        const auto* units = reinterpret_cast<const uint8_t*>(out.data());
        for (const uint8_t* p = units; p + 4 <= reinterpret_cast<const uint8_t*>(outPtr); p += 4) {
            d.codePoints.push_back(p[0] | p[1] << 8 | p[2] << 16 | static_cast<UTF32>(p[3]) << 24);
        }
        return d;
    }

  private:
    iconv_t m_cd;
};

void EncodeLegal(UTF32 ch, Bytes& out) {
    UTF8 buffer[4];
    const UTF32* source = &ch;
    UTF8* target = buffer;
    ASSERT_EQ(ConvertUTF32toUTF8(&source, &ch + 1, &target, buffer + 4, kStrictConversion),
              kConversionOK);
    out.insert(out.end(), buffer, target);
}

void ExpectAgreement(IconvDecoder& oracle, const Bytes& bytes) {
    const Decoded ours = DecodeOurs(bytes);
    const Decoded theirs = oracle.Decode(bytes);
    if (ours.result == kSourceIllegal && theirs.result == kSourceExhausted) {
        // glibc calls any cut-off tail incomplete, even one that no continuation can make legal
        // (E0 80, ED A0, F5). Ours calls it illegal: completing it must not help.
        Bytes completed = bytes;
        completed.insert(completed.end(), 5, 0x80);
        const Decoded longer = oracle.Decode(completed);
        EXPECT_EQ(longer.result, kSourceIllegal) << Hex(bytes);
        EXPECT_EQ(longer.stop, ours.stop) << Hex(bytes);
    } else {
        EXPECT_EQ(ours.result, theirs.result) << Hex(bytes);
    }
    EXPECT_EQ(ours.stop, theirs.stop) << Hex(bytes);
    EXPECT_EQ(ours.codePoints, theirs.codePoints) << Hex(bytes);
    // The validity tests agree with the decoder on every whole sequence.
    const bool valid = theirs.result == kConversionOK;
    if (!bytes.empty() && bytes.size() <= 4) {
        EXPECT_EQ(IsLegalUTF8(bytes.data(), static_cast<int>(bytes.size())),
                  valid && ours.codePoints.size() == 1)
            << Hex(bytes);
    }
    if (!bytes.empty()) {
        EXPECT_EQ(IsLegalUTF8Sequence(bytes.data(), bytes.data() + bytes.size()),
                  ours.stop > 0 || valid)
            << Hex(bytes);
    }
}

class ConvertUTFOracle : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!m_oracle.IsOpen()) GTEST_SKIP() << "iconv has no UTF-8 to UTF-32LE converter";
    }
    IconvDecoder m_oracle;
};

TEST_F(ConvertUTFOracle, EveryOneAndTwoByteString) {
    for (int a = 0; a < 256; ++a) {
        ExpectAgreement(m_oracle, {static_cast<UTF8>(a)});
        for (int b = 0; b < 256; ++b) {
            ExpectAgreement(m_oracle, {static_cast<UTF8>(a), static_cast<UTF8>(b)});
        }
        if (HasFailure()) return;
    }
}

TEST_F(ConvertUTFOracle, ThreeAndFourByteStringsAtTheRangeEdges) {
    // Every lead byte with continuation bytes at and around each boundary of the legal ranges.
    const UTF8 probes[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F,
                           0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xF4, 0xFF};
    for (int lead = 0x80; lead < 256; ++lead) {
        for (UTF8 b : probes) {
            for (UTF8 c : probes) {
                const auto l = static_cast<UTF8>(lead);
                ExpectAgreement(m_oracle, {l, b, c});
                for (UTF8 d : probes) ExpectAgreement(m_oracle, {l, b, c, d, 'z'});
            }
        }
        if (HasFailure()) return;
    }
}

TEST_F(ConvertUTFOracle, NamedSequences) {
    const Bytes cases[] = {
        {0xED, 0xA0, 0x80},              // encoded high surrogate
        {0xED, 0xBF, 0xBF},              // encoded low surrogate
        {0xED, 0x9F, 0xBF},              // U+D7FF, last before the surrogates
        {0xEF, 0xBF, 0xBF},              // U+FFFF
        {0xF4, 0x8F, 0xBF, 0xBF},        // U+10FFFF
        {0xF4, 0x90, 0x80, 0x80},        // U+110000
        {0xC0, 0xAF},                    // overlong '/'
        {0xE0, 0x80, 0xAF},              // overlong '/'
        {0xF0, 0x80, 0x80, 0xAF},        // overlong '/'
        {0xF8, 0x88, 0x80, 0x80, 0x80},  // five-byte form
        {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80},
        {'a', 0xE9, 'b', 0xC3, 0xA9},  // Latin-1 e-acute before a UTF-8 one
        {'a', 0xE3, 0x81},             // cut-off three-byte sequence
        {'a', 0xE9, 'b'},              // a Latin-1 byte then ASCII at the end
        {0xE0, 0x80},                  // a cut-off sequence that is already overlong
        {0xEF, 0xBB, 0xBF, 'x'},       // byte-order mark
    };
    for (const Bytes& bytes : cases) ExpectAgreement(m_oracle, bytes);
}

TEST_F(ConvertUTFOracle, SeededRandomStrings) {
    std::mt19937 random(20261212);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 40000; ++round) {
        Bytes bytes;
        const int n = length(random);
        if (round % 2 == 0) {
            // Raw bytes.
            for (int i = 0; i < n; ++i) bytes.push_back(static_cast<UTF8>(byte(random)));
        } else {
            // Legal text spoilt by one change: a flipped, dropped or cut byte.
            std::uniform_int_distribution<UTF32> codePoint(0, 0x10FFFF);
            for (int i = 0; i < n / 3; ++i) {
                UTF32 ch = codePoint(random) >> (random() % 21);
                if (ch >= 0xD800 && ch <= 0xDFFF) ch = 'x';
                EncodeLegal(ch, bytes);
            }
            if (!bytes.empty()) {
                const size_t at = random() % bytes.size();
                switch (random() % 4) {
                    case 0:
                        bytes[at] = static_cast<UTF8>(byte(random));
                        break;
                    case 1:
                        bytes.erase(bytes.begin() + static_cast<long>(at));
                        break;
                    case 2:
                        bytes.resize(at);
                        break;
                    default:
                        break;  // left legal
                }
            }
        }
        ExpectAgreement(m_oracle, bytes);
        if (HasFailure()) {
            ADD_FAILURE() << "round " << round;
            return;
        }
    }
}

TEST_F(ConvertUTFOracle, RealFilesInManyEncodings) {
    const std::filesystem::path dir = std::filesystem::path(FOLIANS_CORPUS_DIR) / "sgf-encodings";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "corpus not found at " << dir;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Decoded ours = DecodeOurs(bytes);
        const Decoded theirs = m_oracle.Decode(bytes);
        EXPECT_EQ(ours, theirs) << entry.path() << " stops at " << ours.stop << " / "
                                << theirs.stop;
        ++files;
    }
    EXPECT_GT(files, 0);
}

// --- Encoding -----------------------------------------------------------------------------

Bytes EncodeAll(const std::vector<UTF32>& codePoints, ConversionMode mode, ConversionResult& result,
                size_t& consumed) {
    Bytes out(4 * codePoints.size());
    const UTF32* source = codePoints.data();
    UTF8* target = out.data();
    result = ConvertUTF32toUTF8(&source, codePoints.data() + codePoints.size(), &target,
                                out.data() + out.size(), mode);
    consumed = source - codePoints.data();
    out.resize(target - out.data());
    return out;
}

TEST(ConvertUTF32toUTF8, LenientReplacesValuesAboveTheRangeAndKeepsSurrogates) {
    struct Case {
        std::vector<UTF32> in;
        Bytes out;
        ConversionResult result;
    } cases[] = {
        {{'a', 0xE9, 0x20AC, 0x1F600},
         {'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xF0, 0x9F, 0x98, 0x80},
         kConversionOK},
        {{0x110000, 'b'}, {0xEF, 0xBF, 0xBD, 'b'}, kSourceIllegal},
        {{UTF32{1} << 40}, {0xEF, 0xBF, 0xBD}, kSourceIllegal},  // any 64-bit value is safe
        {{0xD800}, {0xED, 0xA0, 0x80}, kConversionOK},
        {{0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF},
         {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0xF0, 0x90, 0x80, 0x80,
          0xF4, 0x8F, 0xBF, 0xBF},
         kConversionOK},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        ConversionResult result;
        size_t consumed = 0;
        EXPECT_EQ(EncodeAll(cases[i].in, kLenientConversion, result, consumed), cases[i].out)
            << "case " << i;
        EXPECT_EQ(result, cases[i].result) << "case " << i;
        EXPECT_EQ(consumed, cases[i].in.size()) << "case " << i;
    }
}

TEST(ConvertUTF32toUTF8, StrictStopsAtASurrogate) {
    ConversionResult result;
    size_t consumed = 0;
    const Bytes out = EncodeAll({'a', 0xDC00, 'b'}, kStrictConversion, result, consumed);
    EXPECT_EQ(result, kSourceIllegal);
    EXPECT_EQ(consumed, 1u);
    EXPECT_EQ(out, Bytes({'a'}));
}

TEST(ConvertUTF32toUTF8, TargetExhaustedLeavesTheSourceOnTheUnitThatDidNotFit) {
    const UTF32 in[] = {'a', 0x20AC};
    UTF8 out[3];
    const UTF32* source = in;
    UTF8* target = out;
    EXPECT_EQ(ConvertUTF32toUTF8(&source, in + 2, &target, out + 3, kLenientConversion),
              kTargetExhausted);
    EXPECT_EQ(source, in + 1);
    EXPECT_EQ(target, out + 1);
}

TEST(ConvertUTF8toUTF32, TargetExhaustedAndIllegalPositions) {
    const UTF8 in[] = {'a', 'b', 0xC3, 0xA9};
    UTF32 out[2];
    const UTF8* source = in;
    UTF32* target = out;
    EXPECT_EQ(ConvertUTF8toUTF32(&source, in + 4, &target, out + 2, kLenientConversion),
              kTargetExhausted);
    EXPECT_EQ(source, in + 2);
    EXPECT_EQ(target, out + 2);
}

// --- UTF-16 -------------------------------------------------------------------------------

TEST(ConvertUTF16, RoundTripsEveryKindOfCodePointThroughAllForms) {
    std::vector<UTF32> codePoints = {0,      'A',    0x7FF,   0xD7FF,  0xE000,
                                     0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const UTF32 ch = random() % 0x110000;
        if (ch < 0xD800 || ch > 0xDFFF) codePoints.push_back(ch);
    }
    const UTF32* s32 = codePoints.data();
    const UTF32* end32 = s32 + codePoints.size();
    std::vector<UTF16> utf16(2 * codePoints.size());
    UTF16* t16 = utf16.data();
    ASSERT_EQ(
        ConvertUTF32toUTF16(&s32, end32, &t16, utf16.data() + utf16.size(), kStrictConversion),
        kConversionOK);
    const UTF16* end16 = t16;

    // UTF-16 to UTF-8 and back to UTF-16, then UTF-16 to code points.
    Bytes utf8(4 * codePoints.size());
    const UTF16* s16 = utf16.data();
    UTF8* t8 = utf8.data();
    ASSERT_EQ(ConvertUTF16toUTF8(&s16, end16, &t8, utf8.data() + utf8.size(), kStrictConversion),
              kConversionOK);
    std::vector<UTF16> again(utf16.size());
    const UTF8* s8 = utf8.data();
    UTF16* a16 = again.data();
    ASSERT_EQ(ConvertUTF8toUTF16(&s8, t8, &a16, again.data() + again.size(), kStrictConversion),
              kConversionOK);
    EXPECT_TRUE(std::equal(static_cast<const UTF16*>(utf16.data()), end16, again.data(), a16));
    std::vector<UTF32> back(codePoints.size());
    s16 = utf16.data();
    UTF32* t32 = back.data();
    ASSERT_EQ(ConvertUTF16toUTF32(&s16, end16, &t32, back.data() + back.size(), kStrictConversion),
              kConversionOK);
    EXPECT_EQ(back, codePoints);
}

TEST(ConvertUTF16, UnpairedSurrogates) {
    UTF32 out[4];
    struct Case {
        std::vector<UTF16> in;
        ConversionMode mode;
        ConversionResult result;
        size_t consumed;
        std::vector<UTF32> out;
    } cases[] = {
        {{'a', 0xD800}, kLenientConversion, kSourceExhausted, 1, {'a'}},  // pair cut off
        {{0xD800, 'b'}, kLenientConversion, kConversionOK, 2, {0xD800, 'b'}},
        {{0xD800, 'b'}, kStrictConversion, kSourceIllegal, 0, {}},
        {{0xDC00}, kStrictConversion, kSourceIllegal, 0, {}},
        {{0xDC00}, kLenientConversion, kConversionOK, 1, {0xDC00}},
        {{0xD83D, 0xDE00}, kStrictConversion, kConversionOK, 2, {0x1F600}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const UTF16* source = c.in.data();
        UTF32* target = out;
        EXPECT_EQ(ConvertUTF16toUTF32(&source, c.in.data() + c.in.size(), &target, out + 4, c.mode),
                  c.result)
            << "case " << i;
        EXPECT_EQ(static_cast<size_t>(source - c.in.data()), c.consumed) << "case " << i;
        EXPECT_EQ(std::vector<UTF32>(out, target), c.out) << "case " << i;
    }
}

TEST(ConvertUTF16, CodePointsOutsideUTF16AreReplacedOrRefused) {
    const UTF32 in[] = {0x110000, 0xDFFF};
    UTF16 out[4];
    const UTF32* source = in;
    UTF16* target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, in + 2, &target, out + 4, kLenientConversion),
              kConversionOK);
    ASSERT_EQ(target - out, 2);
    EXPECT_EQ(out[0], 0xFFFD);
    EXPECT_EQ(out[1], 0xFFFD);
    source = in;
    target = out;
    EXPECT_EQ(ConvertUTF32toUTF16(&source, in + 2, &target, out + 4, kStrictConversion),
              kSourceIllegal);
    EXPECT_EQ(source, in);
}

TEST(UTF8SequenceLength, LeadBytes) {
    EXPECT_EQ(UTF8SequenceLength(0x00), 1);
    EXPECT_EQ(UTF8SequenceLength(0x7F), 1);
    EXPECT_EQ(UTF8SequenceLength(0x80), 0);
    EXPECT_EQ(UTF8SequenceLength(0xC1), 0);
    EXPECT_EQ(UTF8SequenceLength(0xC2), 2);
    EXPECT_EQ(UTF8SequenceLength(0xEF), 3);
    EXPECT_EQ(UTF8SequenceLength(0xF4), 4);
    EXPECT_EQ(UTF8SequenceLength(0xF5), 0);
    const UTF8 five[] = {0xF8, 0x88, 0x80, 0x80, 0x80};
    EXPECT_FALSE(IsLegalUTF8(five, 5));
    EXPECT_FALSE(IsLegalUTF8(five, 0));
}

}  // namespace
