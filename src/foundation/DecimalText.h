// Decimal text of an integer for the runtime services (assertion texts, missing-text markers).
// Interim: to be replaced by String8's number appenders once they exist.
#pragma once

#include <cstdint>

class String8;

// Appends value in decimal, with a '-' for a negative value.
void AppendDecimal(String8& text, int64_t value);
