// AcceleratorSet: hands out "&" accelerator letters to up to 32 menu labels so that no two
// items share one.
//
// A label may name its own accelerator with a trailing " (X)" (X a digit, or in Latin mode an
// ASCII letter). The others get letters greedily: word-initial letters of a label first, then
// its other letters, then any free letter of the alphabet. Latin mode uses A..Z; Cyrillic mode
// (language id 25) uses the 32 capitals U+0410..U+042F and computes no letter masks.
#pragma once

#include <cstdint>

#include "foundation/String8.h"

class AcceleratorSet {
  public:
    static constexpr int kMaxItems = 32;
    static constexpr int kCyrillicLanguage = 25;

    // Number of items, accelerators cleared, Cyrillic mode from the language id.
    void Reset();
    // Stores a label and returns its index; -1, adding nothing, when 32 items are present.
    int AddItem(const String8& label);
    // Gives every item without an explicit accelerator a free letter.
    void AssignAll();
    // Copies the label of item index into out, with '&' before its accelerator letter (or
    // " (&X)" appended when the label does not hold the letter). False, with out holding the
    // plain label, when the index is 32 or more or the item has no accelerator.
    bool LabelWithAccelerator(int index, String8& out) const;

    // Word-initial and other letter masks of a text (bit i = letter i); Latin mode only.
    void LetterMasks(const String8& text, uint32_t* initialMask, uint32_t* otherMask) const;
    bool IsLetter(int c) const;
    int ToUpper(int c) const;
    int ToLower(int c) const;
    int LetterIndex(int letter) const { return letter - FirstLetter(); }
    int LetterOfIndex(int index) const { return index + FirstLetter(); }
    int AlphabetSize() const { return m_cyrillic ? 32 : 26; }

    int Count() const { return m_count; }
    // Accelerator of item i (0 = none).
    int Accelerator(int i) const { return m_accelerator[i]; }
    void SetLanguage(int language) { m_language = language; }

  private:
    int FirstLetter() const { return m_cyrillic ? 0x410 : 'A'; }
    // Bit of a letter in the alphabet masks; 0 for a character outside the alphabet.
    uint32_t LetterBit(int c) const;
    // Gives letters to needing items from their own masks until none can take one more.
    void AssignGreedy(uint32_t* freeLetters);

    int32_t m_count = 0;                     // items present, 0 .. kMaxItems
    String8 m_labels[kMaxItems];             // labels without an explicit " (X)"
    int32_t m_language = 9;                  // language id, set before Reset
    bool m_cyrillic = false;                 // language id 25
    uint32_t m_initialMask[kMaxItems] = {};  // per item: letters that start a word
    uint32_t m_otherMask[kMaxItems] = {};    // per item: other letters of the label
    int32_t m_accelerator[kMaxItems] = {};   // per item: accelerator character, 0 = none
};
