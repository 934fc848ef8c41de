// Keeps the value of every option for the life of a test and puts them all back afterwards,
// so a test may change any setting without leaking it into the next test.
#pragma once

#include <vector>

#include "foundation/Options.h"
#include "foundation/String8.h"

class OptionsSnapshot {
  public:
    OptionsSnapshot() {
        for (int i = 0; i < Options::NumOptions(); ++i)
            if (!Options::IsPlaceholder(i))
                m_values.push_back({i, Options::GetInt(i), Options::GetText(i)});
    }
    ~OptionsSnapshot() {
        for (const Saved& saved : m_values)
            if (Options::IsText(saved.index)) Options::SetText(saved.index, saved.text);
            else Options::SetInt(saved.index, saved.value);
    }
    OptionsSnapshot(const OptionsSnapshot&) = delete;
    OptionsSnapshot& operator=(const OptionsSnapshot&) = delete;

  private:
    struct Saved {
        int index;
        int value;     // an int option's value
        String8 text;  // a text option's text
    };
    std::vector<Saved> m_values;  // every option but the placeholders
};
