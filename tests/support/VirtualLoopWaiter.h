// A loop waiter for tests on the virtual clock: a wait moves FakeSystemHooks' clock forward by
// the time asked for instead of blocking, and records each wait. A wait without end (nothing
// due) moves the clock by idleStep and runs onIdle, which usually posts the test's next step.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/MainLoop.h"
#include "support/FakeHooks.h"

class VirtualLoopWaiter : public LoopWaiter {
  public:
    explicit VirtualLoopWaiter(FakeSystemHooks& clock) : m_clock(clock) {}

    void Wait(uint64_t milliseconds) override {
        waits.push_back(milliseconds);
        if (milliseconds == kForever) {
            m_clock.milliseconds += idleStep;
            if (onIdle) onIdle();
        } else {
            m_clock.milliseconds += milliseconds;
        }
    }
    void Wake() override { ++wakes; }

    std::vector<uint64_t> waits;   // every wait asked for, kForever included
    uint64_t idleStep = 1000;      // clock advance of a wait without end
    std::function<void()> onIdle;  // run after a wait without end
    std::atomic<int> wakes{0};     // Wake calls (posts, from any thread)

  private:
    FakeSystemHooks& m_clock;
};
