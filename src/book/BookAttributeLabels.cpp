// The label attributes of diagrams (letters and points) as one TAB-separated text.
#include "book/BookAttribute.h"
#include "book/BookAttributeType.h"

void BookAttributeList::SetLabels(const String8& text) {
    bool heldBefore[bookattr::count] = {};
    for (ListOf<BookAttribute>::Iterator it(Items()); it; ++it) {
        if (IsLabelType((*it)->type)) heldBefore[(*it)->type] = true;
    }
    bool named[bookattr::count] = {};
    const int entries = text.FieldCount('\t');
    String8 entry, name;
    for (int i = 0; i < entries; ++i) {
        text.GetField(i, entry, '\t');
        const int equals = entry.FindChar('=');
        if (equals <= 0 || equals == entry.Length() - 1) continue;
        name.SetTextCount(entry.Text(), equals);
        const String8 value(entry.Text() + equals + 1);
        const int type = AttributeTypeOfName(name);
        named[type] = true;
        if (type != bookattr::none && type != bookattr::notAPoint) {
            SetValue(type, value);
            continue;
        }
        // A name outside the vocabulary: the attribute of that name, or a new one.
        BookAttribute* attribute = nullptr;
        for (ListOf<BookAttribute>::Iterator it(Items()); it && attribute == nullptr; ++it) {
            if ((*it)->type == type && (*it)->sourceName == name) attribute = *it;
        }
        if (attribute == nullptr) {
            attribute = new BookAttribute(type, 0, value, false);
            attribute->sourceName = name;
            Append(attribute);
        } else {
            attribute->value = value;
        }
    }
    for (int type = bookattr::firstLetter; type <= bookattr::lastPoint; ++type) {
        if (heldBefore[type] && !named[type]) {
            while (Remove(type)) {
            }
        }
    }
}

void BookAttributeList::RemoveLabels() {
    for (ListOf<BookAttribute>::Iterator it(Items()); it;) {
        BookAttribute* attribute = *it;
        ++it;
        if (IsLabelType(attribute->type)) Delete(attribute);
    }
}
