// The SGF parser: the syntax of a game tree, property identifiers, values with their escapes
// and line breaks, moves, runs of moves (S), game information at the root, and the decoding
// of texts. The parser is a loop over the input with an explicit stack of open variations.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "board/PointCode.h"
#include "board/PointText.h"
#include "foundation/AlertQueue.h"
#include "foundation/InputLimits.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"
#include "game/GameFile.h"
#include "game/OlderFormats.h"
#include "game/SgfRootMembers.h"
#include "tree/ListProperty.h"
#include "tree/Property.h"
#include "tree/TextProperty.h"

namespace {

constexpr int kSequenceMarker = -2;  // the current property is an S run of moves
constexpr int kMoveMarker = -100;    // kMoveMarker - id: the current property is move id
// Bytes of the "][" that joins a value of an unknown property to the one before it.
constexpr int64_t kUnknownValueJoin = 2;

// True when text holds two letters at at: a point as written on a board of any size up to 52.
bool IsLetterPair(std::string_view text, size_t at) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    return at + 1 < text.size() && isLetter(text[at]) && isLetter(text[at + 1]);
}

bool IsCapital(int c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(int c) {
    return c >= 'a' && c <= 'z';
}
bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}
bool IsBlankOrBreak(int c) {
    return c == ' ' || (c >= 9 && c <= 13);
}

// Bytes a value's text cannot take unchanged: the end, escapes, line breaks, tab-like
// controls and NUL. A table: the value scan asks it for every byte.
constexpr auto kSpecialInValue = [] {
    std::array<bool, 256> table{};
    for (const int c : {int(']'), int('\\'), int('\r'), int('\n'), 9, 11, 12, 0})
        table[size_t(c)] = true;
    return table;
}();
bool IsSpecialInValue(uint8_t c) {
    return kSpecialInValue[c];
}

// True when the input (data, length bytes) holds a node's plain move at at: "B[" or "W[", two
// bytes that need no unescaping, "]". Asked at every node.
inline bool PlainMoveAt(const char* data, size_t length, size_t at) {
    if (at + 5 > length) return false;
    const char* text = data + at;
    return (text[0] == 'B' || text[0] == 'W') && text[1] == '[' && text[4] == ']' &&
           !IsSpecialInValue(uint8_t(text[2])) && !IsSpecialInValue(uint8_t(text[3]));
}

// Appends count bytes to text, growing it by doubling rather than by exact fits. A long value
// makes room at once for all that is left of the input (rest bytes), which it can never exceed:
// a value of many megabytes then grows in place, and only the bytes written are touched.
void AppendRun(String8& text, const char* bytes, size_t count, size_t rest) {
    const int needed = text.Length() + int(count);
    if (needed > text.MaxLength()) {
        if (needed >= String8::kGeometricGrowthFrom) {
            (void)text.TryReserve(int64_t{needed} + int64_t(rest), 0);
        } else {
            text.Reserve(needed, needed);
        }
    }
    text.AppendBytes(bytes, int(count));
}

bool IsMoveId(PropID id) {
    return id >= prop::moveBlack && id <= prop::rsgnWhite;
}

// The game-information members a root holds, in the order the writer puts them.
constexpr const char* kRootMembers[] = {"GM", "FF", "SZ", "AP", "CA", "GN", "PW", "WR",
                                        "PB", "BR", "EV", "RO", "DT", "PC", "HA", "KM",
                                        "RE", "CP", "US", "RU", "T",  "FI", "FO", "NM"};

}  // namespace

bool IsRootMemberIdent(std::string_view ident) {
    for (const char* member : kRootMembers) {
        if (ident == member) return true;
    }
    return false;
}

bool IsRootMember(PropID id) {
    static const std::vector<bool> table = [] {
        std::vector<bool> members(size_t(prop::tableSize), false);
        for (const char* member : kRootMembers) {
            const PropID id = Property::IdFromChars(MakePropChars(member[0], member[1]));
            if (id > prop::unknown && id < prop::tableSize) members[size_t(id)] = true;
        }
        return members;
    }();
    return id > prop::unknown && id < prop::tableSize && table[size_t(id)];
}

int RootMemberCount() {
    return int(std::size(kRootMembers));
}

const char* RootMemberIdent(int index) {
    return kRootMembers[index];
}

