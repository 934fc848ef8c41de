// SerialExecutor: one worker thread that runs posted tasks one after another, in order of
// posting. Work that must never overlap with itself (a state machine fed by network replies)
// runs here instead of on the threads that deliver its inputs.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SerialExecutor {
  public:
    using Task = std::function<void()>;

    // Starts the worker thread.
    SerialExecutor();
    // Runs the tasks already posted, then stops the worker. Never from a task of this executor.
    ~SerialExecutor();
    SerialExecutor(const SerialExecutor&) = delete;
    SerialExecutor& operator=(const SerialExecutor&) = delete;

    // Queues task; it runs after every task posted before it. Any thread, also from a task.
    void Post(Task task);
    // Whether the calling thread is this executor's worker.
    bool IsCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

  private:
    void Run();

    std::mutex m_mutex;              // guards m_tasks and m_stopping
    std::condition_variable m_work;  // signalled on a post and on stopping
    std::deque<Task> m_tasks;        // posted, not yet run, in order
    bool m_stopping = false;         // the destructor runs: finish the queue, then end
    std::thread m_thread;            // the worker; started last, once the fields above exist
};
