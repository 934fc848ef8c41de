// Reading, writing and reading again, compared.
#include "book/BookSourceCheck.h"

#include <memory>
#include <vector>

#include "book/BookElement.h"
#include "book/BookSourceReader.h"

namespace {

using Elements = std::vector<std::unique_ptr<BookElement>>;

Elements ReadAll(const String8& text) {
    BookSourceReader reader;
    reader.OpenString(text);
    Elements elements;
    reader.ReadAll(elements);
    return elements;
}

String8 WriteAll(const Elements& elements) {
    String8 text;
    for (const auto& element : elements) element->AppendSource(text);
    return text;
}

bool Fail(String8* why, const char* what, size_t index) {
    if (why != nullptr) {
        *why = what;
        why->AppendInt(static_cast<int32_t>(index));
    }
    return false;
}

}  // namespace

bool SourceReadsBackTheSame(const String8& source, String8* why) {
    const Elements first = ReadAll(source);
    const String8 written = WriteAll(first);
    const Elements second = ReadAll(written);
    if (second.size() != first.size())
        return Fail(why, "element count, read again: ", second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // The neutral language and languages outside the preference order are not written.
        first[i]->languages = first[i]->WrittenLanguages();
        String8 difference;
        if (!first[i]->SameAs(*second[i], &difference)) {
            Fail(why, "element ", i);
            if (why != nullptr) *why << ": " << difference;
            return false;
        }
    }
    if (WriteAll(second) != written)
        return Fail(why, "bytes written again, elements: ", first.size());
    return true;
}
