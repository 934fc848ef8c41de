// Kirvano::Stack: a last-in-first-out list; the XML writer keeps its open tags on one.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace Kirvano {

template <typename T>
struct Stack {
    // Adds element on top.
    void push(T element) { array.push_back(std::move(element)); }
    // Removes and returns the top element; none when the stack is empty.
    std::optional<T> pop() {
        if (array.empty()) return std::nullopt;
        std::optional<T> top(std::move(array.back()));
        array.pop_back();
        return top;
    }
    size_t count() const { return array.size(); }
    bool isEmpty() const { return array.empty(); }

    std::vector<T> array;  // the elements, bottom first
};

}  // namespace Kirvano
