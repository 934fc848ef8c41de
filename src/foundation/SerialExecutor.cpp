#include "foundation/SerialExecutor.h"

SerialExecutor::SerialExecutor() : m_thread([this] { Run(); }) {}

SerialExecutor::~SerialExecutor() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    m_thread.join();
}

void SerialExecutor::Post(Task task) {
    // Signalled under the lock: the task may let its owner destroy the executor as soon as it
    // runs, and the signal must not touch the executor after that.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_tasks.push_back(std::move(task));
    m_work.notify_one();
}

void SerialExecutor::Run() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_work.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
            if (m_tasks.empty()) return;  // stopping, and nothing left
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        if (task) task();
    }
}