namespace {

// For every property number, whether pred accepts it with its prototype (null for none). The
// registry is read-only after start-up, so callers keep the answer.
std::vector<bool> KindTable(bool (*pred)(PropID n, const Property* prototype)) {
    std::vector<bool> table(size_t(prop::tableSize), false);
    for (PropID n = prop::unknown; n < prop::tableSize; ++n)
        table[size_t(n)] = pred(n, Property::Prototype(n));
    return table;
}

bool InTable(const std::vector<bool>& table, PropID id) {
    return id >= 0 && id < prop::tableSize && table[size_t(id)];
}

}  // namespace

bool IsListKind(PropID id) {
    static const std::vector<bool> table = KindTable([](PropID n, const Property* prototype) {
        return n == prop::unknown || dynamic_cast<const ListProperty*>(prototype) != nullptr ||
               dynamic_cast<const TextListProperty*>(prototype) != nullptr;
    });
    return InTable(table, id);
}

bool IsComposedTextKind(PropID id) {
    static const std::vector<bool> table = KindTable([](PropID, const Property* prototype) {
        return dynamic_cast<const TextListProperty*>(prototype) != nullptr ||
               dynamic_cast<const IntTextProperty*>(prototype) != nullptr;
    });
    return InTable(table, id);
}

bool IsPointListKind(PropID id) {
    static const std::vector<bool> table = KindTable([](PropID, const Property* prototype) {
        return dynamic_cast<const ListProperty*>(prototype) != nullptr &&
               dynamic_cast<const PairListProperty*>(prototype) == nullptr;
    });
    return InTable(table, id);
}

bool IsPlainTextKind(PropID id) {
    static const std::vector<bool> table = KindTable([](PropID, const Property* prototype) {
        return prototype != nullptr && typeid(*prototype) == typeid(TextProperty);
    });
    return InTable(table, id);
}

bool IsTextKind(PropID id) {
    static const std::vector<bool> table = KindTable([](PropID, const Property* prototype) {
        return dynamic_cast<const TextProperty*>(prototype) != nullptr;
    });
    return InTable(table, id);
}

bool GameFile::ReadSgfTree(SgfTree& game) {
    struct Open {
        int node;
        int prop;
    };
    std::vector<Open> open;  // the node and property current at each open '('
    int node = SgfTree::kNone;
    int prop = SgfTree::kNone;
    bool strayNoted = false;
    String8& value = m_valueScratch;
    String8& ident = m_identScratch;
    for (;;) {
        const int c = NextChar();
        if (c < 0) {
            // The unknown properties met their limit, or damage in a compressed file ended its
            // text (the bytes inflated just before inflate found it may be wrong already): the
            // game is not kept in part.
            if (m_unknownLimitMet || m_stream.Failure() == ReadFailure::kDamagedCompressed) {
                game.Clear();
                return false;
            }
            if (game.NumNodes() > 0) {
                Note("the file ends before the game is closed");
                m_endedInsideGame = true;
            }
            return true;
        }
        if (c == ')') {
            if (open.empty()) return true;
            node = open.back().node;
            prop = open.back().prop;
            open.pop_back();
        } else if (c == '(') {
            if (game.NumNodes() > 0 && GameStartsAt(m_pos)) {
                // A variation that opens with file format or game type is the next game of a
                // file whose game lacks its closing parentheses: end this game here.
                --m_pos;
                Note("the game is not closed before the next game begins");
                return true;
            }
            open.push_back({node, prop});
            prop = SgfTree::kNone;
        } else if (c == ';') {
            // A node with no node before it (as in "((;...") starts the tree or, once there is
            // a root, hangs below it.
            if (node == SgfTree::kNone && game.NumNodes() > 0) node = 0;
            node = game.AddNode(node);
            prop = SgfTree::kNone;
            // Most nodes are a move and nothing else: "B[pd]" is taken at once, exactly as
            // the general path below would take it, and so is each such node right after it
            // (";B[pd];W[dp]", with blanks and line breaks between them or not).
            bool plainMove = PlainMoveAt(m_data, m_inputLength, m_pos);
            while (plainMove) {
                const char* at = m_data + m_pos;
                const PropID id = at[0] == 'B' ? prop::moveBlack : prop::moveWhite;
                m_pos += 5;
                // Two letters of a point on the board are the move as they stand; the
                // rest (tt, points off the board, other spellings) go the long way.
                const unsigned column = unsigned(at[2] - 'a');
                const unsigned row = unsigned(at[3] - 'a');
                if (!m_oversize && column < unsigned(m_boardSize) && row < unsigned(m_boardSize)) {
                    game.SetMove(node, id, std::string_view(at + 2, 2));
                } else {
                    ApplyMove(game, node, id, std::string_view(at + 2, 2));
                }
                prop = kMoveMarker - id;
                // Blanks between nodes are passed over as the loop below passes them.
                size_t next = m_pos;
                while (next < m_inputLength && IsBlankOrBreak(uint8_t(m_data[next]))) ++next;
                plainMove = next < m_inputLength && m_data[next] == ';' &&
                            PlainMoveAt(m_data, m_inputLength, next + 1);
                if (plainMove) {
                    m_pos = next + 1;
                    node = game.AddNode(node);
                    prop = SgfTree::kNone;
                }
            }
        } else if (IsCapital(c)) {
            if (node != SgfTree::kNone) prop = ReadPropIdent(game, node, ident, c);
        } else if (c == '[') {
            ReadPropValue(game, node, prop, value);
            // A long value is in the tree now: its room is not held while the game is made.
            if (value.MaxLength() > int(SgfTree::kLongValue)) value.Reset();
        } else if (!IsBlankOrBreak(c) && !strayNoted && node != SgfTree::kNone) {
            Note("text outside a property value was ignored");
            strayNoted = true;
        }
    }
}

