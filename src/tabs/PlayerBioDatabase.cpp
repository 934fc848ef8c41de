// The player biography database: the records, lookups and the consistency report.
#include <algorithm>
#include <ostream>
#include <string>

#include "foundation/InputLimits.h"
#include "foundation/StringStore.h"
#include "foundation/TextModule.h"
#include "tabs/PlayerBiographies.h"

namespace {

std::ostream& operator<<(std::ostream& out, const String8& text) {
    return out.write(text.Text(), text.Length());
}

}  // namespace

PlayerBioDatabase::PlayerBioDatabase(StringStore* store)
    : m_store(store != nullptr ? store : GetStringStore()),
      m_records(size_t(kInitialRecords), PlayerBio(m_store)) {}

void PlayerBioDatabase::Clear() {
    m_records.clear();
}

PlayerBio& PlayerBioDatabase::Slot(int index) {
    if (index < 0 || index > inputlimits::kMaxPlayerNumber) index = 0;
    if (index >= RecordCount()) {
        // Grown as every index array here: to twice its size or by 1000, whichever is more.
        const size_t size = m_records.size();
        m_records.resize(std::max({size * 2, size + 1000, size_t(index) + 1}), PlayerBio(m_store));
    }
    return m_records[size_t(index)];
}

PlayerBio* PlayerBioDatabase::At(int index) {
    return index > 0 && index < RecordCount() ? &m_records[size_t(index)] : nullptr;
}

int PlayerBioDatabase::FindIndex(const String8& text, bool tryAlternatives) {
    for (int i = 0; i < RecordCount(); ++i)
        if (m_records[size_t(i)].MatchesName(text)) return i;
    if (tryAlternatives)
        for (int i = 0; i < RecordCount(); ++i)
            if (m_records[size_t(i)].HasAlternativeName(text)) return i;
    return 0;
}

bool PlayerBioDatabase::NameAt(int index, int language, String8& out) {
    out.Clear();
    PlayerBio* record = At(index);
    return record != nullptr && record->GetName(language, out);
}

bool PlayerBioDatabase::NameOf(const String8& text, int language, String8& out) {
    return NameAt(FindIndex(text, false), language, out);
}

bool PlayerBioDatabase::Referrers(const String8& text, std::vector<PlayerBio*>& out) {
    out.clear();
    const int target = FindIndex(text, false);
    if (target <= 0) return false;
    for (PlayerBio& record : m_records)
        if (record.crossReference == target) out.push_back(&record);
    return !out.empty();
}

bool PlayerBioDatabase::MentionsPlayer(const String8& text) {
    String8 name;
    for (const PlayerBio& record : m_records) {
        if (record.GetEnglishName(name) && text.FindText(name) >= 0) return true;
        bool found = false;
        record.ForEachAlternativeName([&](const String8& alternative) {
            found = found || text.FindText(alternative) >= 0;
        });
        if (found) return true;
    }
    return false;
}

void PlayerBioDatabase::AddAlternative(const String8& name, const String8& alternative,
                                       int& counter) {
    PlayerBio& existing = m_records.empty() ? Slot(0) : m_records[size_t(FindIndex(alternative, false))];
    if (existing.MatchesName(name)) return;
    PlayerBio record(m_store);
    record.EnsureName(name);
    record.SetAlternativeNames(alternative);
    Slot(counter) = record;
    ++counter;
}

void PlayerBioDatabase::WriteReport(std::ostream& out) {
    String8 name;
    for (const PlayerBio& record : m_records) {
        if (record.born.IsEmpty()) continue;
        const int age = record.Age();
        if (age == 0 || (age >= 15 && age <= 100)) continue;
        (void)record.GetEnglishName(name);
        out << name << ": Age = " << age << '\n';
    }
    String8 target;
    for (int i = 0; i < RecordCount(); ++i) {
        PlayerBio& record = m_records[size_t(i)];
        const int x = record.crossReference;
        if (x == 0) continue;
        const PlayerBio* referred = At(x);
        bool explained = false;
        target.Clear();
        if (referred != nullptr) {
            explained = referred->GetEnglishName(target) && record.note.FindText(target) >= 0;
            referred->ForEachAlternativeName([&](const String8& alternative) {
                explained = explained || record.note.FindText(alternative) >= 0;
            });
        }
        if (explained) continue;
        (void)record.GetEnglishName(name);
        String8 problem(name);
        problem.Append(" (QND");
        problem.AppendInt(i);
        problem.Append(") points to ");
        problem.AppendInt(x);
        problem.AppendChar(' ');
        problem.Append(referred != nullptr && !target.IsEmpty() ? target : String8("(no player)"));
        record.AddProblem(problem);
    }
    for (const PlayerBio& record : m_records) {
        if (record.problems.IsEmpty()) continue;
        (void)record.GetEnglishName(name);
        out << name << ": Error = " << record.problems << '\n';
    }
}

int ParsePlayerNumber(const String8& text) {
    const int at = text.FindText("QND");
    if (at < 0) return 0;
    int n = 0;
    for (int pos = at + 3; pos < text.Length() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        n = n * 10 + (text[pos] - '0');
        if (n > inputlimits::kMaxPlayerNumber) return inputlimits::kMaxPlayerNumber + 1;
    }
    return n;
}

bool ParsePlayerReference(String8& text) {
    int from = -1;
    if (text.StartsWith("=", true)) {
        from = text.FindChar('=') + 1;
    } else if (text.StartsWith("See ", true)) {
        from = 4;
    } else if (const int at = text.FindText("name of "); at >= 0) {
        if (at + 8 > 20) return false;
        from = at + 8;
    } else {
        for (const char* prefix : {"Style of ", "Honinbo style of ", "Korean variant of "}) {
            if (text.StartsWith(prefix, true)) {
                from = int(std::char_traits<char>::length(prefix));
                break;
            }
        }
    }
    if (from < 0) return false;
    String8 rest;
    rest.AssignBytes(text.Text() + from, text.Length() - from);
    rest.Trim();
    (void)rest.RemoveTrailingChar('.');
    if (rest.StartsWith("= ", true)) (void)rest.DeleteFirst(2);
    text = rest;
    return true;
}
