#include "platform/NotificationCenter.h"

#include <vector>

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter centre;
    return centre;
}

int NotificationCenter::AddObserver(const std::string& name, Observer observer) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const int token = m_nextToken++;
    m_observers.emplace(token, std::make_pair(name, std::move(observer)));
    return token;
}

void NotificationCenter::RemoveObserver(int token) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_observers.erase(token);
}

void NotificationCenter::Post(const std::string& name, const void* sender) {
    std::vector<Observer> calls;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [token, entry] : m_observers) {
            if (entry.first == name) calls.push_back(entry.second);
        }
    }
    for (const Observer& call : calls) call(name, sender);
}