bool GameFile::GameStartsAt(size_t at) const {
    // Only the first property counts: the writer keeps a node's properties in the order they
    // were read, so what starts a game here starts one when the text written is read again.
    const char* text = m_data;
    while (at < m_inputLength && IsBlankOrBreak(uint8_t(text[at]))) ++at;
    if (at >= m_inputLength || text[at] != ';') return false;
    ++at;
    while (at < m_inputLength && IsBlankOrBreak(uint8_t(text[at]))) ++at;
    if (at + 2 > m_inputLength) return false;
    const bool gameOrFormat =
        (text[at] == 'G' && text[at + 1] == 'M') || (text[at] == 'F' && text[at + 1] == 'F');
    if (!gameOrFormat) return false;
    at += 2;
    while (at < m_inputLength && IsBlankOrBreak(uint8_t(text[at]))) ++at;
    return at < m_inputLength && text[at] == '[';
}

bool GameFile::CountUnknown(int64_t heldBytes, int64_t recordBytes) {
    m_unknownBytes += heldBytes;
    m_unknownRecordBytes += recordBytes;
    if (m_unknownBytes + m_unknownRecordBytes <=
        inputlimits::UnknownPropertyBudget(int64_t(m_inputLength)))
        return true;
    m_unknownLimitMet = true;
    m_pos = m_inputLength;  // the input ends here
    String8 message;
    AppendFailureText(message);
    Note(message.Text());
    return false;
}

void GameFile::AppendFailureText(String8& out) const {
    if (m_unknownLimitMet) {
        AppendReadFailureText(ReadFailure::kUnknownProperties, 0,
                              inputlimits::UnknownPropertyBudget(int64_t(m_inputLength)), out);
        return;
    }
    m_stream.AppendFailureText(out);
}

