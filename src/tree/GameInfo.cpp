// Game-information helpers: the result as display text, players by name, the year and sortable
// date of a game, player levels, text outside ASCII and per-property statistics.
#include "tree/GameInfo.h"

#include <cmath>

#include "foundation/Hooks.h"
#include "foundation/List.h"
#include "foundation/StringIds.h"
#include "foundation/TextBytes.h"
#include "foundation/TextModule.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kRussian = 25;
constexpr int kJapanese = 17;
// The name the program's own engine plays under.
constexpr const char* kEngineName = "kirvano";

// The text of id at the root of n's game; false, out empty, when absent.
bool RootText(Node* n, PropID id, String8& out) {
    Node* root = Node::Root(n);
    out.Clear();
    return Node::IsRoot(root) && Node::GetText(root, id, out) && !out.IsEmpty();
}

// The text id for a win by margin in the user-interface language.
int MarginTextId(double margin) {
    if (CurrentLanguage() != kRussian)
        return margin <= 1 ? kStrResultWinsByPoint : kStrResultWinsByPoints;
    const int n = int(margin);
    if (n % 10 == 1 && n != 11) return kStrResultWinsByPoint;
    if (n % 10 >= 2 && n % 10 <= 4 && (n < 12 || n > 14)) return kStrResultWinsByPointsFew;
    return kStrResultWinsByPoints;
}

using textbytes::IsDigit;

// The first run of digits of text when it is a year: 4 digits, or 3 digits ending the text.
// Sets start and length of the run; false otherwise.
bool YearRun(const String8& text, int& start, int& length) {
    start = 0;
    while (start < text.Length() && !IsDigit(text[start])) ++start;
    length = 0;
    while (start + length < text.Length() && IsDigit(text[start + length])) ++length;
    return length == 4 || (length == 3 && start + length == text.Length());
}

}  // namespace

bool Node::ResultText(Node* any, String8& out) {
    Node* root = Root(any);
    String8 re;
    out.Clear();
    if (!RootText(root, prop::result, re)) return false;
    int kind = 0;
    double margin = 0;
    const int winner = ParseResult(re, kind, &margin);
    if (winner != 1 && winner != 2) return false;

    String8 name;
    const bool sameNames = RootNode::StringIndex(root, prop::playerBlack) ==
                           RootNode::StringIndex(root, prop::playerWhite);
    if (!RootText(root, Property::IdForColor(prop::playerBlack, winner), name) || sameNames)
        name = Translate(winner == 1 ? kStrColourBlack : kStrColourWhite);

    margin = std::fabs(margin);
    int id = kStrResultWins;
    if (kind == kResultResign)
        id = kStrResultWinsByResignation;
    else if (margin != 0)
        id = MarginTextId(margin);
    out = Translate(id);
    if (id == kStrResultWinsByPoint || id == kStrResultWinsByPoints ||
        id == kStrResultWinsByPointsFew) {
        out.ReplaceCharWithFraction('#', margin);
        if (CurrentLanguage() == kJapanese) {
            out.ReplaceText("½", "半");
            if (id == kStrResultWinsByPoints) out.ReplaceText("半目", "目半");
        }
    }
    out.ReplaceCharWithText('^', name);
    return true;
}

int Node::PlayersMatching(Node* any, const String8& text) {
    String8 name;
    int bits = 0;
    if (RootText(any, prop::playerBlack, name) && name.Contains(text, false)) bits |= 1;
    if (RootText(any, prop::playerWhite, name) && name.Contains(text, false)) bits |= 2;
    return bits;
}

int Node::EnginePlayers(Node* any) {
    return PlayersMatching(any, String8(kEngineName));
}

int Node::GameYear(Node* any) {
    String8 text;
    if (!RootText(any, prop::date, text) && !RootText(any, prop::gameName, text)) return 0;
    int start = 0, length = 0;
    if (!YearRun(text, start, length)) return 0;
    int pos = start;
    return text.ParseInt(pos);
}

bool Node::GetSortDate(Node* root, String8& out) {
    String8 dt;
    if (!RootText(root, prop::date, dt)) return false;
    if (RootNode::HasIsoDate(Root(root))) {
        dt.SetLength(10);
        out = dt;
        return true;
    }
    int start = 0, length = 0;
    if (!YearRun(dt, start, length)) return false;
    int pos = start;
    const int year = dt.ParseInt(pos);
    if (year == 0) return false;
    int month = 0, day = 0;
    if (pos < dt.Length() && dt[pos] == '-') {
        ++pos;
        month = dt.ParseInt(pos);
        if (month != 0 && pos < dt.Length() && dt[pos] == '-') {
            ++pos;
            day = dt.ParseInt(pos);
            if (day > 31) return false;
        }
    }
    if (year < 1 || year > 9999 || month < 0 || month > 12 || day < 0) return false;
    out.Clear();
    out.AppendIntPadded(year, 4);
    out.Append("-");
    out.AppendIntPadded(month, 2);
    out.Append("-");
    out.AppendIntPadded(day, 2);
    return true;
}

int Node::DateOrNameId(Node* any, int id) {
    if (id != prop::date) return id;
    String8 dt;
    return GetText(any, prop::date, dt) && (!IsRoot(any) || !dt.IsEmpty()) ? prop::date
                                                                           : prop::gameName;
}

