// Fuzz target of the book source reader: any bytes are cut into elements and parsed; the
// elements are written and the text written is cut and parsed again. The two parses must agree
// element by element (type, the languages a header can carry, id, body and every attribute), and
// writing the second gives the same bytes as writing the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "book/BookElement.h"
#include "book/BookSourceReader.h"

namespace {

using Elements = std::vector<std::unique_ptr<BookElement>>;

Elements ReadAll(const String8& text) {
    BookSourceReader reader;
    reader.OpenString(text);
    Elements elements;
    for (; !reader.CurrentText().IsEmpty(); reader.NextElement()) {
        auto element = std::make_unique<BookElement>();
        reader.ParseCurrent(*element);
        elements.push_back(std::move(element));
    }
    return elements;
}

String8 WriteAll(const Elements& elements) {
    String8 text;
    for (const auto& element : elements) element->AppendSource(text);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);  // read up to a NUL
    const Elements first = ReadAll(String8(bytes.c_str()));
    const String8 written = WriteAll(first);
    const Elements second = ReadAll(written);
    if (second.size() != first.size()) std::abort();
    for (size_t i = 0; i < first.size(); ++i) {
        // The neutral language and languages outside the preference order are not written.
        first[i]->languages = first[i]->WrittenLanguages();
        if (!first[i]->SameAs(*second[i])) std::abort();
    }
    if (WriteAll(second) != written) std::abort();
    return 0;
}
