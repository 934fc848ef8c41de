// Comparing two elements by what their source text carries.
#include "book/BookElement.h"

namespace {

bool Differ(String8* why, const char* what) {
    if (why != nullptr) *why = what;
    return false;
}

}  // namespace

bool BookElement::SameAs(const BookElement& other, String8* why) const {
    if (type != other.type) return Differ(why, "type");
    if (!(languages == other.languages)) return Differ(why, "languages");
    if (id != other.id) return Differ(why, "id");
    if (body != other.body) return Differ(why, "body");
    if (attributes.Count() != other.attributes.Count()) return Differ(why, "attribute count");
    ListOf<BookAttribute>::Iterator mine(attributes.Items());
    ListOf<BookAttribute>::Iterator theirs(other.attributes.Items());
    for (int index = 0; mine; ++mine, ++theirs, ++index) {
        const BookAttribute& a = **mine;
        const BookAttribute& b = **theirs;
        const char* field = nullptr;
        if (a.type != b.type) {
            field = "type";
        } else if (a.language != b.language) {
            field = "language";
        } else if (a.value != b.value) {
            field = "value";
        } else if (a.ownLine != b.ownLine) {
            field = "own line";
        } else if (a.sourceName != b.sourceName) {
            field = "name";
        }
        if (field != nullptr) {
            if (why != nullptr) {
                *why = "attribute ";
                why->AppendInt(index);
                why->Append(": ");
                why->Append(field);
            }
            return false;
        }
    }
    return true;
}

LanguageSet BookElement::WrittenLanguages() const {
    LanguageSet written;
    languages.ForEachPreferred([&](int language) {
        if (language != kLanguageNeutral && !LanguageShortCode(language).IsEmpty()) {
            written.Add(language);
        }
        return true;
    });
    return written;
}
