// AcceleratorSet: greedy assignment of menu accelerator letters.
#include "foundation/AcceleratorSet.h"
#include "foundation/TextBytes.h"

#include <bit>
#include <initializer_list>

namespace {

bool IsAsciiLetter(int c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A code point as UTF-8 text.
String8 EncodeCodePoint(int c) {
    const uint64_t codePoint = static_cast<uint64_t>(c);
    return String8(&codePoint, 1);
}

// Lowest set bit of a non-zero mask.
int LowestBit(uint32_t mask) {
    return std::countr_zero(mask);
}

}  // namespace

void AcceleratorSet::Reset() {
    m_count = 0;
    for (int32_t& a : m_accelerator) a = 0;
    m_cyrillic = m_language == kCyrillicLanguage;
}

bool AcceleratorSet::IsLetter(int c) const {
    if (m_cyrillic) return c >= 0x410 && c <= 0x44F;
    return IsAsciiLetter(c);
}

int AcceleratorSet::ToUpper(int c) const {
    if ((c >= 'a' && c <= 'z') || (c >= 0x430 && c <= 0x44F)) return c - 32;
    return c;
}

int AcceleratorSet::ToLower(int c) const {
    if ((c >= 'A' && c <= 'Z') || (c >= 0x410 && c <= 0x42F)) return c + 32;
    return c;
}

uint32_t AcceleratorSet::LetterBit(int c) const {
    const int index = LetterIndex(c);
    return index >= 0 && index < AlphabetSize() ? uint32_t{1} << index : 0;
}

void AcceleratorSet::LetterMasks(const String8& text, uint32_t* initialMask,
                                 uint32_t* otherMask) const {
    uint32_t initial = 0;
    uint32_t other = 0;
    if (!m_cyrillic) {
        for (int i = 0; i < text.Length(); ++i) {
            const int c = static_cast<unsigned char>(text[i]);
            if (!IsAsciiLetter(c)) continue;
            const uint32_t bit = LetterBit(ToUpper(c));
            if (i == 0 || textbytes::IsBlank(text[i - 1])) {
                initial |= bit;
            } else {
                other |= bit;
            }
        }
    }
    *initialMask = initial;
    *otherMask = other & ~initial;
}

int AcceleratorSet::AddItem(const String8& label) {
    if (m_count >= kMaxItems) return -1;
    const int i = m_count++;
    m_labels[i] = label;
    m_accelerator[i] = 0;
    const int n = label.Length();
    if (n > 4 && label[n - 4] == ' ' && label[n - 3] == '(' && label[n - 1] == ')') {
        const int x = static_cast<unsigned char>(label[n - 2]);
        if ((x >= '0' && x <= '9') || (!m_cyrillic && IsAsciiLetter(x))) {
            m_accelerator[i] = ToUpper(x);
            m_labels[i].SetLength(n - 4);
        }
    }
    LetterMasks(m_labels[i], &m_initialMask[i], &m_otherMask[i]);
    return i;
}

void AcceleratorSet::AssignGreedy(uint32_t* freeLetters) {
    for (;;) {
        int item = -1;
        uint32_t choice = 0;
        // Word-initial letters first, over all items, then the other letters.
        for (const uint32_t* masks : {m_initialMask, m_otherMask}) {
            for (int i = 0; i < m_count && item < 0; ++i) {
                if (m_accelerator[i] == 0 && (masks[i] & *freeLetters) != 0) {
                    item = i;
                    choice = masks[i] & *freeLetters;
                }
            }
            if (item >= 0) break;
        }
        if (item < 0) return;  // no needing item has a free letter of its own
        const int index = LowestBit(choice);
        m_accelerator[item] = LetterOfIndex(index);
        *freeLetters &= ~(uint32_t{1} << index);
    }
}

void AcceleratorSet::AssignAll() {
    uint32_t freeLetters =
        AlphabetSize() == 32 ? ~uint32_t{0} : (uint32_t{1} << AlphabetSize()) - 1;
    for (int i = 0; i < m_count; ++i) freeLetters &= ~LetterBit(m_accelerator[i]);
    AssignGreedy(&freeLetters);
    for (int i = 0; i < m_count && freeLetters != 0; ++i) {
        if (m_accelerator[i] != 0) continue;
        const int index = LowestBit(freeLetters);
        m_accelerator[i] = LetterOfIndex(index);
        freeLetters &= ~(uint32_t{1} << index);
    }
}

bool AcceleratorSet::LabelWithAccelerator(int index, String8& out) const {
    if (index < 0 || index >= kMaxItems) return false;
    out = m_labels[index];
    const int letter = m_accelerator[index];
    if (letter == 0) return false;
    for (const int form : {letter, ToLower(letter)}) {
        const String8 encoded = EncodeCodePoint(form);
        const char* found = FindTextIn(out.Text(), encoded.Text());
        if (found != nullptr) {
            out.InsertChar(static_cast<int>(found - out.Text()), '&');
            return true;
        }
    }
    out.Append(" (&");
    out.Append(EncodeCodePoint(letter));
    out.AppendChar(')');
    return true;
}
