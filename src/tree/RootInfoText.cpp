// Root game-information record: the text members (game name and string-store indices), their
// text forms, SGF values, searching, ordering and the tags inside T.
#include "foundation/Options.h"
#include "foundation/StringStore.h"
#include "foundation/TextModule.h"
#include "tree/Node.h"
#include "tree/PropertyValueText.h"
#include "tree/RootInfoFields.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

using namespace rootfield;

namespace {

// The line shown as the copyright of a game from a protected collection.
constexpr const char* kCollectionCopyright =
    "This game belongs to a licensed collection; all rights reserved by its publisher.";

// The stored entry of index with all its language variants; empty for a bad index.
String8 Entry(int index) {
    StringStore* store = GetStringStore();
    if (store == nullptr || index <= 0 || index >= store->Count()) return String8();
    return store->At(index);
}

// The English part of an entry (up to the first TAB): the form results are parsed from.
String8 EnglishPart(int index) {
    String8 text = Entry(index);
    const int tab = text.FindChar('\t');
    if (tab >= 0) text.SetLength(tab);
    return text;
}

// out = the entry's text in language, falling back as the store does, never a whole row.
void LanguageText(int index, int language, bool names, String8& out) {
    out.Clear();
    StringStore* store = GetStringStore();
    if (store == nullptr || index <= 0 || index >= store->Count()) return;
    if (!names) store->GetLanguageText(index, language, true, out);
    if (names || out.FindChar('\t') >= 0) store->GetWithFallback(index, language, out);
}

int StoredIndex(const RootNode* r, PropID id) {
    const int slot = StringSlot(id);
    return slot >= 0 ? r->stringIndex[slot] : 0;
}

// Winner of the root's RE: 0, 1 black or 2 white.
int Winner(const RootNode* r) {
    int kind = 0;
    return ParseResult(EnglishPart(StoredIndex(r, prop::result)), kind, nullptr);
}

// The player-name member of the winner (winner) or of the other colour; 0 without a winner.
PropID WinnerNameId(const RootNode* r, bool winner) {
    const int w = Winner(r);
    if (w == 0) return prop::none;
    const int colour = winner ? w : 3 - w;
    return colour == 1 ? prop::playerBlack : prop::playerWhite;
}

// T in the user-interface language.
String8 TagText(const RootNode* r) {
    String8 t;
    LanguageText(StoredIndex(r, prop::tags), CurrentLanguage(), false, t);
    return t;
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// Whether the texts of idA in a and of idB in b are the same entry of the string store, and so
// equal texts whatever the language (a collection game's copyright is not its entry). Equal
// texts compare equal in every order, so sorting skips reading them.
bool SameStoredText(const Node* a, const Node* b, PropID idA, PropID idB) {
    const bool names = (idA == prop::playerBlack || idA == prop::playerWhite) &&
                       (idB == prop::playerBlack || idB == prop::playerWhite);
    if (idA != idB && !names) return false;
    if (idA == prop::copyright || StringSlot(idA) < 0 || StringSlot(idB) < 0) return false;
    if (!Node::IsRoot(a) || !Node::IsRoot(b)) return false;  // GetText reports those
    const RootNode* ra = ReadRoot(a);
    const RootNode* rb = ReadRoot(b);
    return ra != nullptr && rb != nullptr && StoredIndex(ra, idA) == StoredIndex(rb, idB);
}

}  // namespace

bool RootNode::GetText(const Node* root, PropID id, String8& out, bool raw) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return false;
    if (PackedField(id).width != 0 || id == prop::fileOffset) {
        out.Clear();
        const int v = GetInt(root, id);
        if (v >= 0) out.AppendInt(v);
        return true;
    }
    switch (id) {
        case prop::komi:
            out.Clear();
            if (r->komi == 0 && !r->komiGiven) return false;
            out.AppendReal(2, r->komi * 0.0625);
            out.StripTrailingZeros();
            return true;
        case prop::gameName:
            out = r->gameName;
            return !out.IsEmpty();
        case prop::winner:
        case prop::loser: {
            const PropID nameId = WinnerNameId(r, id == prop::winner);
            if (nameId == prop::none) {
                out.Clear();
                return false;
            }
            return GetText(root, nameId, out, raw);
        }
        case prop::score:
            ResultDetail(Entry(StoredIndex(r, prop::result)), out);
            return !out.IsEmpty();
        case prop::playerBlack:
        case prop::playerWhite:
            if (raw)
                out = Entry(StoredIndex(r, id));
            else
                LanguageText(StoredIndex(r, id), Options::NamesLanguage(), true, out);
            return !out.IsEmpty();
        case prop::copyright:
            if (Node::FlagsOf(root) & kNodeCollectionGame) {
                out = kCollectionCopyright;
                return true;
            }
            break;
        default:
            break;
    }
    if (id >= prop::firstTag) {
        const String8 t = TagText(r);
        String8 value;
        if (t.IsEmpty() || !TagValue(t, id, value)) return false;
        out = value;
        return true;
    }
    if (StringSlot(id) < 0) return false;
    LanguageText(StoredIndex(r, id), CurrentLanguage(), false, out);
    return !out.IsEmpty();
}

