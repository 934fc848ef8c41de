// LangString: one text in several languages (a book title, a caption, a diagram comment),
// mapping language ids to owned texts, with lookup and joins in the fixed preference order.
#pragma once

#include "foundation/Language.h"
#include "foundation/List.h"
#include "foundation/String8.h"

class LangString final {
  public:
    LangString() = default;
    // One entry.
    LangString(int language, const String8& text);
    // Deep copy: the same languages in the same order with copies of the texts.
    LangString(const LangString& other);
    LangString& operator=(const LangString& other);
    ~LangString();

    // Exchanges the entries of the two objects.
    void Swap(LangString& other);
    // Replaces the entry of language (moving it to the end) or appends a new one.
    void Set(int language, const String8& text);
    // Appends an entry without looking for one of the same language; lookups find the first.
    void Append(int language, const String8& text);
    // Removes the first entry of language; false when there is none.
    bool Remove(int language);
    void Clear();

    // The text of the first entry of language; the shared empty text when there is none.
    const String8& Get(int language) const;
    // The text of the first entry; the shared empty text when empty.
    const String8& First() const;
    // The languages present.
    LanguageSet Languages() const;
    // out = the non-empty texts of the wanted languages in preference order, separated by
    // separator; when that is empty and wanted lacks the neutral language, the neutral text.
    void Join(LanguageSet wanted, char separator, String8& out) const;

  private:
    // 0-based position of the first entry of language, -1 when none.
    int Position(int language) const;

    List m_langIds;                    // language id of each entry, in insertion order
    OwnerListOf<String8> m_langTexts;  // text of each entry (same positions), owned
};
