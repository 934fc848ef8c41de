// String32: a text as an editable array of code points with a cursor. Text that has to be
// edited character by character is decoded from a String8 into a String32, edited in place and
// encoded back; the owner checks `modified` to learn whether encoding back is needed.
#pragma once

#include <cstdint>

class String8;

class String32 {
  public:
    // Decodes text leniently. After the first byte that is not legal UTF-8 only the ASCII bytes
    // of the rest are kept (a text in a legacy 8-bit encoding keeps its ASCII); an incomplete
    // sequence at the end is dropped.
    explicit String32(const String8& text);
    ~String32();
    String32(const String32&) = delete;
    String32& operator=(const String32&) = delete;

    // Stores a code point at index (0..count - 1); does not mark the text modified.
    void SetAt(int index, uint64_t codePoint);
    // Removes n code points at the cursor; cursor + n must lie within count.
    void DeleteAtCursor(int n);
    void DeleteOneAtCursor() { DeleteAtCursor(1); }
    // Replaces the n code points at the cursor by the code points of text and moves the cursor
    // past them; *delta (when delta is not null) receives the change of count.
    void ReplaceAtCursor(int n, const String8& text, int* delta);
    // Replaces the n (at least 1) code points at the cursor by one code point, moves the cursor
    // one past it and stores 1 - n in *delta (when not null). Never reallocates.
    void ReplaceOneAtCursor(int n, uint64_t codePoint, int* delta);
    // Opens room for n code points at the cursor; the opened slots keep their old contents.
    void OpenAtCursor(int n);
    // Grows, when the capacity is below size, to capacity size + extra (rounded).
    void Reserve(int size, int extra);
    // out becomes the whole text as UTF-8 (ending at a zero code point, if any).
    void ToString8(String8& out) const;
    // out becomes code points index..index + n - 1 as UTF-8; the range must lie within count.
    void SubStringToString8(int index, int n, String8& out) const;
    // Index of the first code point equal to the byte value of c (0..255), -1 if none.
    int FindChar(char c) const;

    // The fields are open to the text passes that walk the array with the cursor.
    uint64_t* items;  // capacity + 4 slots (at least count + 4); the 4 after count are 0
    int cursor;       // editing position, 0..count
    int count;        // number of code points
    int capacity;     // code points the array holds without growing
    bool modified;    // set by every editing member; false after construction

  private:
    // Makes room for count + added code points, growing by the edit rule when needed.
    void GrowFor(int added);
    // Replaces the array by one of newCapacity + 4 slots, keeping the code points and zeros.
    void Reallocate(int newCapacity);
};
