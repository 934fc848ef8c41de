#include "platform/TextEncodings.h"

#include "foundation/TextBytes.h"

#include <iconv.h>
#include <algorithm>
#include <cerrno>
#include <iterator>

namespace {

struct EncodingRow {
    int32_t encoding;     // host encoding number
    const char* iana;     // canonical IANA name, reported for the encoding
    const char* iconv;    // glibc converter name
    const char* aliases;  // further accepted names, separated by '|'
};

// The first row of an encoding gives its name; names are matched by NormalisedEquals.
constexpr EncodingRow kRows[] = {
    {kEncodingUTF8, "UTF-8", "UTF-8", "utf8"},
    {kEncodingLatin1, "ISO-8859-1", "ISO-8859-1",
     "latin1|latin-1|l1|iso8859-1|iso-8859-1:1987|cp819"},
    {kEncodingShiftJIS, "Shift_JIS", "SHIFT_JIS", "sjis|x-sjis|ms_kanji|csshiftjis|shiftjis"},
    {0x0420, "windows-31j", "CP932", "cp932|ms932|csWindows31J"},
    {kEncodingGB18030, "GB18030", "GB18030", ""},
    {0x0631, "GBK", "GBK", "cp936|ms936|windows-936"},
    {0x0930, "GB2312", "EUC-CN", "euc-cn|csgb2312|gb_2312-80|chinese"},
    {0x0421, "GBK", "CP936", ""},
    {0x0A03, "Big5", "BIG5", "csbig5|cn-big5"},
    {0x0A06, "Big5-HKSCS", "BIG5-HKSCS", ""},
    {0x0423, "Big5", "CP950", "cp950"},
    {0x0931, "EUC-TW", "EUC-TW", ""},
    {0x0A05, "HZ-GB-2312", "HZ", ""},
    {0x0920, "EUC-JP", "EUC-JP", "cseucpkdfmtjapanese|x-euc-jp|eucjp"},
    {0x0820, "ISO-2022-JP", "ISO-2022-JP", "csiso2022jp"},
    {0x0940, "EUC-KR", "EUC-KR", "cseuckr|euckr"},
    {0x0422, "ks_c_5601-1987", "CP949", "cp949|uhc|windows-949|ks_c_5601"},
    {0x0840, "ISO-2022-KR", "ISO-2022-KR", ""},
    {0x0830, "ISO-2022-CN", "ISO-2022-CN", ""},
    {0x0600, "US-ASCII", "ASCII", "ascii|us|iso646-us|ansi_x3.4-1968"},
    {0x0500, "windows-1252", "CP1252", "cp1252"},
    {0x0501, "windows-1250", "CP1250", "cp1250"},
    {0x0502, "windows-1251", "CP1251", "cp1251"},
    {0x0503, "windows-1253", "CP1253", "cp1253"},
    {0x0504, "windows-1254", "CP1254", "cp1254"},
    {0x0505, "windows-1255", "CP1255", "cp1255"},
    {0x0506, "windows-1256", "CP1256", "cp1256"},
    {0x0507, "windows-1257", "CP1257", "cp1257"},
    {0x0508, "windows-1258", "CP1258", "cp1258"},
    {0x041D, "windows-874", "CP874", "cp874|tis-620"},
    {0x0202, "ISO-8859-2", "ISO-8859-2", "latin2|l2"},
    {0x0203, "ISO-8859-3", "ISO-8859-3", "latin3"},
    {0x0204, "ISO-8859-4", "ISO-8859-4", "latin4"},
    {0x0205, "ISO-8859-5", "ISO-8859-5", "cyrillic"},
    {0x0206, "ISO-8859-6", "ISO-8859-6", "arabic"},
    {0x0207, "ISO-8859-7", "ISO-8859-7", "greek"},
    {0x0208, "ISO-8859-8", "ISO-8859-8", "hebrew"},
    {0x0209, "ISO-8859-9", "ISO-8859-9", "latin5"},
    {0x020A, "ISO-8859-10", "ISO-8859-10", "latin6"},
    {0x020B, "ISO-8859-11", "ISO-8859-11", ""},
    {0x020D, "ISO-8859-13", "ISO-8859-13", "latin7"},
    {0x020E, "ISO-8859-14", "ISO-8859-14", "latin8"},
    {0x020F, "ISO-8859-15", "ISO-8859-15", "latin9|latin-9"},
    {0x0210, "ISO-8859-16", "ISO-8859-16", "latin10"},
    {0x0A02, "KOI8-R", "KOI8-R", "cskoi8r"},
    {0x0A08, "KOI8-U", "KOI8-U", ""},
    {0x0000, "macintosh", "MACINTOSH", "mac|x-mac-roman|csmacintosh"},
    {0x0100, "UTF-16", "UTF-16", "utf16"},
    {0x10000100, "UTF-16BE", "UTF-16BE", ""},
    {0x14000100, "UTF-16LE", "UTF-16LE", ""},
    {0x0C000100, "UTF-32", "UTF-32", ""},
    {0x18000100, "UTF-32BE", "UTF-32BE", ""},
    {0x1C000100, "UTF-32LE", "UTF-32LE", ""},
};

// name[0..length) equals candidate[0..candidateLength) ignoring case and '-' versus '_'.
bool NormalisedEquals(const char* name, size_t length, const char* candidate,
                      size_t candidateLength) {
    if (length != candidateLength) return false;
    for (size_t i = 0; i < length; ++i)
        if (textbytes::FoldNameChar(name[i]) != textbytes::FoldNameChar(candidate[i])) return false;
    return true;
}

bool MatchesRow(const EncodingRow& row, const char* name, size_t length) {
    if (NormalisedEquals(name, length, row.iana, std::char_traits<char>::length(row.iana)))
        return true;
    const char* alias = row.aliases;
    while (*alias != '\0') {
        const char* end = alias;
        while (*end != '\0' && *end != '|') ++end;
        if (NormalisedEquals(name, length, alias, static_cast<size_t>(end - alias))) return true;
        alias = *end == '|' ? end + 1 : end;
    }
    return false;
}

const EncodingRow* RowOfEncoding(int32_t encoding) {
    for (const EncodingRow& row : kRows)
        if (row.encoding == encoding) return &row;
    return nullptr;
}

// Converters to UTF-8 kept open per thread, one per row once used: opening one loads the
// converter's shared object, which costs far more than converting a game's texts.
class ConverterCache {
  public:
    ConverterCache() { std::fill(std::begin(m_open), std::end(m_open), kClosed); }
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache() {
        for (iconv_t cd : m_open)
            if (cd != kClosed) iconv_close(cd);
    }

