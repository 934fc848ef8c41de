// Scanning one attribute (name=value) of book source text, and writing a value so that the scan
// gives it back. The element parser and the element writer share these so that what is written
// is exactly what is read.
//
// A value runs to the next blank (space, TAB, CR, LF) or the end of the text. A double quote
// opens and closes a quoted part, in which blanks and "=" are ordinary and a backslash makes the
// next character literal. Blanks right after "=" and at the end of the value are dropped unless
// a backslash made them literal, so a value with outer blanks is written with those escaped.
#pragma once

#include "foundation/String8.h"

// One attribute as scanned.
struct AttributeScan {
    String8 name;                // the name as read, language suffix included
    String8 value;               // the value: quotes removed, outer blanks dropped
    String8 collected;           // name, "=" and the value as collected (for messages)
    int end = 0;                 // position just after the attribute
    bool ownLine = false;        // a LF or CR came right before the name
    bool unclosedQuote = false;  // a quoted part was still open at the end of the text
};

// Scans one attribute at pos after skipping blanks (space, TAB, CR, LF). False, out undefined,
// when what follows is no attribute: no name, no "=" right after it, no started value, or a
// second "=" outside quotes.
bool ScanAttribute(const String8& text, int pos, AttributeScan& out);
// Appends value as the reader takes it back: bare when it is non-empty and every byte is an
// ASCII letter, digit or "_" (and quoting is not forced); else between double quotes with a
// backslash before every backslash and double quote and before a blank at either end. A LF
// that would begin an empty or blank line or a "::" line is followed by an empty quoted part
// (""), which adds nothing to the value. A CR cannot stand in book source (the reader drops
// every CR) and is written as a space.
void AppendAttributeValue(const String8& value, bool forceQuotes, String8& out);
// Whether c is a blank of the attribute syntax: space, TAB, CR or LF.
inline bool IsSourceBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