void RootNode::SetText(Node* root, PropID id, const String8& text) {
    RootNode* r = WriteRoot(root);
    if (r == nullptr) return;
    if (id == prop::gameName) {
        r->gameName = text;
        r->gameNameShownOnly = false;
        return;
    }
    const int slot = StringSlot(id);
    if (slot < 0) return;
    StringStore* store = GetStringStore();
    if (text.IsBlank() || store == nullptr) {
        r->stringIndex[slot] = 0;
        return;
    }
    r->stringIndex[slot] = store->Intern(text);
}

void RootNode::SetShownGameName(Node* root, const String8& name) {
    SetText(root, prop::gameName, name);
    if (RootNode* r = WriteRoot(root)) r->gameNameShownOnly = true;
}

void RootNode::SetMemberText(Node* root, const String8& text, PropID id, int encoding) {
    if (WriteRoot(root) == nullptr) return;
    if (id == prop::gameName || IsStringMember(id)) {
        String8 utf8;
        TextFromEncoding(text, encoding, utf8);
        // A TAB would split the value into language variants in the string store.
        if (IsStringMember(id)) utf8.ReplaceText("\t", " ");
        SetText(root, id, utf8);
    } else if (id == prop::komi) {
        // KM[0] is a komi given (other programs read a missing KM with a default of their
        // own); an empty KM gives none, and so does one that does not begin with a number
        // (KM[?]): it would be written back as a komi of 0 that nobody gave.
        if (!BeginsWithNumber(text)) {
            DeleteMember(root, id);
        } else {
            SetInt(root, id, SixteenthsOf(LeadingReal(text) + FractionAfterWhole(text)));
        }
    } else if (id == prop::numMoves) {
        SetInt(root, id, text.IsEmpty() ? -1 : text.ParseInt());
    } else if (IsNumericMember(id)) {
        SetInt(root, id, text.ParseInt());
    }
}

bool RootNode::HasMember(const Node* root, PropID id) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return false;
    switch (id) {
        case prop::format:
            return GetInt(root, id) != 0;
        case prop::size:
            return GetInt(root, id) != 0;
        case prop::game:
            return GetInt(root, id) != 1;
        case prop::fileID:
            return GetInt(root, id) != -1;
        case prop::numMoves:
            return true;
        case prop::handicap:
        case prop::fileOffset:
            return GetInt(root, id) != 0;
        case prop::komi:
            return r->komi != 0 || r->komiGiven;
        case prop::gameName:
            return !r->gameName.IsEmpty();
        case prop::nameRankB:
            return StoredIndex(r, prop::playerBlack) != 0;
        case prop::nameRankW:
            return StoredIndex(r, prop::playerWhite) != 0;
        case prop::score:
            return StoredIndex(r, prop::result) != 0;
        case prop::winner:
        case prop::loser: {
            const PropID nameId = WinnerNameId(r, id == prop::winner);
            return nameId != prop::none && StoredIndex(r, nameId) != 0;
        }
        default:
            break;
    }
    if (id >= prop::firstTag) {
        String8 value;
        return TagValue(TagText(r), id, value);
    }
    return StoredIndex(r, id) != 0;
}