int Node::PlayerLevel(Node* any, int colour, bool assumePro) {
    const int unknown = assumePro ? 7 : 0;
    String8 rank;
    if (!RootText(any, colour == 2 ? prop::rankWhite : prop::rankBlack, rank)) return unknown;
    int pos = 0;
    const int n = rank.ParseInt(pos);
    if (n == 0) return unknown;
    if (pos < rank.Length() && textbytes::IsBlank(rank[pos])) ++pos;
    char c = textbytes::ToLower(pos < rank.Length() ? rank[pos] : '\0');
    if (c == 'k') return -n;
    if (c == 'd') {
        const bool amateur = assumePro ? rank.Contains("ama", false) : !rank.Contains("pro", false);
        if (amateur) return n;
        c = 'p';
    }
    if (c == 'p') return n < 5 ? 7 : (n <= 7 ? 8 : 9);
    return unknown;
}

int Node::MarkLevel(const Node* n) {
    int level = GetInt(n, prop::check);
    if (Has(n, prop::hotSpot)) level += 3 * GetInt(n, prop::hotSpot);
    return level;
}

bool Node::HasNonAscii(const Node* n) {
    if (IsRoot(n)) {
        for (RootMemberIterator it; it.More(); it.Next())
            if (RootNode::MemberHasNonAscii(n, it.Id())) return true;
    }
    if (!HasProps(n)) return false;
    for (PropertyIterator it(FullNodeOf(n)->props); it; ++it)
        if ((*it)->HasNonAscii()) return true;
    return false;
}

bool Node::TreeHasNonAscii(Node* top) {
    for (Node* n = top; n != nullptr; n = NextInSubtree(n, top))
        if (HasNonAscii(n)) return true;
    return false;
}

PropID RootTextIterator::Id() const {
    static constexpr PropID kIds[kCount] = {
        prop::playerWhite, prop::playerBlack, prop::date,    prop::result,    prop::tags,
        prop::event,       prop::round,       prop::place,   prop::copyright, prop::rules,
        prop::rankBlack,   prop::rankWhite,   prop::gameName};
    return m_index >= 0 && m_index < kCount ? kIds[m_index] : prop::none;
}

bool MakeListFieldSafe(String8& text) {
    int replaced = 0;
    for (const char* c : {"\t", "\r", "\n", ","}) replaced += text.ReplaceText(c, " ");
    return replaced != 0;
}

void PropertyStatistics::Clear() {
    *this = PropertyStatistics();
}

namespace {

// The bytes an SGF property takes: value, identifier letters, brackets.
uint32_t SgfBytes(const String8& value, PropChars chars) {
    return uint32_t(value.Length()) + ((chars >> 8) != 0 ? 2 : 1) + 2;
}

// The same for a property as it stands: an unknown identifier counts all its characters.
uint32_t SgfBytes(const String8& value, const Property& p) {
    if (const auto* unknown = dynamic_cast<const UnknownProperty*>(&p))
        return uint32_t(value.Length() + unknown->Identifier().Length()) + 2;
    return SgfBytes(value, p.IdChars());
}

}  // namespace

void PropertyStatistics::AddNode(const Node* n, bool withSizes, int writeFlags) {
    if (Node::IsMove(n)) {
        int move = 0;
        Node::GetMove(move, n);
        const PropID id = ((move >> 10) & 3) == 2 ? prop::moveWhite : prop::moveBlack;
        ++m_counts[id];
        if (withSizes) m_sizes[id] += 5;
    }
    String8 value;
    if (Node::IsRoot(n)) {
        for (RootMemberIterator it; it.More(); it.Next()) {
            const PropID id = it.Id();
            const PropertyFlags flags = Property::Flags(id);
            if (!Node::Has(n, id) || (flags & propflag::subGroup)) continue;
            ++m_counts[id];
            if (withSizes && !(flags & propflag::dontWrite) &&
                RootNode::WriteMember(n, id, value, writeFlags, 19, kEncodingUTF8))
                m_sizes[id] += SgfBytes(value, Property::IdText(id, 4));
        }
    }
    if (!Node::HasProps(n)) return;
    for (PropertyIterator it(Node::FullNodeOf(n)->props); it; ++it) {
        const Property* p = *it;
        const PropID id = p->ID();
        if (id < 0 || id >= kSize) continue;
        const PropertyFlags flags = Property::Flags(id);
        if (flags & propflag::subGroup) continue;
        ++m_counts[id];
        if (withSizes && !(flags & propflag::dontWrite) &&
            p->WriteValue(value, writeFlags, 19, kEncodingUTF8))
            m_sizes[id] += SgfBytes(value, *p);
    }
}

void PropertyStatistics::AddTree(Node* top, bool withSizes, int writeFlags) {
    for (Node* n = top; n != nullptr; n = Node::NextInSubtree(n, top))
        AddNode(n, withSizes, writeFlags);
}

void PropertyStatistics::AddNodes(const List& nodes, bool withSizes, int writeFlags) {
    for (ListIterator it(nodes); it; ++it)
        AddNode(reinterpret_cast<const Node*>(*it), withSizes, writeFlags);
}
