// Reading the player files: the XML player file of an outside game collection and the
// line-based text file.
#include <array>
#include <utility>

#include "foundation/InputLimits.h"
#include "foundation/LineReader.h"
#include "foundation/StringStore.h"
#include "foundation/XMLReader.h"
#include "tabs/PlayerBiographies.h"

namespace {

// The scripts of the name parts of an entry, with the language column each fills.
struct Script {
    const char* element;
    int language;  // 0: English, which is only checked against the record's name
};
constexpr Script kScripts[] = {{"simp", 4}, {"jmod", 17}, {"trad", 23}, {"hangeul", 18},
                               {"english", 0}};

// Reads to the end of the current element and answers its text.
String8 ElementText(XMLReader& reader) {
    const String8 name = reader.ElementName();
    while (reader.NextElement(name.Text())) {
    }
    return reader.Text();
}

int ScriptIndex(XMLReader& reader) {
    for (size_t i = 0; i < std::size(kScripts); ++i)
        if (reader.IsElement(kScripts[i].element)) return int(i);
    return -1;
}

// The English part of a name must be part of the record's name.
void CheckEnglish(PlayerBio& record, const String8& text) {
    String8 english;
    (void)record.GetEnglishName(english);
    if (english.FindText(text) >= 0) return;
    String8 problem(text);
    problem.Append(" not in Quenda name");
    record.AddProblem(problem);
}

}  // namespace

void PlayerBioDatabase::ReadXMLFile(const String8& path) {
    {
        FileStream probe(path, FileStream::kRead);
        if (!probe.IsOpen()) return;
    }
    XMLReader reader(path);
    while (reader.NextElement(nullptr))
        if (reader.IsElement("entry")) ReadEntry(reader);
    String8 english;
    for (int i = 0; i < RecordCount(); ++i) {
        PlayerBio& record = m_records[size_t(i)];
        if (record.name == 0) continue;
        if (m_store != nullptr && record.GetEnglishName(english)) m_store->SetValue(english, i);
        record.StoreAlternativeNames();
    }
}

void PlayerBioDatabase::ReadEntry(XMLReader& reader) {
    PlayerBio record(m_store);
    int number = 0;
    std::array<String8, std::size(kScripts)> surname;
    while (reader.NextElement("entry")) {
        if (reader.IsElement("tag")) {
            number = ParsePlayerNumber(reader.GetAttribute("id"));
            while (reader.NextElement("tag")) {
                if (reader.IsElement("quenda")) {
                    record.EnsureName(ElementText(reader));
                } else if (reader.IsElement("tagvariant")) {
                    const bool incorrect = reader.GetAttribute("value") == "incorrect";
                    const String8 text = ElementText(reader);
                    if (!incorrect && !text.IsEmpty()) record.AddAlternativeName(text);
                }
            }
        } else if (reader.IsElement("surname") || reader.IsElement("given")) {
            const bool given = reader.IsElement("given");
            while (reader.NextElement(given ? "given" : "surname")) {
                const int script = ScriptIndex(reader);
                if (script < 0) continue;
                const String8 text = ElementText(reader);
                if (kScripts[script].language == 0) {
                    CheckEnglish(record, text);
                } else if (!given) {
                    surname[size_t(script)] = text;
                } else {
                    String8 full(surname[size_t(script)]);
                    full.Append(text);
                    if (kScripts[script].language == 4) record.SetSimplifiedChineseName(full);
                    else if (kScripts[script].language == 17) record.SetJapaneseName(full);
                    else if (kScripts[script].language == 23) record.SetTraditionalChineseName(full);
                    else record.SetKoreanName(full);
                }
            }
        } else if (reader.IsElement("sex")) {
            const String8 text = ElementText(reader);
            record.male = record.male || text == "Male";
            record.female = record.female || text == "Female";
        } else if (reader.IsElement("xref")) {
            record.crossReference = ParsePlayerNumber(ElementText(reader));
            const PlayerBio* referred = At(record.crossReference);
            if (referred != nullptr && referred->name != 0 && referred->crossReference != 0)
                record.AddProblem("xref wrong");
        } else {
            const std::pair<const char*, String8 PlayerBio::*> fields[] = {
                {"origin", &PlayerBio::origin},   {"status", &PlayerBio::status},
                {"teacher", &PlayerBio::teacher}, {"career", &PlayerBio::career},
                {"note", &PlayerBio::note},       {"born", &PlayerBio::born},
                {"died", &PlayerBio::died},       {"gostyle", &PlayerBio::goStyle},
                {"winner", &PlayerBio::winner},   {"runnerup", &PlayerBio::runnerUp},
                {"matches", &PlayerBio::matches}, {"pref", &PlayerBio::preferredName},
            };
            for (const auto& [element, field] : fields) {
                if (!reader.IsElement(element)) continue;
                record.*field = ElementText(reader);
                break;
            }
        }
    }
    Slot(number) = std::move(record);
}

