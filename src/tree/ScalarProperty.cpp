// Reading and writing the values of the scalar property classes.
#include "tree/ScalarProperty.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "board/PointFormat.h"
#include "board/PointSet.h"
#include "board/PointText.h"
#include "board/Value.h"
#include "foundation/Options.h"
#include "foundation/TextBytes.h"
#include "foundation/TimeHelpers.h"
#include "tree/PropertyValueText.h"
#include "tree/TextProperty.h"

PropChars UnknownProperty::IdChars() const {
    const char* ident = m_bytes.Text();
    if (m_identLength == 0) return 0;
    return MakePropChars(ident[0], m_identLength > 1 ? ident[1] : char(0));
}

UnknownProperty::UnknownProperty(std::string_view ident, bool userFlag, int valueBytes)
    : Property(prop::unknown, userFlag), m_identLength(uint32_t(ident.size())) {
    m_bytes.Reserve(int(ident.size()) + valueBytes, 0);
    m_bytes.AppendBytes(ident.data(), int(ident.size()));
}

void UnknownProperty::ReplaceIdentifier(const char* ident, int length) {
    String8 bytes;
    bytes.Reserve(length + m_bytes.Length() - int(m_identLength), 0);
    bytes.AppendBytes(ident, length);
    bytes.AppendBytes(m_bytes.Text() + m_identLength, m_bytes.Length() - int(m_identLength));
    m_bytes = bytes;
    m_identLength = uint32_t(length);
}

void UnknownProperty::SetChars(PropChars chars) {
    String8 ident;
    Property::AppendChars(chars, ident);
    ReplaceIdentifier(ident.Text(), ident.Length());
}

void UnknownProperty::SetIdentifier(const String8& ident) {
    ReplaceIdentifier(ident.Text(), ident.Length());
}

String8 UnknownProperty::Identifier() const {
    String8 ident;
    ident.AssignBytes(m_bytes.Text(), int(m_identLength));
    return ident;
}

String8 UnknownProperty::Text() const {
    String8 text;
    text.AssignBytes(m_bytes.Text() + m_identLength, m_bytes.Length() - int(m_identLength));
    return text;
}

bool UnknownProperty::HasNonAscii() const {
    for (int i = int(m_identLength); i < m_bytes.Length(); ++i) {
        if (uint8_t(m_bytes.Text()[i]) > 127) return true;
    }
    return false;
}

bool UnknownProperty::WriteValue(String8& out, int, int, int) const {
    out.AssignBytes(m_bytes.Text() + m_identLength, m_bytes.Length() - int(m_identLength));
    return true;
}

bool UnknownProperty::ReadValue(const String8& value, int, int, int encoding) {
    if (encoding == String8::kEncodingUTF8) {
        AppendValue(std::string_view(value.Text(), size_t(value.Length())));
        return true;
    }
    String8 text;
    TextFromEncoding(value, encoding, text);
    AppendValue(std::string_view(text.Text(), size_t(text.Length())));
    return true;
}

void UnknownProperty::AppendValue(std::string_view value) {
    // Kept as it stands in a file, escapes included, so that a ']' inside a value cannot end
    // the value early when it is written back: the bytes EscapeSgfText gives (a backslash
    // before each backslash and ']', NULs left out), written in place.
    const int64_t length = m_bytes.Length();
    const bool joined = length > int64_t(m_identLength);
    int64_t escapes = 0;
    int64_t nuls = 0;
    for (const char c : value) {
        escapes += int64_t(c == '\\' || c == ']');
        nuls += int64_t(c == '\0');
    }
    const int64_t total = length + (joined ? 2 : 0) + int64_t(value.size()) + escapes - nuls;
    // Room grows by half again for the later values of a property, so that many of them are
    // not copied over and over; a text past the longest a string holds is refused.
    if (!m_bytes.TryReserve(total, joined ? total / 2 : 0)) return;
    char* const start = m_bytes.Buffer();
    char* out = start + length;
    if (joined) {
        *out++ = ']';
        *out++ = '[';
    }
    if (escapes == 0 && nuls == 0) {
        std::memcpy(out, value.data(), value.size());
        out += value.size();
    } else {
        for (const char c : value) {
            if (c == '\0') continue;
            if (c == '\\' || c == ']') *out++ = '\\';
            *out++ = c;
        }
    }
    m_bytes.SetLength(int(out - start));
}

