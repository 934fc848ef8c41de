// Decimal text of an integer.
#include "foundation/DecimalText.h"

#include <charconv>

#include "foundation/String8.h"

void AppendDecimal(String8& text, int64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.AppendBytes(digits, static_cast<int>(result.ptr - digits));
}
