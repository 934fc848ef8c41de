// BackgroundFormatter: formats a book layout's sections on the worker pool the way the book view
// does: one operation per queued section number (FolianLayout::FormatSection on a worker), its
// completion on the main thread merging the result (AfterFormatSection) and queueing whatever
// needs formatting again with the layout's own format. For the layout's stress tests and
// benchmarks; main thread only, which also drains MainQueue.
#pragma once

#include <vector>

#include "platform/WorkerPool.h"

class FolianFormat;
class FolianLayout;

class BackgroundFormatter {
  public:
    // workers 0: one per processor (SystemHooks::GetProcessorCount).
    explicit BackgroundFormatter(FolianLayout& layout, int workers = 0);
    // Cancels the operations and waits for them: the layout may go after this.
    ~BackgroundFormatter();

    // SetFormatAndQueue with format, then one operation per listed section.
    void SetFormat(const FolianFormat& format);
    // One operation per number.
    void Queue(const std::vector<int>& numbers);
    // Runs the completions that arrived (MainQueue::Drain).
    void Merge();
    // Formats and merges until every section is formatted with the layout's format; false when
    // that does not happen within a generous number of rounds.
    bool FinishAll();
    // Operations made so far.
    int Submitted() const { return m_submitted; }

  private:
    FolianLayout& m_layout;  // not owned; outlives the formatter
    WorkerPool m_pool;       // the workers
    int m_submitted = 0;     // operations made
};
