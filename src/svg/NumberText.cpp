// NumberText: D and R number forms through std::to_chars (never the locale).
#include "svg/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Kirvano {

void appendDecimal(std::string& out, double value, int maxDigits) {
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    maxDigits = std::clamp(maxDigits, 0, 17);
    char buffer[400];  // the largest double in fixed form has 309 integer digits
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, maxDigits);
    if (result.ec != std::errc()) {
        out += '0';
        return;
    }
    const char* end = result.ptr;
    if (std::find(static_cast<const char*>(buffer), end, '.') != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    const std::string_view text(buffer, end - buffer);
    out += text == "-0" ? std::string_view("0") : text;
}

void appendShortest(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "0.0";
        return;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    const std::string_view text(buffer, result.ptr - buffer);
    out += text;
    if (text.find('.') == std::string_view::npos) out += ".0";
}

std::string decimalText(double value, int maxDigits) {
    std::string out;
    appendDecimal(out, value, maxDigits);
    return out;
}

std::string shortestText(double value) {
    std::string out;
    appendShortest(out, value);
    return out;
}

}  // namespace Kirvano
