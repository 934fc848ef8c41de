// Reports failed node checks through the core's assertion entry.
#include "tree/NodeCheck.h"

#if __has_include("foundation/Assertion.h")
#include "foundation/Assertion.h"
#else
#include <cstdio>
// The assertion entry is not part of this build yet: report on the error stream.
static void CheckAssertion(bool condition, const char* message, const char* source, int line) {
    if (!condition) std::fprintf(stderr, "%s(%d) %s\n", source, line, message);
}
#endif

void ReportNodeCheck(const char* message, int line) {
    CheckAssertion(false, message, "kvcore/kvnode", line);
}
