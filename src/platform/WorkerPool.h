// WorkerPool: background operations on a fixed set of worker threads (one per processor by
// default). An operation gets a cancel flag it should look at between steps; it owns what it
// builds and hands the result over by a completion that runs on the main thread through
// MainQueue. Operations start in order of submission.
//
// Cancelling an operation that has not started removes it (its completion still runs, told
// kCancelled); one that runs sees its flag set and ends when it looks. An operation that throws
// is reported (kFailed with the exception's text, and one line on stderr) and the worker goes on
// with the next. The completion of an operation runs exactly once, after the operation ended.
// Workers run at a lower scheduling priority than the thread that made the pool.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WorkerPool {
  public:
    enum class Outcome { kFinished, kCancelled, kFailed };
    struct Result {
        Outcome outcome = Outcome::kFinished;
        std::string error;  // the exception's text for kFailed
    };
    using Operation = std::function<void(const std::atomic<bool>& cancelled)>;
    using Completion = std::function<void(const Result& result)>;

    // Starts workers threads; 0 takes SystemHooks::GetProcessorCount (at least 1).
    explicit WorkerPool(int workers = 0);
    // Cancels what is queued and running and waits for the workers to end.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues operation; completion (may be empty) is posted to the main thread when it ends.
    // Answers the operation's id (never 0). Any thread.
    uint64_t Submit(Operation operation, Completion completion = {});
    // Cancels one operation; false when it has already ended or the id is unknown. Any thread.
    bool Cancel(uint64_t id);
    // Cancels every queued and running operation and waits until the running ones ended.
    // Not from an operation of this pool.
    void CancelAllAndWait();
    // Waits until nothing is queued or running. Not from an operation of this pool.
    void WaitUntilDone();

    int WorkerCount() const { return static_cast<int>(m_threads.size()); }

  private:
    struct Job {
        uint64_t id;                                // as answered by Submit
        Operation operation;                        // the work
        Completion completion;                      // posted to the main thread when it ends
        std::shared_ptr<std::atomic<bool>> cancel;  // set by Cancel; read by the operation
    };

    void Work();
    static void Finish(Job& job, Result result);

    std::mutex m_mutex;                  // guards the fields up to m_stopping
    std::condition_variable m_queued;    // a job was queued, or the pool stops
    std::condition_variable m_idle;      // a job ended or was removed
    std::deque<Job> m_queue;             // waiting, in order of submission
    std::map<uint64_t, std::shared_ptr<std::atomic<bool>>> m_running;  // cancel flags by id
    uint64_t m_nextId = 1;               // id of the next submission
    bool m_stopping = false;             // the destructor runs: workers end
    std::vector<std::thread> m_threads;  // started last
};
