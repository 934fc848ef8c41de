// GameDb: the text each game contributes to a table, table positions and the date placeholder
// of game names.
#include <cmath>
#include <iterator>

#include "foundation/StringStore.h"
#include "foundation/TextModule.h"
#include "game/GameDb.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

bool IsDigitAt(const String8& text, int i) {
    return i < text.Length() && text[i] >= '0' && text[i] <= '9';
}

// Whether text begins with YYYY-MM-DD not followed by another digit.
bool BeginsWithFullDate(const String8& text) {
    if (text.Length() < 10) return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!IsDigitAt(text, i)) return false;
    return text[4] == '-' && text[7] == '-' && !IsDigitAt(text, 10);
}

// Line breaks become spaces: a line break would split an entry line.
void BreaksToSpaces(String8& text) {
    text.ReplaceChar('\r', ' ');
    text.ReplaceChar('\n', ' ');
}

// The English part (up to the first TAB) of a string member.
void MemberText(const Node* root, PropID id, String8& out) {
    out.Clear();
    const int index = RootNode::StringIndex(root, id);
    const StringStore* store = GetStringStore();
    if (index <= 0 || store == nullptr || index >= store->Count()) return;
    out = store->At(index);
    out.TruncateAtChar('\t');
}

// Replaces the first occurrence of from in text by to; whether there was one.
bool ReplaceFirstOf(String8& text, const String8& from, const char* to) {
    return text.ReplaceFirst(from.Text(), to);
}

}  // namespace

int GameDb::KomiFromText(const String8& text) {
    // Truncated toward zero; a decimal such as 6.0625 may parse a hair below its value, which
    // must not lose the sixteenth it names.
    const double value = text.ParseReal() * 16;
    const double sixteenths = std::trunc(value + std::copysign(1e-7, value));
    // A value no komi has (or no number) reads as no komi.
    return std::isfinite(sixteenths) && std::fabs(sixteenths) < 1e9 ? int(sixteenths) : 0;
}

void GameDb::KomiText(int sixteenths, String8& out) {
    out.Clear();
    out.AppendReal(2, sixteenths * 0.0625);
    out.StripTrailingZeros();
    if (KomiFromText(out) != sixteenths) {
        // A sixteenth that two places round away keeps four, which hold every sixteenth.
        out.Clear();
        out.AppendReal(4, sixteenths * 0.0625);
        out.StripTrailingZeros();
    }
}

void GameDb::ValueText(const Node* root, PropID id, String8& out) {
    out.Clear();
    Node* any = const_cast<Node*>(root);
    switch (id) {
        case prop::gameName: {
            (void)Node::GetText(root, id, out);
            BreaksToSpaces(out);
            out.ReplaceChar('\t', ' ');
            String8 date;
            if (!Node::GetSortDate(any, date) || !BeginsWithFullDate(date)) return;
            String8 part;
            if (date.SubString(0, 9, part) && ReplaceFirstOf(out, part, "%YMD")) return;
            if (date.SubString(0, 6, part) && ReplaceFirstOf(out, part, "%YM")) return;
            if (date.SubString(0, 3, part)) (void)ReplaceFirstOf(out, part, "%Y");
            return;
        }
        case prop::date:
            MemberText(root, id, out);
            if (!RootNode::HasIsoDate(root)) {
                String8 sortDate;
                if (Node::GetSortDate(any, sortDate)) out = sortDate;
            }
            break;
        case prop::komi: {
            KomiText(RootNode::GetInt(root, prop::komi), out);
            out.AppendChar('|');
            out.AppendInt(RootNode::GetInt(root, prop::handicap));
            String8 oh;
            if (Node::GetText(root, prop::oldHand, oh) && !oh.IsEmpty()) {
                out.AppendChar('|');
                out.Append(oh);
            }
            break;
        }
        case prop::gameComment:
            (void)Node::GetText(root, id, out);
            BreaksToSpaces(out);
            out.ReplaceChar('\t', ' ');
            // Every run of spaces becomes one: a single pass over pairs would leave runs of three
            // or more shortened but not single, and each save would shorten them again.
            while (out.ReplaceText("  ", " ") > 0) {
            }
            return;
        default:
            if (RootNode::IsStringMember(id))
                MemberText(root, id, out);
            else if (Node::GetText(root, id, out))
                out.TruncateAtChar('\t');
            break;
    }
    BreaksToSpaces(out);
}

int GameDb::FieldPosition(const Node* root, PropID id, int width) const {
    const GameDbStrings* table = Table(id);
    int position = -1;
    const auto built = m_builtGames.find(root);
    int k = 0;
    while (k < int(std::size(kProperties)) && kProperties[k] != id) ++k;
    if (built != m_builtGames.end() && k < int(std::size(kProperties))) {
        // The value BuildStrings took from this game.
        const int storeId = m_builtIds[size_t(built->second) * std::size(kProperties) + size_t(k)];
        if (storeId == 0) return 0;
        if (table != nullptr) position = table->IndexOf(storeId);
    } else {
        String8 value;
        ValueText(root, id, value);
        if (value.IsBlank()) return 0;
        if (table != nullptr) position = table->IndexOfText(value);
    }
    return position >= 0 && position < (1 << width) ? position : -1;
}

int GameDb::FieldIndex(const Node* root, PropID id, int width) const {
    const int position = FieldPosition(root, id, width);
    return position < 0 ? 0 : position;
}

const String8& GameDb::EntryText(int position, PropID id) const {
    const GameDbStrings* table = Table(id);
    return table != nullptr ? table->TextAt(position) : EmptyText();
}

void GameDb::RestoreGameName(String8& name, const String8& date) {
    if (name.FindChar('%') < 0 || !BeginsWithFullDate(date)) return;
    String8 part;
    if (name.FindText("%YMD") >= 0) {
        (void)date.SubString(0, 9, part);
        (void)name.ReplaceFirst("%YMD", part.Text());
    } else if (name.FindText("%YM") >= 0) {
        (void)date.SubString(0, 6, part);
        (void)name.ReplaceFirst("%YM", part.Text());
    } else if (name.FindText("%Y") >= 0) {
        (void)date.SubString(0, 3, part);
        (void)name.ReplaceFirst("%Y", part.Text());
    }
}
