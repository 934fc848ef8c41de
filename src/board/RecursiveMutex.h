// Recursive POSIX mutexes and a scoped lock for them, used by the board view and the board
// display diagnostic.
#pragma once

#include <pthread.h>

// Initialises mutex as a recursive mutex.
inline void InitRecursiveMutex(pthread_mutex_t& mutex) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&mutex, &attr);
    pthread_mutexattr_destroy(&attr);
}

// Holds a mutex for the life of a scope.
class MutexLocker {
  public:
    explicit MutexLocker(pthread_mutex_t& mutex) : m_mutex(mutex) { pthread_mutex_lock(&m_mutex); }
    ~MutexLocker() { pthread_mutex_unlock(&m_mutex); }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

  private:
    pthread_mutex_t& m_mutex;
};
