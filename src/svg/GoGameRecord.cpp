// GoGameRecord: record equality; UTCDateFormatter.
#include "svg/GoGameRecord.h"

#include <ctime>

#include "svg/ModuleText.h"

namespace Kirvano {

namespace {

bool sameTexts(const BWArray<std::string>& a, const BWArray<std::string>& b) {
    return textsEqual(a.black, b.black) && textsEqual(a.white, b.white);
}

}  // namespace

bool operator==(const GoGameRecord& a, const GoGameRecord& b) {
    return a.initialSetup == b.initialSetup && a.initialPlayer == b.initialPlayer &&
           a.tree == b.tree && sameTexts(a.playerName, b.playerName) &&
           sameTexts(a.playerID, b.playerID) && a.playerKind == b.playerKind &&
           a.playerStatus == b.playerStatus && a.computerLevel == b.computerLevel &&
           a.state == b.state && a.result == b.result && textsEqual(a.opening, b.opening) &&
           textsEqual(a.matchState, b.matchState) && a.lastModification == b.lastModification &&
           a.isDeleted == b.isDeleted && textsEqual(a.matchID, b.matchID) &&
           textsEqual(a.event, b.event) && textsEqual(a.place, b.place) &&
           textsEqual(a.date, b.date) && textsEqual(a.round, b.round);
}

std::string UTCDateFormatter::format(GoGameRecord::Date instant) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(instant);
    std::tm parts{};
    if (gmtime_r(&t, &parts) == nullptr) return {};
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, n);
}

}  // namespace Kirvano
