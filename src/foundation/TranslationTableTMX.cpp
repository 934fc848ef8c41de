// TranslationTable: reading and writing TMX 1.4 files.
#include <cstring>
#include <utility>

#include "foundation/Hooks.h"
#include "foundation/Language.h"
#include "foundation/TMXUnits.h"
#include "foundation/TranslationTable.h"
#include "foundation/XMLFileWriter.h"

namespace {

// True when text is the marker of a missing text of id ("TODO: " and the id), which the
// lookup shows in place of a text but which no file may carry.
bool IsMissingMarker(const String8& text, int id) {
    if (!TextStartsWith(text.Text(), "TODO: ")) return false;
    return text == TranslationTable::MissingMarkerText(id);
}

void WriteVariant(XMLFileWriter& writer, const String8& code, const String8& text) {
    XMLElementScope tuv(writer, "tuv", nullptr, nullptr);
    writer.AddAttribute("xml:lang", code);
    XMLElementScope seg(writer, "seg", nullptr, nullptr);
    writer.WriteText(text);
}

}  // namespace

void TranslationTable::ReadTMXFile(const String8& path) {
    ForEachTMXUnit(path, [this](XMLReader& reader) { ReadTMXUnits(reader); });
    std::memset(m_changed, 0, sizeof(uint32_t) * kMaxStringIds);
    m_modified = false;
    m_usedIdsValid = false;
}

void TranslationTable::ReadTMXUnits(XMLReader& reader) {
    const int id = reader.GetAttributeInt("tuid", 0);
    String8 text;
    while (reader.NextElement("tu")) {
        if (reader.IsElement("tuv")) {
            const int language = TMXVariantLanguage(reader);
            while (reader.NextElement("tuv")) {
                if (!reader.IsElement("seg")) continue;
                ReadTMXElementText(reader, "seg", text);
                Set(id, text, language);
            }
        } else if (reader.IsElement("note")) {
            ReadTMXElementText(reader, "note", text);
            if (id < 0 || id >= kMaxStringIds) continue;
            String8& note = TableFor(kLanguageNeutral)[id];
            if (note != text) {
                note = text;
                m_changed[id] |= LanguageSet::Bit(kLanguageNeutral);
                m_modified = true;
            }
        }
    }
}

bool TranslationTable::WriteTMXFile(const String8& path, bool withNotes, bool onlyChanged,
                                    int language) {
    XMLFileWriter writer(path, false, false);
    if (!writer.Stream().IsOpen()) return false;
    String8 version;
    bool preRelease = false;
    if (gSystemHooks != nullptr) gSystemHooks->GetAppVersion(version, preRelease);
    {
        XMLElementScope tmx(writer, "tmx", nullptr, nullptr);
        writer.AddAttribute("version", "1.4");
        {
            XMLElementScope header(writer, "header", nullptr, nullptr);
            writer.AddAttribute("creationtool", "Kirvano");
            writer.AddAttribute("creationtoolversion", version);
            writer.AddAttribute("datatype", "PlainText");
            writer.AddAttribute("segtype", "sentence");
            writer.AddAttribute("adminlang", "en-us");
            writer.AddAttribute("srclang", "en");
            writer.AddAttribute("o-tmf", "unknown");
        }
        XMLElementScope body(writer, "body", nullptr, nullptr);
        const TranslationTexts& english = English();
        for (int id = 1; id < kMaxStringIds; ++id) {
            if (!english[id].IsEmpty() && !IsMissingMarker(english[id], id)) {
                WriteTMXUnit(writer, id, withNotes, onlyChanged, language);
            }
        }
    }
    // A write that failed on the way (a full disk) is a failure too.
    return writer.Finish();
}

void TranslationTable::WriteTMXUnit(XMLFileWriter& writer, int id, bool withNotes, bool onlyChanged,
                                    int language) {
    if (!IsValidId(id)) return;
    const uint32_t changed = m_changed[id];
    if (onlyChanged && changed == 0) return;
    const auto wanted = [&](int i) {
        const TranslationTexts* table = m_texts[i].get();
        return table != nullptr && !(*table)[id].IsEmpty() && !IsMissingMarker((*table)[id], id) &&
               (!onlyChanged || (changed & LanguageSet::Bit(i)) != 0);
    };
    XMLElementScope tu(writer, "tu", nullptr, nullptr);
    writer.AddAttributeInt("tuid", id);
    if (wanted(kLanguageEnglish)) WriteVariant(writer, "en", English()[id]);
    for (int i = 1; i < kLanguageSlots; ++i) {
        if (i == kLanguageEnglish || (language != kLanguageNeutral && i != language)) continue;
        String8 code;
        if (wanted(i) && LanguageCode(i, code))
            WriteVariant(writer, code, std::as_const(*m_texts[i])[id]);
    }
    if (withNotes && wanted(kLanguageNeutral)) {
        XMLElementScope note(writer, "note", nullptr, nullptr);
        writer.WriteText(std::as_const(*m_texts[kLanguageNeutral])[id]);
    }
}