bool RootNode::WriteMember(const Node* root, PropID id, String8& out, int fileFormat, int boardSize,
                           int encoding) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return false;
    if (id == prop::handicap || id == prop::fileOffset) {
        if (GetInt(root, id) == 0) return false;
    }
    if (id == prop::komi) {
        if (!HasMember(root, id)) return false;
        ValueToSgfText(r->komi, id, out, fileFormat, boardSize, encoding);
        return true;
    }
    if (IsNumericMember(id)) {
        out.Clear();
        out.AppendInt(GetInt(root, id));
        return true;
    }
    if (id != prop::gameName && !IsStringMember(id)) return false;
    if (id == prop::gameName && r->gameNameShownOnly) return false;
    String8 text;
    if (!GetText(root, id, text, false)) return false;
    EscapeSgfText(text, id, out, fileFormat, boardSize, encoding);
    return true;
}

String8 RootNode::GetString(const Node* root, PropID id) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return String8();
    if (id == prop::gameName) return r->gameName;
    return Entry(StoredIndex(r, id));
}

bool RootNode::MatchText(const Node* root, const String8& text, bool caseSensitive) {
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return false;
    static constexpr PropID kSearched[] = {prop::playerBlack, prop::playerWhite, prop::tags,
                                           prop::date,        prop::event,       prop::round,
                                           prop::place,       prop::rules,       prop::result,
                                           prop::rankBlack,   prop::rankWhite,   prop::user};
    for (PropID id : kSearched)
        if (Entry(StoredIndex(r, id)).Contains(text, caseSensitive)) return true;
    return r->gameName.Contains(text, caseSensitive);
}

int RootNode::CompareMember(const Node* a, const Node* b, PropID id, bool ascending, int column) {
    if (IsNumericMember(id)) {
        const int order = Sign(GetInt(a, id) - GetInt(b, id));
        return ascending ? order : -order;
    }
    if (SameStoredText(a, b, id, id)) return 0;
    String8 ta, tb;
    if (!GetText(a, id, ta, false) || !GetText(b, id, tb, false)) return 0;
    if (column >= prop::firstTag) {
        String8 va, vb;
        if (TagValue(ta, column, va) && TagValue(tb, column, vb)) {
            const int order = va.Compare(vb);
            return ascending ? order : -order;
        }
    }
    if (id == prop::result) return CompareResults(ta, tb, ascending, column);
    return CompareTexts(id, ta, tb, ascending);
}

int RootNode::CompareMemberPair(const Node* a, const Node* b, PropID idA, PropID idB,
                                bool ascending) {
    if (SameStoredText(a, b, idA, idB)) return 0;
    String8 ta, tb;
    if (!GetText(a, idA, ta, false) || !GetText(b, idB, tb, false)) return 0;
    return CompareTexts(idA, ta, tb, ascending);
}

void RootNode::SetTag(Node* root, PropID tag, const String8& value) {
    RootNode* r = WriteRoot(root);
    if (r == nullptr) return;
    String8 t = TagText(r);
    if (WithTag(t, tag, value)) SetText(root, prop::tags, t);
}

bool RootNode::HasIsoDate(const Node* root) {
    String8 dt;
    if (!GetText(root, prop::date, dt, false) || dt.Length() < 10) return false;
    auto digit = [&](int i) { return dt[i] >= '0' && dt[i] <= '9'; };
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!digit(i)) return false;
    if (dt[4] != '-' || dt[7] != '-') return false;
    return dt.Length() == 10 || !digit(10);
}

bool RootNode::MemberHasNonAscii(const Node* root, PropID id) {
    if (!IsStringMember(id)) return false;
    String8 text;
    return GetText(root, id, text, false) && text.HasNonAscii();
}

int Node::GetResult(const Node* root, double& score, bool& byResign) {
    score = 0;
    byResign = false;
    const RootNode* r = ReadRoot(root);
    if (r == nullptr) return 0;
    const String8 re = EnglishPart(StoredIndex(r, prop::result));
    if (re.IsEmpty()) return 0;
    int kind = 0;
    const int winner = ParseResult(re, kind, &score);
    byResign = kind == kResultResign;
    return winner;
}