int GameFile::ReadPropIdent(SgfTree& game, int node, String8& ident, int first) {
    ident.Clear();
    ident.AppendChar(char(first));
    bool lower = false;
    while (IsCapital(PeekChar()) || IsLower(PeekChar()) || IsDigit(PeekChar())) {
        const int c = NextChar();
        lower = lower || IsLower(c);
        ident.AppendChar(char(c));
    }
    while (IsBlankOrBreak(PeekChar())) ++m_pos;
    if (PeekChar() != '[') return SgfTree::kNone;

    // The long identifiers of the first file formats (AddBlack) count by their capitals; an
    // identifier of capitals only is kept whole (KGSDE stays KGSDE).
    char kept[3] = {char(first), 0, 0};
    std::string_view keptView;
    if (lower) {
        size_t keptLength = 1;
        for (int i = 1; i < ident.Length(); ++i) {
            const int c = uint8_t(ident.Text()[i]);
            if (IsCapital(c) || IsDigit(c)) {
                kept[keptLength++] = char(c);
                break;
            }
        }
        keptView = std::string_view(kept, keptLength);
    } else {
        keptView = std::string_view(ident.Text(), size_t(ident.Length()));
    }
    PropID id = prop::none;
    if (keptView.size() <= 2) {
        id = Property::IdFromChars(
            MakePropChars(keptView[0], keptView.size() > 1 ? keptView[1] : char(0)));
    }
    if (id == prop::none) {
        // Unregistered: listed once under the identifier the file used.
        id = prop::unknown;
        // The one before is not looked up again: an analysis gives one after every move.
        const std::string_view name(ident.Text(), size_t(ident.Length()));
        if (name != m_lastUnregistered) {
            if (m_unregisteredSeen.size() < kListedIdentifiers &&
                m_unregisteredSeen.find(name) == m_unregisteredSeen.end()) {
                m_unregisteredSeen.emplace(name);
                if (m_unregistered.Length() > 0) m_unregistered.AppendChar(' ');
                m_unregistered.Append(ident);
            }
            m_lastUnregistered.assign(name);
        }
    }
    if (id == prop::sequence) return kSequenceMarker;
    char canonical[3] = {0, 0, 0};
    if (id != prop::unknown) {
        // A registered property is kept under its current identifier (SC reads as SQ).
        const PropChars chars = Property::IdText(id, 4);
        canonical[0] = char(chars & 0xFF);
        canonical[1] = char(chars >> 8);
        keptView = std::string_view(canonical, canonical[1] == 0 ? 1 : 2);
    }
    const PropertyFlags flags = Property::Flags(id);
    if ((flags & propflag::oldMarkup) != 0) m_oldMarkup = true;

    // Game information and root-only properties go to the root. A later node keeps its own
    // when the root already has one, so that nothing read is lost; only this property moves,
    // never the reading position.
    int target = node;
    if (node != 0 && !IsMoveId(id) && (IsRootMember(id) || (flags & propflag::root) != 0) &&
        game.FindProp(0, keptView) == SgfTree::kNone) {
        target = 0;
    }
    if (target != 0 && (id == prop::format || id == prop::game)) {
        // A second file format or game type means nothing below the root, and a node that
        // opened with one would read back as the start of a new game: it is left out.
        Note("a second file format or game type inside the game was ignored");
        return SgfTree::kNone;
    }
    if (IsMoveId(id)) return kMoveMarker - id;  // the node's own move, set by its value
    const int existing = game.FindProp(target, keptView);
    if (existing == SgfTree::kNone) {
        const int64_t identBytes = int64_t(keptView.size());
        if (id == prop::unknown &&
            !CountUnknown(inputlimits::kUnknownPropertyBytes + identBytes,
                          inputlimits::kUnknownRecordBytes + identBytes))
            return SgfTree::kNone;
        DropOtherJudgement(game, target, id, keptView);
        return game.AddProp(target, id, keptView);
    }
    // AB[aa]AB[bb] makes one list; C[x]C[y] is one text (the values decide, see AddPropValue).
    return existing;
}

namespace {

// Free texts, whose values given more than once in a node are all kept, joined into one.
bool IsJoinedTextKind(PropID id) {
    // The charset and the application name are settings of the file, not texts to keep: the
    // last one read is the one in force. Game information of one value (names, ranks, date,
    // result, rules, event, place and the like) keeps one value too: joined, it would name a
    // player, a date or a result nobody gave; so does the name of a node. The game comment is
    // a free text.
    static const std::vector<bool> table = KindTable([](PropID n, const Property* prototype) {
        const PropertyFlags flags = Property::Flags(n);
        const bool singleValuedInfo =
            (IsRootMember(n) || (flags & propflag::info) != 0) && (flags & propflag::multiLine) == 0;
        return n != prop::encoding && n != prop::applic && n != prop::name && !singleValuedInfo &&
               dynamic_cast<const TextProperty*>(prototype) != nullptr;
    });
    return InTable(table, id);
}

// Appends a value left out to a note, cut short on a character's boundary: a hostile value
// may be megabytes long.
void AppendLeftOutValue(String8& message, std::string_view left) {
    constexpr size_t kShown = 40;
    size_t shown = std::min(left.size(), kShown);
    while (shown < left.size() && shown > 0 && (uint8_t(left[shown]) & 0xC0) == 0x80) --shown;
    message.AppendBytes(left.data(), int(shown));
    if (shown < left.size()) message << "...";
}

// The judgement group (a node keeps one judgement of its move and one of its position) that a
// property of number id belongs to; 0 for none.
PropertyFlags JudgementGroupOf(PropID id) {
    return Property::Flags(id) & (propflag::moveAnno | propflag::posAnno);
}

}  // namespace

