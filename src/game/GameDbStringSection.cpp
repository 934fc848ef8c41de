// GameDb: building, writing and reading the string section of the index file.
#include <iterator>
#include <string_view>

#include "foundation/FileStream.h"
#include "foundation/StringIds.h"
#include "foundation/StringStore.h"
#include "game/GameDb.h"
#include "game/GameDbLineReader.h"
#include "tree/Node.h"
#include "tree/Property.h"

namespace {

constexpr const char* kHeaderLine = "Data007 Game library index";

// A DT entry shares its start with the entry before it when both have one length and at least
// this many leading characters in common.
constexpr int kMinSharedPrefix = 3;

// The text of an entry as its line holds it: up to the first TAB, without line breaks.
void EntryLineText(const String8& entry, String8& out) {
    out = entry;
    out.TruncateAtChar('\t');
    out.ReplaceChar('\r', ' ');
    out.ReplaceChar('\n', ' ');
}

void AppendIdentifier(PropID id, String8& out) {
    Property::AppendChars(Property::IdText(id, 4), out);
}

bool IsTagChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
           c == '+' || c == '-' || c == '_';
}

// The property a tag line names: the first run of tag characters after "<", its first two
// characters looked up in the registry.
PropID TagProperty(std::string_view line) {
    size_t start = 1;
    while (start < line.size() && !IsTagChar(line[start])) ++start;
    size_t end = start;
    while (end < line.size() && IsTagChar(line[end])) ++end;
    if (end == start) return prop::none;
    String8 run;
    run.AssignBytes(line.data() + start, end - start < 2 ? int(end - start) : 2);
    return Property::IdFromChars(Property::IdFromText(run));
}

}  // namespace

void GameDb::BuildStrings(const std::vector<Node*>& games) {
    Reset();
    constexpr int kCount = int(std::size(kProperties));
    m_builtIds.assign(games.size() * kCount, 0);
    m_builtGames.reserve(games.size());
    for (size_t g = 0; g < games.size(); ++g) m_builtGames.emplace(games[g], int(g));
    String8 value;
    StringStore& store = Table(prop::gameName)->Store();
    for (int k = 0; k < kCount; ++k) {
        GameDbStrings& table = *Table(kProperties[k]);
        table.Reserve(int(games.size()) + 1 < 1024 ? int(games.size()) + 1 : 1024);
        for (size_t g = 0; g < games.size(); ++g) {
            ValueText(games[g], kProperties[k], value);
            if (value.IsBlank()) continue;
            const int id = store.Intern(value);
            table.AddUnique(id);
            m_builtIds[g * kCount + size_t(k)] = id;
        }
        table.Sort();
    }
}

void GameDb::WriteStringTable(const GameDbStrings& table, FileStream& stream, PropID id) const {
    if (!table.HasEntries()) return;
    String8 block;
    String8 ident;
    AppendIdentifier(id, ident);
    block << "<" << ident << ">\n";
    block.AppendInt(table.Count() - 1);
    block << "\n";
    String8 previous;
    String8 text;
    for (int position = 1; position < table.Count(); ++position) {
        EntryLineText(table.TextAt(position), text);
        const int shared = text.CommonPrefixLength(previous.Text());
        if (id == prop::date && text.Length() == previous.Length() && shared >= kMinSharedPrefix &&
            shared < text.Length()) {
            block << "\t";
            block.AppendBytes(text.Text() + shared, text.Length() - shared);
        } else {
            block << text;
        }
        block << "\n";
        previous = text;
    }
    block << "</" << ident << ">\n";
    stream.PutBytes(block.Text(), block.Length());
}

void GameDb::WriteStrings(FileStream& stream) const {
    stream.PutText(kHeaderLine);
    stream.PutText("\n<strings>\n");
    for (PropID id : kProperties) {
        if (id == prop::playerWhite || id == prop::rankWhite) continue;  // in PB's and BR's
        WriteStringTable(*Table(id), stream, id);
    }
    stream.PutText("</strings>\n");
}

void GameDb::ReadBlock(LineReader& lines, PropID id) {
    GameDbStrings& table = *Table(id);
    std::string_view line;
    if (!lines.Next(line)) return;
    // The count: leading blanks, an optional "-", digits.
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const bool negative = i < line.size() && line[i] == '-';
    if (negative) ++i;
    int64_t count = 0;
    bool digits = false;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        digits = true;
        if (count < int64_t(1) << 40) count = count * 10 + (line[i] - '0');
    }
    if (negative) count = -count;
    // Every entry takes at least its LF, so a sound count is at most the bytes left.
    const bool countSound = digits && count > 0 && count <= int64_t(lines.BytesLeft());
    String8 where;
    if (!countSound) {
        where.AppendBytes(line.data(), int(line.size() < 40 ? line.size() : 40));
        Report(kStrGameDbCountDamaged, 0, id, where);
    }
    // A count that is not a number, 0 or negative makes an empty block; one larger than the
    // file can hold takes the lines up to the block's closing tag.
    if (countSound)
        table.Reserve(int(count) + 10);
    else if (!digits || count <= 0)
        return;
    const bool untilClosingTag = !countSound;
    std::string previous;
    std::string entry;
    for (int64_t n = 0; untilClosingTag || n < count; ++n) {
        const size_t before = lines.Position();
        if (!lines.Next(line)) return;
        if (untilClosingTag && line.rfind("</", 0) == 0) {
            // The closing tag ends the block; "</strings>" is left for the section to end on.
            if (line.rfind("</strings>", 0) == 0) lines.Rewind(before);
            return;
        }
        if (!line.empty() && line[0] == '\t') {
            const std::string_view suffix = line.substr(1);
            if (suffix.size() > previous.size()) {
                String8 shown;
                shown.AssignBytes(suffix.data(), int(suffix.size() < 40 ? suffix.size() : 40));
                Report(kStrGameDbContinuationLong, 0, id, shown);
                entry.assign(suffix);
            } else {
                entry.assign(previous, 0, previous.size() - suffix.size());
                entry.append(suffix);
            }
        } else {
            entry.assign(line);
        }
        String8 text;
        text.AssignBytes(entry.data(), int(entry.size()));
        table.AppendText(text);
        previous = entry;
    }
}

bool GameDb::ReadStrings(FileStream& stream) {
    String8 bytes;
    stream.ReadAll(bytes);
    LineReader lines(bytes.Text(), size_t(bytes.Length()));
    return ReadStringSection(lines);
}

bool GameDb::ReadStringSection(LineReader& lines) {
    for (GameDbStrings& table : m_tables) table.Reset();
    std::string_view line;
    while (lines.Next(line)) {
        if (line.empty() || line[0] != '<') continue;
        if (line.rfind("</", 0) == 0) {
            if (line.rfind("</strings>", 0) == 0) return true;
            continue;
        }
        if (line.rfind("<strings>", 0) == 0) continue;
        const PropID id = TableProperty(TagProperty(line));
        if (id != prop::none) ReadBlock(lines, id);
    }
    Report(kStrGameDbStringsNotClosed, 0, 0);
    return false;
}
