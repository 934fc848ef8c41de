// The integrity check of node records: a failed check is reported to the user through the
// core's assertion entry, and the caller goes on with the word as it is.
#pragma once

// Reports message (with the line that names the check) when ok is false.
void ReportNodeCheck(const char* message, int line);

// The check itself, inline so that a passing check costs one test.
inline void NodeCheck(bool ok, const char* message, int line) {
    if (!ok) ReportNodeCheck(message, line);
}
