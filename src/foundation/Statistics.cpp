// Statistics registry: fixed tables of names and counter pointers.
#include "foundation/Statistics.h"

#include "foundation/Assertion.h"
#include "foundation/String8.h"

namespace {

// Process-wide tables; entries 0 .. numStats - 1 are valid.
int numStats = 0;
String8 statName[Statistics::MAX_NUM_STATS];
uint64_t* statCounter[Statistics::MAX_NUM_STATS] = {};

}  // namespace

void Statistics::RegisterStatistics(const char* name, uint64_t* counter) {
    for (int i = 0; i < numStats; ++i) {
        if (statCounter[i] == counter && statName[i] == name) return;
    }
    if (numStats >= MAX_NUM_STATS) {
        CheckAssertion(0, "Statistics::RegisterStatistics: MAX_NUM_STATS too small", __FILE__,
                       __LINE__);
        return;
    }
    statName[numStats] = name;
    statCounter[numStats] = counter;
    ++numStats;
}

bool Statistics::GetStatistic(int i, String8& name, uint64_t* value) {
    if (i < 0 || i >= numStats) return false;
    name = statName[i];
    *value = *statCounter[i];
    return true;
}

bool Statistics::FindStatistic(const String8& name, uint64_t* value) {
    for (int i = 0; i < numStats; ++i) {
        if (statName[i] == name) {
            *value = *statCounter[i];
            return true;
        }
    }
    return false;
}

int Statistics::Count() {
    return numStats;
}
