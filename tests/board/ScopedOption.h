// Sets an int option for the life of a test scope and restores its old value afterwards.
#pragma once

#include "foundation/Options.h"

class ScopedOption {
  public:
    ScopedOption(int index, int value) : m_index(index), m_old(Options::GetInt(index)) {
        Options::SetInt(index, value);
    }
    ~ScopedOption() { Options::SetInt(m_index, m_old); }
    ScopedOption(const ScopedOption&) = delete;
    ScopedOption& operator=(const ScopedOption&) = delete;

  private:
    int m_index;
    int m_old;
};