bool SimpleProperty::WriteValue(String8& out, int, int, int) const {
    out.Clear();
    return true;
}

bool SimpleProperty::ReadValue(const String8& value, int, int, int) {
    // A property without a value holds none: a text in it is kept by the reader as written.
    return value.IsBlank();
}

bool IntProperty::WriteValue(String8& out, int, int, int) const {
    out.Clear();
    out.AppendInt(m_value);
    return true;
}

bool IntProperty::ReadValue(const String8& value, int fileFormat, int, int) {
    m_value = value.IsEmpty() ? 0 : value.ParseInt();
    // A number followed by a text (OB[1 kk]) is no number, nor is an empty value or a sign
    // alone: the reader keeps it as written, never as a 0 nobody gave.
    int at = 0;
    while (at < value.Length() && textbytes::IsBlank(value[at])) ++at;
    if (at < value.Length() && (value[at] == '-' || value[at] == '+')) ++at;
    const int digitsFrom = at;
    while (at < value.Length() && textbytes::IsDigit(value[at])) ++at;
    if (at == digitsFrom) return false;
    while (at < value.Length() && textbytes::IsBlank(value[at])) ++at;
    if (at < value.Length() && !(ID() == prop::size && value[at] == ':')) return false;
    // FF[4] writes a rectangular board as "columns:rows", which this program cannot show.
    return !(ID() == prop::size && fileFormat >= 4 && value.FindChar(':') >= 0);
}

bool MultipleProperty::ReadValue(const String8& value, int fileFormat, int boardSize,
                                 int encoding) {
    m_readEmpty = value.IsBlank();
    if (!m_readEmpty) return IntProperty::ReadValue(value, fileFormat, boardSize, encoding);
    m_value = 1;
    return true;
}

bool MultipleProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    if (!m_readEmpty || m_value != 1)
        return IntProperty::WriteValue(out, fileFormat, boardSize, encoding);
    out.Clear();
    return true;
}

int IntProperty::Compare(const Property& other, bool ascending, int) const {
    const int32_t b = static_cast<const IntProperty&>(other).m_value;
    const int r = m_value < b ? -1 : (m_value != b ? 1 : 0);
    return ascending ? r : -r;
}

void ValueToSgfText(int32_t value, PropID, String8& out, int, int, int) {
    out.Clear();
    // Four decimals write every sixteenth exactly (two would turn 1/16 into 0.06, which reads
    // back as 0); trailing zeros keep the usual forms 6.5 and 7.
    out.AppendReal(4, value / 16.0);
    out.StripTrailingZeros();
}

bool ValueProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    ValueToSgfText(m_value, ID(), out, fileFormat, boardSize, encoding);
    return true;
}

bool ValueProperty::ReadValue(const String8& value, int, int, int) {
    // An empty value or one that is no number (V[x]) is kept by the reader as written.
    if (!BeginsWithNumber(value)) return false;
    m_value = SixteenthsOf(value.ParseReal() + FractionAfterWhole(value));
    return true;
}

void TimeProperty::KeepRead(const String8& value, int encoding) {
    TextFromEncoding(value, encoding, m_read);
    m_readValue = m_value;
    m_hasRead = true;
}

bool TimeProperty::WriteRead(String8& out, int fileFormat, int boardSize, int encoding) const {
    if (!m_hasRead || m_value != m_readValue) return false;
    EscapeSgfText(m_read, ID(), out, fileFormat, boardSize, encoding);  // a ']' must not end it
    return true;
}

bool TimeProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    if (WriteRead(out, fileFormat, boardSize, encoding)) return true;
    out.Clear();
    out.AppendReal(1, m_value / 1000.0);
    return true;
}

bool TimeProperty::ReadValue(const String8& value, int, int, int encoding) {
    m_value = TruncateToInt(LeadingReal(value) * 1000);
    KeepRead(value, encoding);
    return true;
}

bool MSecProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    if (WriteRead(out, fileFormat, boardSize, encoding)) return true;
    out.Clear();
    out.AppendReal(3, m_value / 1000.0);
    return true;
}