void GameFile::AddUnknownValue(SgfTree& game, int prop, std::string_view text) {
    // Its bytes and the "][" that joins it, held; its record and its bytes in the reader's text
    // while the game is read.
    const int64_t valueBytes = int64_t(text.size());
    if (!CountUnknown(valueBytes + kUnknownValueJoin,
                      valueBytes + inputlimits::kUnknownValueRecordBytes))
        return;
    AddPropValue(game, prop, prop::unknown, text);
}

void GameFile::AddPropValue(SgfTree& game, int prop, PropID id, std::string_view text) {
    const SgfTree::PropRec& rec = game.PropAt(prop);
    if (IsListKind(id) || rec.firstValue == SgfTree::kNone) {
        game.AddValue(prop, text);
        return;
    }
    // A value given again in one node (C[a]C[b], or C[a][b]): free texts keep every value,
    // joined when the game is finished; other values keep the last one, as the node keeps one,
    // and the note names the one left out. A value equal to the one before loses nothing and
    // says nothing.
    if (game.Text(rec.lastValue) == text) return;
    String8 message(std::string(game.Ident(prop)).c_str());
    if (IsJoinedTextKind(id)) {
        game.AddValue(prop, text);
        m_textsToJoin = true;
        message << " is given more than once in a node: its texts were joined";
    } else {
        // The note names the value left out, so that the user can put it back.
        message << " is given more than once in a node: the last value was kept, \"";
        AppendLeftOutValue(message, game.Text(rec.lastValue));
        message << "\" was left out";
        game.ClearValues(prop);
        game.AddValue(prop, text);
    }
    NoteOnce(message.Text());
}

void GameFile::DropOtherJudgement(SgfTree& game, int node, PropID id, std::string_view ident) {
    const PropertyFlags group = JudgementGroupOf(id);
    if (group == 0) return;
    for (int p = game.NodeAt(node).firstProp; p != SgfTree::kNone; p = game.PropAt(p).next) {
        const SgfTree::PropRec& rec = game.PropAt(p);
        if (rec.id == id || (JudgementGroupOf(rec.id) & group) == 0) continue;
        // The node would keep only the later one: the earlier is left out here, and the note
        // names it with its value, so that the user can put it back.
        String8 message(std::string(game.Ident(p)).c_str());
        message << " and " << std::string(ident).c_str() << " judge the same "
                << (group == propflag::moveAnno ? "move" : "position")
                << " in a node, which keeps one judgement: the last was kept, "
                << std::string(game.Ident(p)).c_str() << "[";
        if (rec.firstValue != SgfTree::kNone) AppendLeftOutValue(message, game.Text(rec.firstValue));
        message << "] was left out";
        game.UnlinkProp(node, p);
        NoteOnce(message.Text());
        return;  // the node held at most one of the group
    }
}

void GameFile::JoinRepeatedTexts(SgfTree& game) {
    if (!m_textsToJoin) return;
    m_textsToJoin = false;
    std::string joined;
    for (int node = 0; node < game.NumNodes(); ++node) {
        for (int p = game.NodeAt(node).firstProp; p != SgfTree::kNone; p = game.PropAt(p).next) {
            const SgfTree::PropRec& rec = game.PropAt(p);
            if (rec.firstValue == rec.lastValue || !IsJoinedTextKind(rec.id)) continue;
            // Joined by a line break, which a text of one line reads as a blank: the text is
            // the one its values would make written on lines of their own.
            const char separator =
                (Property::Flags(rec.id) & propflag::multiLine) != 0 ? '\n' : ' ';
            joined.clear();
            for (int v = rec.firstValue; v != SgfTree::kNone; v = game.ValueAt(v).next) {
                if (v != rec.firstValue) joined.push_back(separator);
                joined.append(game.Text(v));
            }
            game.ClearValues(p);
            game.AddValue(p, joined);
        }
    }
}

