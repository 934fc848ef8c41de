// The form of a text and whether it is binary data, judged from the start of its file.
#include "foundation/TextProbe.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/ConvertUTF.h"
#include "foundation/FileStream.h"

namespace {

// A control character no text holds: C0 but for NUL (counted apart), tab, LF, VT, FF, CR and
// escape (which starts the colour sequences some texts carry).
bool IsStrayControl(uint32_t c) {
    return c != 0 && c < 0x20 && !(c >= 0x09 && c <= 0x0D) && c != 0x1B;
}

// A UTF-16 unit of the basic plane that no text holds: a noncharacter or a private-use
// character (surrogates are judged by their pairing).
bool IsStrayUnit(uint32_t unit) {
    return (unit >= 0xE000 && unit <= 0xF8FF) || (unit >= 0xFDD0 && unit <= 0xFDEF) ||
           unit >= 0xFFFE;
}

bool IsHighSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

TextForm TextFormOf(const uint8_t* bytes, size_t length, bool utf16, size_t& markLength) {
    markLength = 0;
    if (length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        markLength = 3;
        return TextForm::kUtf8Mark;
    }
    if (!utf16) return TextForm::kPlain;
    if (length >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        markLength = 2;
        return TextForm::kUtf16Little;
    }
    if (length >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        markLength = 2;
        return TextForm::kUtf16Big;
    }
    if (length < 8) return TextForm::kPlain;
    int little = 0;
    int big = 0;
    for (size_t i = 0; i + 1 < 16 && i + 1 < length; i += 2) {
        if (bytes[i] != 0 && bytes[i + 1] == 0) ++little;
        if (bytes[i] == 0 && bytes[i + 1] != 0) ++big;
    }
    if (little >= 4 && big == 0) return TextForm::kUtf16Little;
    if (big >= 4 && little == 0) return TextForm::kUtf16Big;
    return TextForm::kPlain;
}

TextForm AppendTextOf(const uint8_t* bytes, size_t length, bool utf16, String8& out) {
    size_t mark = 0;
    const TextForm form = TextFormOf(bytes, length, utf16, mark);
    if (form == TextForm::kUtf16Little || form == TextForm::kUtf16Big)
        AppendUtf16AsUtf8(bytes + mark, length - mark, form == TextForm::kUtf16Little, out);
    else
        out.AppendBytes(reinterpret_cast<const char*>(bytes) + mark, int(length - mark));
    return form;
}

void AppendUtf16AsUtf8(const uint8_t* bytes, size_t length, bool littleEndian, String8& out) {
    std::vector<UTF16> units(length / 2);
    for (size_t i = 0; i < units.size(); ++i) {
        units[i] = littleEndian ? UTF16(bytes[2 * i] | bytes[2 * i + 1] << 8)
                                : UTF16(bytes[2 * i] << 8 | bytes[2 * i + 1]);
    }
    std::vector<UTF8> utf8(units.size() * 3 + 1);
    const UTF16* source = units.data();
    UTF8* target = utf8.data();
    ConvertUTF16toUTF8(&source, units.data() + units.size(), &target, utf8.data() + utf8.size(),
                       kLenientConversion);
    out.AppendBytes(reinterpret_cast<const char*>(utf8.data()), int(target - utf8.data()));
}

bool AppendWithoutNuls(const char* bytes, size_t length, String8& out, int64_t& nuls) {
    const int before = out.Length();
    int64_t dropped = 0;
    for (size_t at = 0; at < length;) {
        const void* nul = std::memchr(bytes + at, 0, length - at);
        const size_t end = nul != nullptr ? size_t(static_cast<const char*>(nul) - bytes) : length;
        if (!out.TryAppendBytes(bytes + at, int64_t(end - at))) {
            out.SetLength(before);
            return false;
        }
        if (nul == nullptr) break;
        ++dropped;
        at = end + 1;
    }
    nuls = dropped;
    return true;
}

bool TextProbe::Utf16() const {
    return form == TextForm::kUtf16Little || form == TextForm::kUtf16Big;
}

bool TextProbe::FewNuls() const {
    const bool fewControls = controls <= 1 + characters / kCharactersPerControl;
    // A plain book source may hold any control but NUL; UTF-16 is judged by its units.
    if (reader == TextReader::kBookSource) return nuls == 0 && (!Utf16() || fewControls);
    return nuls <= 1 + characters / kCharactersPerNul && fewControls;
}

bool TextProbe::Binary() const {
    // UTF-16 without a zero unit may still be no text: units no text holds.
    return (nuls > 0 || Utf16()) && !FewNuls();
}

const char* TextProbe::Refusal() const {
    if (Binary()) return reader == TextReader::kBookSource ? kBinaryBookText : kBinaryDataText;
    if (Utf16() && reader == TextReader::kBookSource) return kUtf16BookText;
    return nullptr;
}

TextProbe ProbeText(const String8& path, TextReader reader) {
    TextProbe probe;
    probe.reader = reader;
    errno = 0;
    FileStream stream(path, FileStream::kRead);
    if (!stream.IsOpen()) {
        stream.AppendFailureText(probe.failure);  // a folder, a FIFO, a device
        if (probe.failure.IsEmpty())
            probe.failure = errno != 0 ? std::strerror(errno) : "it cannot be opened";
        return probe;
    }
    probe.opened = true;
    std::string head;
    while (int64_t(head.size()) < kBinaryProbeBytes) {
        int count = 0;
        const char* bytes = stream.Buffered(count);
        if (bytes == nullptr) break;
        const int take = int(std::min<int64_t>(count, kBinaryProbeBytes - int64_t(head.size())));
        head.append(bytes, size_t(take));
        stream.Skip(take);
    }
    stream.AppendFailureText(probe.failure);  // damaged compressed data, a limit, a read error
    probe.bytes = int64_t(head.size());
    const auto* data = reinterpret_cast<const uint8_t*>(head.data());
    size_t mark = 0;
    // A book source in UTF-16 is known as such, to be refused by its name (kUtf16BookText).
    probe.form = TextFormOf(data, head.size(), true, mark);
    const auto count = [&probe](uint32_t c) {
        ++probe.characters;
        if (c == 0) ++probe.nuls;
        if (IsStrayControl(c)) ++probe.controls;
    };
    String8 decoded;
    const char* text = head.data() + mark;
    size_t textLength = head.size() - mark;
    if (probe.form == TextForm::kUtf16Little || probe.form == TextForm::kUtf16Big) {
        const bool little = probe.form == TextForm::kUtf16Little;
        bool highBefore = false;  // the unit before was a high surrogate, not yet paired
        for (size_t i = mark; i + 1 < head.size(); i += 2) {
            const uint32_t unit = little ? uint32_t(data[i] | data[i + 1] << 8)
                                         : uint32_t(data[i] << 8 | data[i + 1]);
            count(unit);
            const bool high = IsHighSurrogate(unit);
            if ((highBefore && !IsLowSurrogate(unit)) || (!highBefore && IsLowSurrogate(unit)) ||
                IsStrayUnit(unit))
                ++probe.controls;
            highBefore = high;
        }
        AppendUtf16AsUtf8(data + mark, head.size() - mark, little, decoded);
        text = decoded.Text();
        textLength = size_t(decoded.Length());
    } else {
        for (size_t i = mark; i < head.size(); ++i) count(data[i]);
    }
    int64_t dropped = 0;
    (void)AppendWithoutNuls(text, textLength, probe.text, dropped);  // 96 KiB at most
    return probe;
}
