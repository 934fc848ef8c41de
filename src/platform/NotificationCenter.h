// NotificationCenter: named notifications from any part of the program to its observers.
// Observers are called synchronously on the posting thread, so an observer that touches views
// moves the work to the main thread.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>

class NotificationCenter {
  public:
    using Observer = std::function<void(const std::string& name, const void* sender)>;

    // The process-wide centre.
    static NotificationCenter& Default();

    // Registers an observer of name; the answer removes it again.
    int AddObserver(const std::string& name, Observer observer);
    void RemoveObserver(int token);
    // Calls every observer of name with sender, outside the centre's lock. Any thread.
    void Post(const std::string& name, const void* sender);

  private:
    std::mutex m_mutex;  // guards the fields below
    std::map<int, std::pair<std::string, Observer>> m_observers;  // by token
    int m_nextToken = 1;  // token of the next observer
};
