// StringStore: reading the translation units of TMX files into language columns.
#include "foundation/Language.h"
#include "foundation/StringStore.h"
#include "foundation/TMXUnits.h"

void StringStore::ReadTMXFile(const String8& path) {
    ForEachTMXUnit(path, [this](XMLReader& reader) { ReadTMXUnits(reader); });
}

void StringStore::ReadTMXUnits(XMLReader& reader) {
    int english = -1;
    String8 japanese;
    String8 korean;
    String8 chinese;
    String8 text;
    while (reader.NextElement("tu")) {
        if (!reader.IsElement("tuv")) continue;
        const int language = TMXVariantLanguage(reader);
        while (reader.NextElement("tuv")) {
            if (!reader.IsElement("seg")) continue;
            ReadTMXElementText(reader, "seg", text);
            switch (language) {
                case kLanguageEnglish:
                    english = Intern(text);
                    break;
                case kLanguageJapanese:
                    japanese = text;
                    break;
                case kLanguageKorean:
                    korean = text;
                    break;
                case kLanguageChinese:
                    chinese = text;
                    break;
                default:
                    break;
            }
        }
    }
    if (english < 0) return;
    if (!japanese.IsEmpty()) SetColumn(english, kLanguageJapanese, japanese);
    if (!korean.IsEmpty()) SetColumn(english, kLanguageKorean, korean);
    if (!chinese.IsEmpty()) SetColumn(english, kLanguageChinese, chinese);
}
