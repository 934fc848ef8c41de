// BackgroundFormatter: the book view's background formatting on the worker pool.
#include "support/BackgroundFormatter.h"

#include "book/FolianLayout.h"
#include "foundation/MainQueue.h"

BackgroundFormatter::BackgroundFormatter(FolianLayout& layout, int workers)
    : m_layout(layout), m_pool(workers) {}

BackgroundFormatter::~BackgroundFormatter() {
    m_pool.CancelAllAndWait();
    MainQueue::Drain();  // completions of cancelled operations
}

void BackgroundFormatter::SetFormat(const FolianFormat& format) {
    std::vector<int> list;
    if (m_layout.SetFormatAndQueue(format, list)) Queue(list);
}

void BackgroundFormatter::Queue(const std::vector<int>& numbers) {
    for (const int number : numbers) {
        ++m_submitted;
        m_pool.Submit(
            [this, number](const std::atomic<bool>& cancelled) {
                if (!cancelled) m_layout.FormatSection(number);
            },
            [this, number](const WorkerPool::Result& result) {
                if (result.outcome == WorkerPool::Outcome::kCancelled) return;
                m_layout.AfterFormatSection(number);
                SetFormat(m_layout.GetFormat());
            });
    }
}

void BackgroundFormatter::Merge() { MainQueue::Drain(); }

bool BackgroundFormatter::FinishAll() {
    for (int round = 0; round < 1000; ++round) {
        if (!m_layout.HasUnformattedSections()) return true;
        SetFormat(m_layout.GetFormat());
        m_pool.WaitUntilDone();
        MainQueue::Drain();
    }
    return !m_layout.HasUnformattedSections();
}