void PlayerBioDatabase::ReadTextFile(const String8& path) {
    LineReader lines(path);
    if (!lines.Stream().IsOpen()) return;
    m_header = lines.Line();
    std::vector<std::pair<int, int>> references;  // record, the record it refers to
    String8 line;
    int index = 0;
    while (!lines.AtEnd()) {
        (void)lines.NextLine(line);
        if (line.IsBlank()) continue;
        ++index;
        PlayerBio record(m_store);
        int reference = 0;
        ReadTextLine(line, record, reference);
        Slot(index) = std::move(record);
        if (reference != 0) references.emplace_back(index, reference);
    }
    // References are resolved once every record is in, so they may point forward.
    for (const auto& [from, to] : references) {
        PlayerBio* record = At(from);
        const PlayerBio* referred = At(to);
        if (record == nullptr) continue;
        if (referred == nullptr || referred->name == 0) {
            String8 problem("=");
            problem.AppendInt(to);
            problem.Append(" names no player");
            record->AddProblem(problem);
            continue;
        }
        String8 name;
        for (int language : {17, 18, 4, 23}) {
            if (record->HasName(language) || !referred->GetName(language, name)) continue;
            if (language == 17) record->SetJapaneseName(name);
            else if (language == 18) record->SetKoreanName(name);
            else if (language == 4) record->SetSimplifiedChineseName(name);
            else record->SetTraditionalChineseName(name);
        }
        record->crossReference = to;
    }
}

void PlayerBioDatabase::ReadTextLine(const String8& line, PlayerBio& record, int& reference) {
    // number | English | Japanese | simplified Chinese | traditional Chinese | Korean | rest
    String8 fields[7];
    int field = 0;
    for (int i = 0; i < line.Length(); ++i) {
        if (line[i] == '|' && field < 6) ++field;
        else fields[field].AppendChar(line[i]);
    }
    for (int i = 1; i <= 5; ++i) fields[i].Trim();
    record.EnsureName(fields[1]);
    if (!fields[2].IsEmpty()) record.SetJapaneseName(fields[2]);
    if (!fields[3].IsEmpty()) record.SetSimplifiedChineseName(fields[3]);
    if (!fields[4].IsEmpty()) record.SetTraditionalChineseName(fields[4]);
    if (!fields[5].IsEmpty()) record.SetKoreanName(fields[5]);

    String8& rest = fields[6];
    rest.Trim();
    if (rest.StartsWith("Male. ", true)) {
        record.male = true;
        (void)rest.DeleteFirst(6);
    } else if (rest.StartsWith("Female. ", true)) {
        record.female = true;
        (void)rest.DeleteFirst(8);
    }
    if (rest.StartsWith("(", true)) {
        int close = rest.FindChar(')');
        if (close < 0) close = rest.Length();
        record.remark.AssignBytes(rest.Text() + 1, close - 1);
        if (record.remark.FindChar(';') < 0) (void)record.remark.ReplaceFirst(",", ";");
        (void)rest.DeleteFirst(std::min(close + 1, rest.Length()));
        rest.Trim();
    }
    if (rest.StartsWith("=", true)) {
        int pos = 1;
        int32_t number = 0;
        if (rest.ReadInt(pos, number) && number > 0) reference = number;
        else record.AddProblem("a reference without a number");
    } else {
        record.note = rest;
    }
}
