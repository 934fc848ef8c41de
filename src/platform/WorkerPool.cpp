#include "platform/WorkerPool.h"

#include <cstdio>
#include <exception>

#include "foundation/Hooks.h"
#include "foundation/MainQueue.h"
#include "foundation/ThreadWork.h"

WorkerPool::WorkerPool(int workers) {
    if (workers <= 0) workers = gSystemHooks != nullptr ? gSystemHooks->GetProcessorCount() : 1;
    if (workers <= 0) workers = 1;
    m_threads.reserve(workers);
    for (int i = 0; i < workers; ++i) m_threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() {
    CancelAllAndWait();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& thread : m_threads) thread.join();
}

uint64_t WorkerPool::Submit(Operation operation, Completion completion) {
    uint64_t id;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextId++;
        m_queue.push_back(Job{id, std::move(operation), std::move(completion),
                              std::make_shared<std::atomic<bool>>(false)});
    }
    m_queued.notify_one();
    return id;
}

bool WorkerPool::Cancel(uint64_t id) {
    std::unique_lock<std::mutex> lock(m_mutex);
    auto running = m_running.find(id);
    if (running != m_running.end()) {
        running->second->store(true);
        return true;
    }
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        if (it->id != id) continue;
        // Posted before the lock goes, so a waiter that sees the queue empty finds it posted.
        Finish(*it, Result{Outcome::kCancelled, {}});
        m_queue.erase(it);
        lock.unlock();
        m_idle.notify_all();
        return true;
    }
    return false;
}

void WorkerPool::CancelAllAndWait() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Job& job : m_queue) Finish(job, Result{Outcome::kCancelled, {}});
        m_queue.clear();
        for (auto& [id, flag] : m_running) flag->store(true);
    }
    m_idle.notify_all();
    WaitUntilDone();
}

void WorkerPool::WaitUntilDone() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && m_running.empty(); });
}

void WorkerPool::Finish(Job& job, Result result) {
    if (!job.completion) return;
    MainQueue::Post([completion = std::move(job.completion), result = std::move(result)] {
        completion(result);
    });
}

void WorkerPool::Work() {
    // Background work yields to the main thread: the window is drawn and answers first, and
    // the workers take what is left of the processors.
    YieldToForegroundThreads();
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_queued.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_queue.empty()) return;  // stopping
            job = std::move(m_queue.front());
            m_queue.pop_front();
            m_running.emplace(job.id, job.cancel);
        }
        Result result;
        try {
            if (job.operation) job.operation(*job.cancel);
        } catch (const std::exception& error) {
            result = Result{Outcome::kFailed, error.what()};
        } catch (...) {
            result = Result{Outcome::kFailed, "unknown exception"};
        }
        if (result.outcome == Outcome::kFailed) {
            std::fprintf(stderr, "folians: background operation failed: %s\n",
                         result.error.c_str());
        } else if (job.cancel->load()) {
            result.outcome = Outcome::kCancelled;
        }
        job.operation = nullptr;  // what it captured goes on this thread
        Finish(job, std::move(result));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running.erase(job.id);
        }
        m_idle.notify_all();
    }
}