void GameFile::ReadPropValue(SgfTree& game, int& node, int& prop, String8& value) {
    value.Clear();
    const bool keep = node != SgfTree::kNone && prop != SgfTree::kNone;
    const PropID id = !keep || prop == kSequenceMarker ? prop::none
                      : prop <= kMoveMarker            ? kMoveMarker - prop
                                                       : game.PropAt(prop).id;
    if (id == prop::unknown) {
        // A value of an unknown property without a byte to change (SBKV[55.32] after every
        // move of an analysis) is taken where it stands, as the loop below would take it.
        size_t end = m_pos;
        while (end < m_inputLength && !IsSpecialInValue(uint8_t(m_data[end]))) ++end;
        if (end < m_inputLength && m_data[end] == ']' && end - m_pos <= SgfTree::kLongValue) {
            const std::string_view text(m_data + m_pos, end - m_pos);
            m_pos = end + 1;
            AddUnknownValue(game, prop, text);
            return;
        }
    }
    const bool dropBreaks = !keep || prop == kSequenceMarker || IsMoveId(id);
    PropertyFlags flags = Property::Flags(id);
    // Unregistered texts keep their line breaks: nothing read is thrown away.
    if (id == prop::unknown) flags |= propflag::multiLine;
    const int style = Options::GetInt(kOptLineBreakStyleIndex);
    bool afterBreak = false;
    for (;;) {
        // Plain bytes are taken as one run; only the special ones below go one by one.
        const size_t runStart = m_pos;
        while (m_pos < m_inputLength && !IsSpecialInValue(uint8_t(m_data[m_pos]))) ++m_pos;
        if (m_pos > runStart) {
            AppendRun(value, m_data + runStart, m_pos - runStart, m_inputLength - m_pos);
            afterBreak = false;
        }
        int c = NextChar();
        if (c < 0) {
            Note("the file ends inside a property value");
            m_endedInsideGame = true;
            break;
        }
        if (c == ']') break;
        if (c == '\\') {
            c = NextChar();
            if (c < 0) {
                Note("the file ends inside a property value");
                m_endedInsideGame = true;
                break;
            }
            if (c == '\r' || c == '\n') {
                const int other = c == '\r' ? '\n' : '\r';
                if (PeekChar() == other) ++m_pos;
                continue;  // an escaped line break joins the lines
            }
            if (c == 9 || c == 11 || c == 12) c = ' ';
            value.AppendChar(char(c));
            afterBreak = false;
            continue;
        }
        if (c == 9 || c == 11 || c == 12) c = ' ';
        if (c == '\r' || c == '\n') {
            const int other = c == '\r' ? '\n' : '\r';
            if (PeekChar() == other) ++m_pos;
            if (dropBreaks) continue;
            const bool lastBlank = value.Length() > 0 && value.Text()[value.Length() - 1] == ' ';
            if ((flags & propflag::singleLine) != 0 || (style == 2 && !afterBreak) ||
                (style == 1 && lastBlank)) {
                if (!lastBlank) value.AppendChar(' ');
            } else if ((flags & propflag::multiLine) != 0) {
                value.AppendChar('\n');
            }
            afterBreak = true;
            continue;
        }
        if (c == 0) continue;  // a NUL cannot be kept in a text
        value.AppendChar(char(c));
        afterBreak = false;
    }
    // A long value's bytes in the mapped file are not read again: its pages need not stay
    // in memory beside the copies the game keeps.
    if (size_t(value.Length()) > SgfTree::kLongValue && m_data != m_input.Text() &&
        m_data != m_memoryText)
        m_stream.DropMappedBefore(m_pos);
    if (!keep) return;
    const std::string_view text(value.Text(), size_t(value.Length()));
    if (prop == kSequenceMarker) {
        ApplySequence(game, node, text);
        return;
    }
    if (IsMoveId(id)) {
        ApplyMove(game, node, id, text);
        return;
    }
    if (id == prop::unknown) {
        AddUnknownValue(game, prop, text);
        return;
    }
    AddPropValue(game, prop, id, text);
    if ((id == prop::size || id == prop::handicap) && RefuseOutOfRange(game, prop, id, value)) {
        prop = SgfTree::kNone;  // later values of the refused property go nowhere
        return;
    }
    // Game information held by the root changes how the rest of the game is read.
    if ((id == prop::format || id == prop::size || id == prop::applic || id == prop::encoding) &&
        game.FindProp(0, game.Ident(prop)) == prop) {
        ApplyRootMember(game, id, value);
    }
}

