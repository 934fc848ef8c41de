// Counting the assertion messages the diagram module posts for refused calls.
#pragma once

#include "foundation/AlertQueue.h"

// Clears the alert queue on construction and destruction; Count() is what was posted since.
class AssertionMessages {
  public:
    AssertionMessages() { AlertQueue::Clear(); }
    ~AssertionMessages() { AlertQueue::Clear(); }
    AssertionMessages(const AssertionMessages&) = delete;
    AssertionMessages& operator=(const AssertionMessages&) = delete;
    int Count() const { return AlertQueue::Count(); }
};