bool TimeTextProperty::WriteValue(String8& out, int fileFormat, int boardSize, int encoding) const {
    if (WriteRead(out, fileFormat, boardSize, encoding)) return true;
    if (m_text.IsEmpty()) return TimeProperty::WriteValue(out, fileFormat, boardSize, encoding);
    EscapeSgfText(m_text, ID(), out, fileFormat, boardSize, encoding);  // a ']' must not end it
    return true;
}

bool TimeTextProperty::ReadValue(const String8& value, int, int, int encoding) {
    TextFromEncoding(value, encoding, m_text);
    m_value = TruncateToInt(LeadingReal(value) * 1000);
    if (value.IsEmpty()) {
        KeepRead(value, encoding);
        return true;
    }
    bool plainNumber = true;
    for (int i = 0; i < value.Length() && plainNumber; ++i) {
        const char c = value[i];
        plainNumber = textbytes::IsDigit(c) || textbytes::IsBlank(c) || c == '.';
    }
    // Between one minute and ten hours a plain number is a count of seconds.
    if (plainNumber && m_value >= 60000 && m_value <= 36000000) {
        m_text.Reset();
        KeepRead(value, encoding);
        return true;
    }
    int seconds = 0;
    m_value = ParseHoursMinutes(value, &seconds) ? TruncateToInt(seconds * 1000.0) : 0;
    KeepRead(value, encoding);
    return true;
}

bool MoveProperty::WriteValue(String8& out, int fileFormat, int boardSize, int) const {
    PointToFileText(Point(), fileFormat, Options::GetInt(kOptionGoCoordsInFile) != 0, out,
                    boardSize);
    return true;
}

bool MoveProperty::ReadValue(const String8& value, int, int boardSize, int) {
    const int colour = ColorOf(ID());
    int point = PassPoint;
    if (!value.IsEmpty()) {
        point = ParsePointText(value, boardSize, nullptr, false, false);
        if (point != PassPoint && !IsOnBoard(point, ClampBoardSize(boardSize))) return false;
    }
    m_move = colour << 10 | point;
    return true;
}

void MoveProperty::SwapColors() {
    if (IsSpecialPoint(Point())) return;
    SetID(OtherColorId(ID()));
    if (Colour() != 0) m_move ^= 3 << 10;
}

void MoveProperty::Transform(const PointTransform& transform) {
    const int p = Point();
    if (p < 1 || p > 379) return;
    m_move = (m_move & ~0x3FF) | (TransformPoint(p, transform) & 0x3FF);
}

bool PlayerProperty::WriteValue(String8& out, int, int, int) const {
    out = m_colour == 2 ? "W" : "B";
    return true;
}

bool PlayerProperty::ReadValue(const String8& value, int, int, int) {
    const char c = value.IsEmpty() ? '\0' : value[0];
    m_colour = c == 'w' || c == 'W' || c == '2' ? 2 : 1;
    return true;
}

namespace {

// Appends a coupon value in points. Whole and half points are written as values are shown
// (20.0, 0.5); every other value, zero and negative ones included, is written exactly with up
// to four decimals, so that the text reads back as the same number of sixteenths.
void AppendCouponValue(Value v, String8& out) {
    if (v > 0 && IsScoreValue(v) && v % 8 == 0) {
        ValueToText(v, out, kValueOnePoint, false, true, false);
        return;
    }
    String8 exact;
    ValueToSgfText(v, prop::coupon, exact, 4, 0, 0);
    out.Append(exact);
}

}  // namespace

bool CouponProperty::WriteValue(String8& out, int, int, int) const {
    out.Clear();
    AppendCouponValue(m_stack.value, out);
    out.AppendChar(':');
    AppendCouponValue(m_stack.step, out);
    out.AppendChar(':');
    AppendCouponValue(m_stack.minimum, out);
    return true;
}

bool CouponProperty::ReadValue(const String8& value, int, int, int) {
    m_stack = CouponStack();
    int32_t parts[3];
    int pos = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            while (pos < value.Length() && value[pos] != ':') ++pos;
            if (pos >= value.Length()) return false;
            ++pos;
        }
        double number = 0;
        if (!ReadRealAt(value, pos, number)) return false;
        parts[i] = TruncateToInt(number * 16);
    }
    m_stack = CouponStack(parts[0], parts[1], parts[2]);
    return true;
}
