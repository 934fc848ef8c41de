// Fuzz target of the XML reader and the TMX readers on it. The first byte chooses the walk over
// the rest: every element with every attribute getter, the mixed-content walk, the book-markup
// walk (all from memory, up to the first NUL), or the bytes as a TMX file read into a
// TranslationTable and a StringStore (through FileStream, NULs included).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "board/HashCode.h"
#include "board/PointSet.h"
#include "foundation/LangString.h"
#include "foundation/List.h"
#include "foundation/StringStore.h"
#include "foundation/TranslationTable.h"
#include "foundation/XMLReader.h"

namespace {

bool Setup() {
    InitListModule();
    HashCode::InitTables();  // the string store files its entries by String8::Hash
    return true;
}

// Every getter on the current element, under names that the readers of the program ask for
// and under the names the element itself carries.
void ReadAttributes(XMLReader& reader) {
    static const char* const kNames[] = {"tuid",  "xml:lang", "id",        "lang",
                                         "color", "points",   "at",        "size",
                                         "value", "class",    "o-encoding"};
    String8 names[std::size(kNames) + 1];
    for (size_t i = 0; i < std::size(kNames); ++i) names[i] = kNames[i];
    int pos = 0;
    (void)reader.AttributeText().NextWord(pos, names[std::size(kNames)]);  // the first one given
    for (const String8& name : names) {
        (void)reader.GetAttribute(name);
        (void)reader.GetAttributeBool(name, true);
        (void)reader.GetAttributeInt(name, -1);
        (void)reader.GetAttributeReal(name, 0.5);
        (void)reader.GetAttributeColor(name, 0);
        List points;
        (void)reader.GetAttributePoints(name, 19, points);
        points.Clear();
        PointSet set;
        (void)reader.GetAttributePointSet(name, 9, set);
        (void)reader.GetLangStringAttribute(name);
    }
    String8 fields;
    reader.PointFields(fields);
    LangString texts;
    reader.GetLangStringFields(texts);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Setup();
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);  // up to a NUL
    switch (data[0] % 4) {
        case 0: {
            XMLReader reader(text.c_str());
            for (int n = 0; n < 100000 && reader.NextElement(nullptr); ++n) ReadAttributes(reader);
            break;
        }
        case 1: {
            XMLReader reader(text.c_str());
            for (int n = 0; n < 100000 && reader.NextNode() != XMLReader::kEndOfInput; ++n) {
                (void)reader.Depth();
                (void)reader.Text();
            }
            break;
        }
        case 2: {
            XMLReader reader(text.c_str());
            String8 tag, elementClass, id;
            for (int n = 0; n < 100000 && reader.NextBookElement(tag, elementClass, id); ++n) {
                ReadAttributes(reader);
            }
            break;
        }
        default: {
            const std::string& path = fuzzfiles::WriteScratch("tmx-fuzz", "", data + 1, size - 1);
            TranslationTable table(String8(path.c_str()), 9);
            for (int id = 0; id < 64; ++id) (void)table.HasText(id, 9);
            (void)table.CountTexts(9, 0);
            StringStore store(1024);
            store.ReadTMXFile(String8(path.c_str()));
            break;
        }
    }
    return 0;
}
