// Shared pieces of TMX reading.
#include "foundation/TMXUnits.h"

#include "foundation/Language.h"
#include "foundation/String8.h"

int TMXVariantLanguage(XMLReader& reader) {
    String8 tag(reader.GetAttribute("xml:lang"));
    if (tag.IsEmpty()) tag = reader.GetAttribute("lang");
    return LanguageFromTag(tag);
}

void ReadTMXElementText(XMLReader& reader, const char* name, String8& out) {
    while (reader.NextElement(name)) {
    }
    out = reader.Text();
}
