#include "game/TimeRecord.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/Hooks.h"
#include "foundation/String8.h"
#include "tree/Node.h"
#include "tree/Property.h"
#include "tree/ScalarProperty.h"

namespace {

constexpr int kUtf8Encoding = 0x08000100;

uint64_t Now() {
    return gSystemHooks != nullptr ? gSystemHooks->GetMilliseconds() : 0;
}

// Time the clock may hold: kNoClock or a value >= 0.
int32_t SaneTimeLeft(int32_t ms) {
    return ms < KvTimeRecord::kNoClock ? 0 : ms;
}

// The integer TM's text starts with (its seconds when it was a plain number) into limit;
// false, limit unchanged, when the root has no TM.
bool TryTimeLimitOfRoot(const Node* root, int32_t& limit) {
    const Property* tm = Node::Get(root, prop::time);
    if (tm == nullptr) return false;
    String8 text;
    if (!tm->WriteValue(text, 4, 19, kUtf8Encoding)) return false;
    limit = text.ParseInt();  // saturates at the int range
    return true;
}

}  // namespace

KvTimeRecord::KvTimeRecord(int32_t overtimeMoves, int32_t overtimePeriod, ColourPair deduction,
                           bool loseOnTime)
    : m_overtimeMoves(overtimeMoves),
      m_overtimePeriod(std::max(overtimePeriod, 0)),
      m_deduction(deduction),
      m_loseOnTime(loseOnTime),
      m_timeLimit(0),
      m_colour(1),
      m_running(false),
      m_suspended(false),
      m_held(false),
      m_node(nullptr),
      m_timeLeft{0, 0},
      m_overtimeLeft{0, 0},
      m_stamp(0) {}

KvTimeRecord::KvTimeRecord(int32_t limitMs) : KvTimeRecord(1, limitMs, ColourPair{0, 0}, false) {
    m_timeLeft = ColourPair{m_overtimePeriod, m_overtimePeriod};
    m_overtimeLeft = ColourPair{1, 1};
}

void KvTimeRecord::Swap(KvTimeRecord& other) {
    std::swap(*this, other);
}

void KvTimeRecord::Reset() {
    *this = KvTimeRecord(0, 0, ColourPair{0, 0}, false);
}

int KvTimeRecord::State() const {
    if (m_running) return kRunning;
    return m_suspended ? kSuspended : kStopped;
}

int64_t KvTimeRecord::TimeForNextMove(int colour) const {
    const int32_t left = m_timeLeft[colour];
    if (left == kNoClock) return kNoClock;
    const bool periodToCome = m_overtimeMoves > 0 && m_overtimeLeft[colour] <= 0;
    return int64_t(left) + (periodToCome ? m_overtimePeriod : 0);
}

bool KvTimeRecord::SubtractTime(int colour, int64_t ms) {
    // Both operands fit in 32 bits (ms is clamped by the callers), so this cannot overflow.
    const int64_t left = int64_t(m_timeLeft[colour]) - ms;
    m_timeLeft[colour] = int32_t(std::clamp<int64_t>(left, 0, INT32_MAX));
    return left < 0;
}

void KvTimeRecord::Charge(uint64_t now) {
    if (!m_running || m_held || m_stamp >= now || m_timeLeft[m_colour] == kNoClock) return;
    // A pause longer than any time left is charged as the largest int.
    const int64_t elapsed = int64_t(std::min<uint64_t>(now - m_stamp, INT32_MAX));
    if (!SubtractTime(m_colour, elapsed)) return;
    if (m_overtimeMoves > 0 && m_overtimeLeft[m_colour] <= 0) {
        m_timeLeft[m_colour] = m_overtimePeriod;
        m_overtimeLeft[m_colour] = m_overtimeMoves;
    } else if (m_loseOnTime && !m_suspended) {
        m_running = false;
        m_suspended = true;
    }
}

void KvTimeRecord::SetRunning(bool run) {
    if (!m_suspended && run == m_running) return;
    const uint64_t now = Now();
    if (!run && m_running) Charge(now);
    m_stamp = now;
    m_running = run;
    m_suspended = false;  // a time-out during the charge leaves the clock plainly stopped
}

void KvTimeRecord::Update() {
    const uint64_t now = Now();
    Charge(now);
    m_stamp = now;
}

void KvTimeRecord::Suspend() {
    if (!m_running || m_suspended) return;
    m_running = false;
    m_suspended = true;
}

