// LangString: entries by language, lookup and joins.
#include "foundation/LangString.h"

#include <utility>

#include "foundation/TextModule.h"

LangString::LangString(int language, const String8& text) {
    Set(language, text);
}

LangString::LangString(const LangString& other) {
    ListIterator id(other.m_langIds);
    for (ListOf<String8>::Iterator text(other.m_langTexts); text; ++text, ++id) {
        Append(static_cast<int>(*id), **text);
    }
}

LangString& LangString::operator=(const LangString& other) {
    LangString copy(other);
    Swap(copy);
    return *this;
}

LangString::~LangString() = default;

void LangString::Swap(LangString& other) {
    // The lists are handles to their last cells: exchange them through moves of the cells.
    List ids;
    ids.AppendList(m_langIds);
    m_langIds.AppendList(other.m_langIds);
    other.m_langIds.AppendList(ids);
    ListOf<String8> texts;
    texts.AppendList(m_langTexts);
    m_langTexts.AppendList(other.m_langTexts);
    other.m_langTexts.AppendList(texts);
}

int LangString::Position(int language) const {
    return m_langIds.IndexOf(language) - 1;
}

void LangString::Set(int language, const String8& text) {
    Remove(language);
    Append(language, text);
}

void LangString::Append(int language, const String8& text) {
    m_langIds.Append(language);
    m_langTexts.Append(new String8(text));
}

bool LangString::Remove(int language) {
    const int position = Position(language);
    if (position < 0) return false;
    delete m_langTexts.Nth(position);
    m_langTexts.RemoveNth(position);
    m_langIds.RemoveNth(position);
    return true;
}

void LangString::Clear() {
    m_langTexts.Clear();
    m_langIds.Clear();
}

const String8& LangString::Get(int language) const {
    const int position = Position(language);
    return position < 0 ? EmptyText() : *m_langTexts.Nth(position);
}

const String8& LangString::First() const {
    return m_langTexts.IsEmpty() ? EmptyText() : *m_langTexts.First();
}

LanguageSet LangString::Languages() const {
    LanguageSet set;
    for (ListIterator id(m_langIds); id; ++id) set.Add(static_cast<int>(*id));
    return set;
}

void LangString::Join(LanguageSet wanted, char separator, String8& out) const {
    out.Clear();
    wanted.ForEachPreferred([&](int language) {
        const String8& text = Get(language);
        if (!text.IsEmpty()) {
            if (!out.IsEmpty()) out.AppendChar(separator);
            out.Append(text);
        }
        return true;
    });
    if (out.IsEmpty() && !wanted.Contains(kLanguageNeutral) && Position(kLanguageNeutral) >= 0) {
        out = Get(kLanguageNeutral);
    }
}
