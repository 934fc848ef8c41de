// One player's biography record: names in the string store, texts, age and life span.
#include "tabs/PlayerBiographies.h"

#include <utility>

#include "foundation/StringStore.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "foundation/TimeHelpers.h"

namespace {

constexpr int kNameLanguages[] = {9, 17, 18, 4, 23};  // English first: the store's key

// The number at the start of text (after blanks); 0 when it does not start with a digit.
int LeadingNumber(const String8& text) {
    int pos = 0;
    text.SkipBlanks(pos);
    int n = 0;
    for (; pos < text.Length() && textbytes::IsDigit(text[pos]) && n < 100000; ++pos)
        n = n * 10 + (text[pos] - '0');
    return n;
}

}  // namespace

PlayerBio::PlayerBio(StringStore* store) : m_store(store != nullptr ? store : GetStringStore()) {}

PlayerBio::PlayerBio(const PlayerBio& other)
    : name(other.name), male(other.male), female(other.female), remark(other.remark),
      note(other.note), origin(other.origin), status(other.status), teacher(other.teacher),
      career(other.career), born(other.born), died(other.died), goStyle(other.goStyle),
      winner(other.winner), runnerUp(other.runnerUp), matches(other.matches),
      preferredName(other.preferredName), crossReference(other.crossReference),
      matched(other.matched), problems(other.problems), m_store(other.m_store),
      m_alternativeNames(other.m_alternativeNames
                             ? std::make_unique<String8>(*other.m_alternativeNames)
                             : nullptr) {}

PlayerBio& PlayerBio::operator=(PlayerBio other) {
    Swap(other);
    return *this;
}

PlayerBio::~PlayerBio() = default;

void PlayerBio::Swap(PlayerBio& other) {
    std::swap(name, other.name);
    std::swap(male, other.male);
    std::swap(female, other.female);
    for (auto field : {&PlayerBio::remark, &PlayerBio::note, &PlayerBio::origin,
                       &PlayerBio::status, &PlayerBio::teacher, &PlayerBio::career,
                       &PlayerBio::born, &PlayerBio::died, &PlayerBio::goStyle,
                       &PlayerBio::winner, &PlayerBio::runnerUp, &PlayerBio::matches,
                       &PlayerBio::preferredName, &PlayerBio::problems})
        (this->*field).Swap(other.*field);
    std::swap(crossReference, other.crossReference);
    std::swap(matched, other.matched);
    std::swap(m_store, other.m_store);
    std::swap(m_alternativeNames, other.m_alternativeNames);
}

void PlayerBio::EnsureName(const String8& text) {
    if (name != 0 || m_store == nullptr || text.IsEmpty()) return;
    String8 key(text);
    key.ReplaceChar('\t', ' ');  // a TAB would start the next language column
    name = m_store->Intern(key);
}

void PlayerBio::SetName(int language, const String8& text) {
    if (name == 0 || m_store == nullptr) return;
    String8 value(text);
    value.ReplaceChar('\t', ' ');
    m_store->SetColumn(name, language, value);
}

bool PlayerBio::GetName(int language, String8& out) const {
    out.Clear();
    bool known = false;
    for (int l : kNameLanguages) known = known || l == language;
    if (!known || name == 0 || m_store == nullptr) return false;
    m_store->GetColumn(name, language, out);
    return !out.IsEmpty();
}

bool PlayerBio::HasName(int language) const {
    String8 text;
    return GetName(language, text);
}

int PlayerBio::CountAsianNames() const {
    int count = 0;
    for (int language : {17, 18, 4, 23}) count += HasName(language) ? 1 : 0;
    return count;
}

bool PlayerBio::MatchesName(const String8& text) {
    String8 column;
    for (int language : kNameLanguages) {
        if (GetName(language, column) && column == text) {
            matched = true;
            return true;
        }
    }
    return false;
}

bool PlayerBio::HasAlternativeName(const String8& text) const {
    if (m_alternativeNames == nullptr || text.IsEmpty()) return false;
    bool found = false;
    ForEachAlternativeName([&](const String8& alternative) {
        found = found || alternative == text;
    });
    return found;
}

void PlayerBio::ForEachAlternativeName(const std::function<void(const String8&)>& take) const {
    if (m_alternativeNames == nullptr) return;
    const String8& list = *m_alternativeNames;
    String8 field;
    for (int from = 0; from <= list.Length();) {
        int end = from;
        while (end < list.Length() && list[end] != ',') ++end;
        field.AssignBytes(list.Text() + from, end - from);
        field.Trim();
        if (!field.IsEmpty()) take(field);
        from = end + 1;
    }
}

void PlayerBio::SetAlternativeNames(const String8& text) {
    if (text.IsEmpty()) m_alternativeNames.reset();
    else m_alternativeNames = std::make_unique<String8>(text);
}

void PlayerBio::AddAlternativeName(const String8& text) {
    if (m_alternativeNames == nullptr) m_alternativeNames = std::make_unique<String8>();
    if (!m_alternativeNames->IsEmpty()) m_alternativeNames->AppendChar(',');
    m_alternativeNames->Append(text);
}

void PlayerBio::StoreAlternativeNames() {
    if (m_alternativeNames != nullptr) SetName(0, *m_alternativeNames);
}

void PlayerBio::ShortAlternativeName(String8& out) const {
    out.Clear();
    if (m_alternativeNames == nullptr) return;
    out = *m_alternativeNames;
    const int dot = out.FindChar('.');
    if (dot >= 0 && out.FindText("Sr.") < 0 && out.FindText("Jr.") < 0) {
        out.Truncate(dot);
        return;
    }
    for (const char* stop : {"(", ",", ";", " = ", " from 20"}) {
        const int at = out.FindText(stop);
        if (at >= 0) {
            out.Truncate(at);
            return;
        }
    }
}

void PlayerBio::AddProblem(const String8& text) {
    if (!problems.IsEmpty()) problems.Append("; ");
    problems.Append(text);
}

bool PlayerBio::LifeSpan(String8& out) const {
    out.Clear();
    if (born.IsEmpty() && died.IsEmpty()) return false;
    out = born;
    out.Append(" ~ ");
    out.Append(died);
    out.Trim();
    return !out.IsEmpty();
}

bool PlayerBio::Origin(String8& out) const {
    out = origin;
    out.Trim();
    return !out.IsEmpty();
}

int PlayerBio::Age() const {
    const int from = LeadingNumber(born);
    if (born.IsEmpty() || from == 0) return 0;
    return (died.IsEmpty() ? CurrentYear() : LeadingNumber(died)) - from;
}

bool PlayerBio::BiographyText(String8& out) const {
    out = status;
    const std::pair<const char*, const String8*> fields[] = {
        {"Career: ", &career},   {"Teacher: ", &teacher},   {"Go style: ", &goStyle},
        {"Winner: ", &winner},   {"Runnerup: ", &runnerUp}, {"Matches: ", &matches},
        {"Note: ", &note},
    };
    for (const auto& [label, field] : fields) {
        if (field->IsEmpty()) continue;
        if (!out.IsEmpty()) out.Append("\n\n");
        out.Append(label);
        out.Append(*field);
    }
    return !out.IsEmpty();
}