void KvTimeRecord::Hold(bool held) {
    if (held == m_held) return;
    const uint64_t now = Now();
    if (held) Charge(now);
    m_held = held;
    m_stamp = now;
}

void KvTimeRecord::SetTimeLeft(Node* node, int colour, int32_t ms) {
    const int32_t value = SaneTimeLeft(ms);
    Node::SetInt(node, Property::IdForColor(prop::timeBlack, colour), value);
    m_timeLeft[colour] = value;
    if (colour == m_colour) m_stamp = Now();
}

bool KvTimeRecord::KeepsRunningAt(const Node* node) const {
    // Without a loaded node nothing is "the loaded node's child" (a root's parent is null too).
    return m_running && m_node != nullptr && node != nullptr &&
           (node == m_node || Node::Parent(node) == m_node);
}

void KvTimeRecord::GoToNode(Node* node, int colour) {
    assert(node != nullptr);
    if (KeepsRunningAt(node)) {
        m_colour = colour;
        return;
    }
    Suspend();
    m_colour = colour;
    LoadFromNode(node);
}

void KvTimeRecord::LoadFromNode(Node* node) {
    assert(node != nullptr);
    m_node = node;
    const Node* root = Node::Root(node);
    m_overtimeMoves = Node::GetInt(root, prop::otNuMoves);
    m_overtimePeriod = std::max(Node::GetInt(root, prop::otPeriod), 0);
    m_timeLeft = TimeLeftOfNode(node);
    m_overtimeLeft = OvertimeMovesOfNode(node);
    (void)TryTimeLimitOfRoot(root, m_timeLimit);
}

void KvTimeRecord::MoveMade(Node* node, int colour) {
    assert(node != nullptr);
    m_node = node;
    const uint64_t now = Now();
    if (m_suspended) {
        // The pause is not charged: the clock starts again from this move.
        m_stamp = now;
        m_running = true;
        m_suspended = false;
        return;
    }
    if (!m_running) return;
    Charge(now);
    m_stamp = now;
    if (m_overtimeMoves > 0 && m_overtimeLeft[colour] > 0) {
        if (--m_overtimeLeft[colour] == 0) {
            m_overtimeLeft[colour] = m_overtimeMoves;
            m_timeLeft[colour] = m_overtimePeriod;
        }
        Node::SetInt(node, Property::IdForColor(prop::otBlack, colour), m_overtimeLeft[colour]);
    }
    // A colour without a clock has nothing to deduct from and nothing to write.
    if (m_timeLeft[colour] == kNoClock) return;
    // A negative deduction adds time (an increment per move).
    SubtractTime(colour, m_deduction[colour]);
    Node::SetInt(node, Property::IdForColor(prop::timeBlack, colour), m_timeLeft[colour]);
}

ColourPair TimeLeftOfNode(const Node* node) {
    ColourPair pair;
    for (int colour = 1; colour <= 2; ++colour) {
        const PropID id = Property::IdForColor(prop::timeBlack, colour);
        const Node* holder = Node::FindUpConst(node, id);
        const int32_t value = Node::GetInt(holder, id);
        pair[colour] = value == 0 && Node::IsRoot(holder) ? KvTimeRecord::kNoClock : value;
    }
    return pair;
}

ColourPair OvertimeMovesOfNode(const Node* node) {
    ColourPair pair;
    for (int colour = 1; colour <= 2; ++colour) {
        const PropID id = Property::IdForColor(prop::otBlack, colour);
        pair[colour] = Node::GetInt(Node::FindUpConst(node, id), id);  // 0 at a root without it
    }
    return pair;
}

void WriteTimeLeftToNode(Node* node, const ColourPair& pair) {
    for (int colour = 1; colour <= 2; ++colour) {
        if (pair[colour] != KvTimeRecord::kNoClock)
            Node::SetInt(node, Property::IdForColor(prop::timeBlack, colour), pair[colour]);
    }
}

void WriteTimeLimitToRoot(Node* root, int32_t seconds) {
    // A time the program sets is a number, written in the program's own form.
    auto* tm = dynamic_cast<IntProperty*>(Property::Create(prop::time, 0));
    if (tm == nullptr) return;
    const int64_t ms = std::clamp<int64_t>(int64_t(seconds) * 1000, 0, INT32_MAX);
    tm->Set(int32_t(ms));
    Node::Add(root, tm);
}