int GameFile::NodeForMove(SgfTree& game, int& node) {
    // One move per node: a second move in a node (B[pd]W[dp], or B[pd][qd]) goes to a node of
    // its own after it, which the rest of the node's text then goes to, so that no move is lost.
    if (game.MoveId(node) != prop::none) {
        node = game.AddNode(node);
        NoteOnce("a node holds more than one move: each later move was put in a node of its own");
    }
    return node;
}

void GameFile::ApplyMove(SgfTree& game, int& node, PropID id, std::string_view text) {
    // The same move given again in its node (B[ee]B[ee]) is one move: it loses nothing.
    if (game.MoveId(node) == id && game.MoveText(node) == text) return;
    if (id == prop::rsgnBlack || id == prop::rsgnWhite || text.empty() ||
        (IsTtLetters(text) && !m_oversize)) {  // tt is a point on boards above 19
        game.SetMove(NodeForMove(game, node), id, std::string_view());  // resignation or pass
        return;
    }
    // On a board above 19 every two-letter point is kept as written, so that no move is lost.
    if (m_oversize || SgfLettersPoint(text, 0, m_boardSize) != 0) {
        if (!IsLetterPair(text, 0)) {
            Note("a move off the board was ignored");
            return;
        }
        game.SetMove(NodeForMove(game, node), id, text.substr(0, 2));
        if (text.size() > 2 && (text[2] == '!' || text[2] == '?')) AddMoveMark(game, node, text[2]);
        return;
    }
    // Any other form of a point (D4, the words pass and resign) is read as points are
    // everywhere else and kept as the two letters the rest of the program expects.
    const String8 value(std::string(text).c_str());
    int end = 0;
    const int point = ParsePointText(value, m_boardSize, &end, false, false);
    const bool white = id == prop::moveWhite;
    if (point == PassPoint || point == ResignPoint) {
        const PropID special = point == PassPoint ? id : white ? prop::rsgnWhite : prop::rsgnBlack;
        game.SetMove(NodeForMove(game, node), special, std::string_view());
    } else if (IsOnBoard(point, m_boardSize)) {
        const char letters[2] = {char('a' + PointColumn(point) - 1),
                                 char('a' + PointRow(point) - 1)};
        game.SetMove(NodeForMove(game, node), id, std::string_view(letters, 2));
    } else {
        Note("a move off the board was ignored");
        return;
    }
    if (size_t(end) < text.size() && (text[size_t(end)] == '!' || text[size_t(end)] == '?'))
        AddMoveMark(game, node, text[size_t(end)]);
}

void GameFile::AddMoveMark(SgfTree& game, int node, char mark) {
    const char* ident = mark == '!' ? "TE" : "BM";
    int p = game.FindProp(node, ident);
    if (p == SgfTree::kNone) {
        const PropID id = mark == '!' ? prop::goodMove : prop::badMove;
        DropOtherJudgement(game, node, id, ident);
        p = game.AddProp(node, id, ident);
    }
    game.ClearValues(p);
    game.AddValue(p, "1");
}

void GameFile::ApplySequence(SgfTree& game, int& node, std::string_view text) {
    // A run of alternating moves, black first, one node each; '!' and '?' mark a move.
    size_t at = 0;
    bool first = true;
    int colour = 1;
    while (at + 1 < text.size() + 1 && at < text.size()) {
        if (first) {
            NodeForMove(game, node);  // after a move the node holds already
        } else {
            node = game.AddNode(node);
        }
        first = false;
        const bool onBoard =
            m_oversize ? IsLetterPair(text, at) : SgfLettersPoint(text, at, m_boardSize) != 0;
        at += 2;
        if (onBoard) {
            game.SetMove(node, colour == 1 ? prop::moveBlack : prop::moveWhite,
                         text.substr(at - 2, 2));
        }
        if (at < text.size() && (text[at] == '!' || text[at] == '?')) {
            AddMoveMark(game, node, text[at]);
            ++at;
        }
        colour = 3 - colour;
    }
}

