// HeldLayout: the deterministic measurer with a barrier in BreakText, so that a test can stop a
// worker in the middle of formatting a section (state 3) and let edits, new formats,
// invalidations and synchronous formats arrive then, in a fixed order and without sleeps. The
// main thread is never held; a held worker goes on when the test releases it or when the main
// thread is about to wait for it (WillWaitForWorker). It also counts the main-thread hooks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "book/BookFrame.h"
#include "book/FlowBook.h"
#include "support/FixedAdvanceLayout.h"

class HeldLayout : public FixedAdvanceLayout {
  public:
    // The next BreakText on a thread other than the main thread waits at the barrier.
    void HoldNext();
    // Main thread: returns once a worker waits at the barrier.
    void WaitUntilHeld();
    // Lets a waiting (or the next held) worker go on.
    void Release();

    std::unique_ptr<BookFrameText> BreakText(BookBlockText* block, int width, int height,
                                             const BookFrameText* previous,
                                             int* usedHeight) override;
    void WillWaitForWorker(int sectionNumber) override;
    void LayoutChanged(bool pageNumbersOnly) override { ++layoutChanges; }
    void WillRemoveBlock(BookBlock* block) override { ++removals; }
    void InvalidatePage(intptr_t viewHandle) override { invalidations.push_back(viewHandle); }

    // Main-thread hooks seen.
    std::vector<int> waitedFor;           // section numbers WillWaitForWorker named
    int layoutChanges = 0;
    int removals = 0;
    std::vector<intptr_t> invalidations;  // handles InvalidatePage was given
    std::atomic<int> workerBreaks{0};     // BreakText calls off the main thread

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_armed = false;     // the next worker BreakText waits
    bool m_held = false;      // a worker waits now
    bool m_released = false;  // the waiting worker may go on
};
