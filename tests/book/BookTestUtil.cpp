#include "BookTestUtil.h"

#include "book/BookAttributeType.h"
#include "book/BookSourceReader.h"
#include "foundation/FileStream.h"
#include "support/StdText.h"

namespace {

Elements ReadAll(BookSourceReader& reader) {
    Elements elements;
    reader.ReadAll(elements);
    return elements;
}

}  // namespace

Elements ReadElements(const std::string& source) {
    BookSourceReader reader;
    reader.OpenString(String8(source.c_str()));
    return ReadAll(reader);
}

Elements ReadElementsFromFile(const std::string& path) {
    BookSourceReader reader;
    (void)reader.Open(String8(path.c_str()));
    return ReadAll(reader);
}

std::string WriteElements(const Elements& elements) {
    String8 text;
    for (const auto& element : elements) element->AppendSource(text);
    return Str(text);
}

std::string WriteElement(const BookElement& element) {
    String8 text;
    element.AppendSource(text);
    return Str(text);
}

std::string Describe(const BookElement& element) {
    std::string out = Str(ElementNameOfType(element.type));
    std::string codes;
    element.languages.ForEachPreferred([&](int language) {
        if (!codes.empty()) codes += "_";
        codes += language == 0 ? "0" : Str(LanguageShortCode(language));
        return true;
    });
    if (!codes.empty()) out += "_" + codes;
    if (!element.id.IsEmpty()) out += " #" + Str(element.id);
    for (ListOf<BookAttribute>::Iterator it(element.attributes.Items()); it; ++it) {
        const BookAttribute& attribute = **it;
        String8 name;
        AttributeNameOfType(attribute.type, name);
        if (name.IsEmpty()) name = attribute.sourceName;
        out += attribute.ownLine ? " ^" : " ";
        out += Str(name) + "#" + std::to_string(attribute.type);
        if (attribute.language != 0) out += "_" + Str(LanguageShortCode(attribute.language));
        out += "=" + Str(attribute.value);
    }
    if (!element.body.IsEmpty()) out += " |" + Str(element.body);
    if (!element.Errors().IsEmpty()) {
        std::string errors = Str(element.Errors());
        for (size_t at = errors.find('\n'); at != std::string::npos; at = errors.find('\n', at)) {
            errors.replace(at, 1, " / ");
        }
        out += " !" + errors;
    }
    return out;
}

std::string DescribeFirst(const std::string& source) {
    const Elements elements = ReadElements(source);
    return elements.empty() ? "(none)" : Describe(*elements[0]);
}

std::string CompareElements(const Elements& a, const Elements& b) {
    if (a.size() != b.size()) {
        return "element count " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
    }
    for (size_t i = 0; i < a.size(); ++i) {
        String8 why;
        if (!a[i]->SameAs(*b[i], &why)) {
            return "element " + std::to_string(i) + " (" + Describe(*a[i]) + " vs " +
                   Describe(*b[i]) + "): " + Str(why);
        }
    }
    return "";
}