bool GameFile::RefuseOutOfRange(SgfTree& game, int prop, PropID id, const String8& value) {
    // The number is read in full (a saturated 32-bit reading would take 99999999999 for the
    // largest int), so that nothing out of range wraps into the game information's byte.
    int64_t number = 0;
    if (!ReadWholeNumber(std::string_view(value.Text(), size_t(value.Length())), number))
        return false;
    const bool size = id == prop::size;
    const int64_t low = size ? 1 : 0;
    const int64_t high = size ? inputlimits::kMaxBoardSize : inputlimits::kMaxHandicap;
    if (number >= low && number <= high) return false;
    if (game.FindProp(0, game.Ident(prop)) != prop) return false;  // not the root's own
    game.UnlinkProp(0, prop);
    NoteOutOfRange(size ? "the board size SZ" : "the handicap HA",
                   std::string_view(value.Text(), size_t(value.Length())), int(low), int(high),
                   size ? "the game is read on 19 lines" : "it was left out");
    return true;
}

void GameFile::NoteOutOfRange(const char* what, std::string_view value, int low, int high,
                              const char* outcome) {
    // The value as read, cut short: a hostile value may be megabytes long.
    constexpr size_t kShown = 24;
    String8 message(what);
    message << "[";
    message.AppendBytes(value.data(), int(std::min(value.size(), kShown)));
    if (value.size() > kShown) message << "...";
    message << "] is out of range (";
    message.AppendInt(low);
    message << " to ";
    message.AppendInt(high);
    message << "): " << outcome;
    Note(message.Text());
}

void GameFile::ApplyRootMember(SgfTree& game, PropID id, const String8& value) {
    (void)game;
    if (id == prop::format) {
        const int ff = value.ParseInt();
        m_fileFormat = ff >= 1 && ff <= 4 ? ff : 4;
    } else if (id == prop::size) {
        // A rectangular board ("9:13") is read on the square that holds it, so that no move
        // beyond its first number is lost; the size is kept as written.
        bool rectangular = false;
        const int square =
            SquareOfSizeText(std::string_view(value.Text(), size_t(value.Length())), &rectangular);
        const int size = rectangular ? square : value.ParseInt();
        if (size >= 20) {
            // Points are read on 19 lines; moves beyond them are kept as written.
            m_boardSize = 19;
            Note("the board is larger than 19: its points are read on a 19 board");
            m_oversize = true;
            if (BoardSizeWarningArmed() && m_progress != nullptr) {
                PostAlert(kBoardTooLargeAlert, 4, true);
                SetBoardSizeWarningArmed(false);
            }
        } else if (size >= 1) {
            m_boardSize = size;
        }
    } else if (id == prop::applic) {
        m_application = value;
        if (m_encoding == 0x0201 &&
            (value.StartsWith("Kirvano Slate1", true) || value.StartsWith("Kirvano Plus1", true))) {
            m_encoding = String8::kEncodingUTF8;
        }
    } else if (id == prop::encoding) {
        m_charsetName = value;
        m_encoding = EncodingFromCharsetName(value);
    }
}

void GameFile::FinishGame(SgfTree& game, bool convertValues) {
    JoinRepeatedTexts(game);
    if (game.FindProp(0, "SZ") == SgfTree::kNone) {
        game.AddValue(game.AddProp(0, prop::size, "SZ"), "19");
    }
    if (convertValues && !m_inputIsUtf8 && game.ConvertValues(m_encoding) > 0) {
        Note("some texts are not valid in the game's charset and were kept as read");
    }
    // Texts kept as read that are not UTF-8 (a Latin-1 file without CA read as UTF-8, say) stay
    // byte for byte as they are: the game carries the warning, and no charset is claimed for them.
    const bool keptAsRead = game.HasInvalidUTF8();
    if (keptAsRead) Note(Translate(kStrWarningTextsNotUtf8).Text());
    const int defaultEncoding = Options::GetInt(kOptDefaultEncoding);
    if (defaultEncoding != 0x0201 && m_charsetName.Length() == 0 && !keptAsRead) {
        String8 name;
        CharsetNameOfEncoding(defaultEncoding, name);
        if (name.Length() > 0) game.AddValue(game.AddProp(0, prop::encoding, "CA"), name.Text());
    }
}
