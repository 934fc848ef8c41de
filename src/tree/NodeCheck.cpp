// Reports failed node checks through the core's assertion entry.
#include "tree/NodeCheck.h"

#include "foundation/Assertion.h"

void ReportNodeCheck(const char* message, int line) {
    CheckAssertion(false, message, "kvcore/kvnode", line);
}
