// The attribute list: ownership and the typed reads.
#include "book/BookAttribute.h"

#include <vector>

#include "board/PointSet.h"
#include "book/BookAttributeType.h"
#include "foundation/LangString.h"

BookAttributeList::~BookAttributeList() = default;

void BookAttributeList::Append(BookAttribute* attribute) {
    m_items.Append(attribute);
}

void BookAttributeList::Clear() {
    m_items.Clear();
}

void BookAttributeList::AppendCopies(const BookAttributeList& other) {
    if (&other == this) return;
    for (ListOf<BookAttribute>::Iterator it(other.m_items); it; ++it) {
        Append(new BookAttribute(**it));
    }
}

void BookAttributeList::Swap(BookAttributeList& other) {
    ListOf<BookAttribute> held;  // not an owner: the cells only pass through it
    held.AppendList(m_items);
    m_items.AppendList(other.m_items);
    other.m_items.AppendList(held);
}

int BookAttributeList::RemoveRepeats(int type, bool eachLanguage) {
    std::vector<BookAttribute*> repeats;
    for (ListOf<BookAttribute>::Iterator it(m_items); it; ++it) {
        if ((*it)->type != type) continue;
        const BookAttribute* first = eachLanguage ? Find(type, (*it)->language) : Find(type);
        if (*it != first) repeats.push_back(*it);
    }
    for (BookAttribute* attribute : repeats) Delete(attribute);
    return int(repeats.size());
}

void BookAttributeList::Delete(BookAttribute* attribute) {
    m_items.Remove(attribute);
    delete attribute;
}

BookAttribute* BookAttributeList::Find(int type) const {
    for (ListOf<BookAttribute>::Iterator it(m_items); it; ++it) {
        if ((*it)->type == type) return *it;
    }
    return nullptr;
}

BookAttribute* BookAttributeList::Find(int type, int language) const {
    for (ListOf<BookAttribute>::Iterator it(m_items); it; ++it) {
        if ((*it)->type == type && (*it)->language == language) return *it;
    }
    return nullptr;
}

const String8& BookAttributeList::GetString(int type) const {
    static const String8 kEmpty;
    const BookAttribute* attribute = Find(type);
    return attribute != nullptr ? attribute->value : kEmpty;
}

bool BookAttributeList::GetBool(int type, bool defaultValue) const {
    const BookAttribute* attribute = Find(type);
    return attribute != nullptr ? attribute->GetBool(defaultValue) : defaultValue;
}

int BookAttributeList::GetInt(int type, int defaultValue) const {
    const BookAttribute* attribute = Find(type);
    if (attribute == nullptr) return defaultValue;
    if ((type == bookattr::at || type == bookattr::to) && attribute->value == "end") {
        return bookattr::endValue;
    }
    return attribute->GetInt(defaultValue);
}

double BookAttributeList::GetReal(int type, double defaultValue) const {
    const BookAttribute* attribute = Find(type);
    return attribute != nullptr ? attribute->GetReal(defaultValue) : defaultValue;
}

int BookAttributeList::GetColor(int type) const {
    const BookAttribute* attribute = Find(type);
    if (attribute == nullptr) return 0;
    const char first = attribute->value[0];
    if (first == 'w' || first == 'W') return 2;
    if (first == 'b' || first == 'B') return 1;
    return 0;
}

void BookAttributeList::GetPointList(int type, int boardSize, List& points) const {
    const BookAttribute* attribute = Find(type);
    if (attribute != nullptr) {
        attribute->GetPointList(boardSize, points);
    } else {
        points.Clear();
    }
}

void BookAttributeList::GetPointSet(int type, int boardSize, PointSet& points) const {
    const BookAttribute* attribute = Find(type);
    if (attribute != nullptr) {
        attribute->GetPointSet(boardSize, points);
    } else {
        points.Clear();
    }
}

void BookAttributeList::GetLangString(int type, LangString& text) const {
    text.Clear();
    for (ListOf<BookAttribute>::Iterator it(m_items); it; ++it) {
        if ((*it)->type == type) text.Append((*it)->language, (*it)->value);
    }
}

bool BookAttributeList::WriteLabels(String8& out) const {
    out.Clear();
    String8 name;
    for (ListOf<BookAttribute>::Iterator it(m_items); it; ++it) {
        const BookAttribute& attribute = **it;
        if (!IsLabelType(attribute.type)) continue;
        AttributeNameOfType(attribute.type, name);
        if (name.IsEmpty()) continue;  // a point off the board has no name
        out.AppendIfNotEmpty('\t');
        out << name << '=' << attribute.value;
    }
    return !out.IsEmpty();
}
