// HeldLayout: the barrier in BreakText.
#include "HeldLayout.h"

#include "foundation/Hooks.h"

void HeldLayout::HoldNext() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = true;
    m_released = false;
}

void HeldLayout::WaitUntilHeld() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_held; });
}

void HeldLayout::Release() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
    m_released = true;
    m_changed.notify_all();
}

std::unique_ptr<BookFrameText> HeldLayout::BreakText(BookBlockText* block, int width, int height,
                                                     const BookFrameText* previous,
                                                     int* usedHeight) {
    if (!gSystemHooks->IsMainThread()) {
        ++workerBreaks;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_armed) {
            m_armed = false;
            m_held = true;
            m_changed.notify_all();
            m_changed.wait(lock, [&] { return m_released; });
            m_held = false;
        }
    }
    return FixedAdvanceLayout::BreakText(block, width, height, previous, usedHeight);
}

void HeldLayout::WillWaitForWorker(int sectionNumber) {
    waitedFor.push_back(sectionNumber);
    Release();
}