    // An open converter from row's charset to UTF-8 in its initial state; kClosed when the
    // platform has none.
    iconv_t Get(const EncodingRow* row) {
        iconv_t& cd = m_open[row - kRows];
        if (cd == kClosed) {
            cd = iconv_open("UTF-8", row->iconv);
        } else {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        }
        return cd;
    }

    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

  private:
    iconv_t m_open[std::size(kRows)];
};

}  // namespace

int32_t EncodingFromCharsetName(const char* name) {
    if (name == nullptr) return kEncodingUTF8;
    while (*name == ' ' || *name == '\t') ++name;
    size_t length = std::char_traits<char>::length(name);
    while (length > 0 && (name[length - 1] == ' ' || name[length - 1] == '\t')) --length;
    if (length == 0) return kEncodingUTF8;
    for (const EncodingRow& row : kRows)
        if (MatchesRow(row, name, length)) return row.encoding;
    return kEncodingUTF8;
}

const char* CharsetNameOfEncoding(int32_t encoding) {
    const EncodingRow* row = RowOfEncoding(encoding);
    return row != nullptr ? row->iana : nullptr;
}

bool ConvertBytesToUTF8(const char* bytes, size_t count, int32_t encoding, std::string& out) {
    out.clear();
    const EncodingRow* row = RowOfEncoding(encoding);
    if (row == nullptr) return false;
    if (count == 0) return true;
    static thread_local ConverterCache converters;
    iconv_t cd = converters.Get(row);
    if (cd == ConverterCache::kClosed) return false;
    std::string result(count * 4 + 16, '\0');
    char* in = const_cast<char*>(bytes);  // iconv's historical signature; it does not write
    size_t inLeft = count;
    size_t used = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = result.data() + used;
        size_t outLeft = result.size() - used;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        used = result.size() - outLeft;
        if (rc != static_cast<size_t>(-1)) break;
        if (errno == E2BIG) {
            result.resize(result.size() * 2);
            continue;
        }
        ok = false;  // EILSEQ: invalid sequence; EINVAL: incomplete sequence at the end
        break;
    }
    if (ok) {
        // Flush any shift state of stateful encodings (ISO-2022, HZ).
        for (;;) {
            char* outPtr = result.data() + used;
            size_t outLeft = result.size() - used;
            size_t rc = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
            used = result.size() - outLeft;
            if (rc != static_cast<size_t>(-1)) break;
            if (errno != E2BIG) {
                ok = false;
                break;
            }
            result.resize(result.size() * 2);
        }
    }
    if (!ok) return false;
    result.resize(used);
    out = std::move(result);
    return true;
}
