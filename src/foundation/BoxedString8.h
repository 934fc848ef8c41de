// BoxedString8: a String8 kept in a heap block of its own, so that an empty one takes one
// pointer where a String8 takes 40 bytes. For fields that are empty in nearly every object of
// a kind there are hundreds of thousands of (a book made of a game collection has a flow for
// every figure and paragraph of every game). Reads go through the String8 it holds, or the
// shared empty one; a copy is deep, as a String8's is.
#pragma once

#include <memory>
#include <utility>

#include "foundation/String8.h"

class BoxedString8 {
  public:
    BoxedString8() = default;
    BoxedString8(const String8& text) { *this = text; }  // NOLINT: stands for a String8
    BoxedString8(const char* text) { *this = String8(text); }  // NOLINT: as String8
    BoxedString8(const BoxedString8& other) { *this = other.Get(); }
    BoxedString8(BoxedString8&&) noexcept = default;
    BoxedString8& operator=(const BoxedString8& other) {
        if (this != &other) *this = other.Get();
        return *this;
    }
    BoxedString8& operator=(BoxedString8&&) noexcept = default;
    // An empty text frees the block.
    BoxedString8& operator=(const String8& text) {
        if (text.IsEmpty())
            m_text.reset();
        else if (m_text != nullptr)
            *m_text = text;
        else
            m_text = std::make_unique<String8>(text);
        return *this;
    }
    BoxedString8& operator=(const char* text) { return *this = String8(text); }

    const String8& Get() const { return m_text != nullptr ? *m_text : Empty(); }
    operator const String8&() const { return Get(); }  // NOLINT: reads as a String8
    // The text to change in place; made when there is none.
    String8& Edit() {
        if (m_text == nullptr) m_text = std::make_unique<String8>();
        return *m_text;
    }
    void Swap(BoxedString8& other) { m_text.swap(other.m_text); }
    // Empty, with no block.
    void Reset() { m_text.reset(); }

    bool IsEmpty() const { return m_text == nullptr || m_text->IsEmpty(); }
    int Length() const { return Get().Length(); }
    const char* Text() const { return Get().Text(); }
    char operator[](int index) const { return Get()[index]; }
    bool operator==(const String8& other) const { return Get() == other; }
    bool operator!=(const String8& other) const { return !(Get() == other); }
    bool operator==(const char* text) const { return Get() == text; }
    bool operator!=(const char* text) const { return !(Get() == text); }
    bool operator==(const BoxedString8& other) const { return Get() == other.Get(); }
    bool operator!=(const BoxedString8& other) const { return !(Get() == other.Get()); }

  private:
    static const String8& Empty() {
        static const String8 kEmpty;
        return kEmpty;
    }

    std::unique_ptr<String8> m_text;  // null: empty
};
