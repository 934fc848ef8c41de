#include "commands/ViewOptionCmds.h"

#include <algorithm>

#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

constexpr int kSmallestFont = 12;
constexpr int kLargestFont = 36;

void Save() {
    if (Options* options = Options::Get()) options->SaveChanged();
}

}  // namespace

bool BookFontSizeCmd::Perform() {
    int size = Options::GetInt(kOptBookFontSize);
    size += size > 23 ? m_step * 2 : m_step;
    Options::SetInt(kOptBookFontSize, std::clamp(size, kSmallestFont, kLargestFont));
    Save();
    return true;
}

bool BookFontSizeCmd::IsEnabled() {
    const int size = Options::GetInt(kOptBookFontSize);
    return (m_step >= 1 && size <= 35) || (m_step < 0 && size > kSmallestFont);
}

bool BookNumColumnsCmd::Perform() {
    Options::SetInt(kOptBookNumColumns, m_columns);
    Save();
    return true;
}

bool BookNumColumnsCmd::IsChecked() {
    return Options::GetInt(kOptBookNumColumns) == m_columns;
}

bool BoardCoordTypeCmd::Perform() {
    if (m_kind < 0) {
        Options::SetInt(kOptShowCoordSystem, Options::GetInt(kOptShowCoordSystem) == 0 ? 1 : 0);
    } else {
        Options::SetInt(kOptShowCoordSystem, m_kind != 0 ? 1 : 0);
        if (m_kind == 0) return true;
        Options::SetInt(kOptBoardCoordType, m_kind);
    }
    Save();
    return true;
}

bool BoardCoordTypeCmd::IsChecked() {
    if (m_kind < 0) return Options::GetInt(kOptShowCoordSystem) != 0;
    return Options::CoordTypeShown() == m_kind;
}

void BoardCoordTypeCmd::GetText(int, String8& text) {
    const int kind = m_kind >= 0 ? m_kind : Options::CoordTypeShown();
    text.Clear();
    switch (kind) {
        case 0: text = Translate(kStrNone); break;
        case 1: text = "A1 \u2026 T19"; break;
        case 3: text = "SGF"; break;
        case 2: case 4: case 5:
            text = Translate(kStrLanguageJapanese);
            text.Append(kind == 2 ? " 1" : kind == 4 ? " 2" : " 3");
            break;
        default: break;
    }
}

std::unique_ptr<Command> CreateViewOptionCommand(int id, GamesTab* tab) {
    switch (id) {
        case 315: case 4434: return std::make_unique<BookFontSizeCmd>(tab, 0x28, 1);
        case 316: case 4435: return std::make_unique<BookFontSizeCmd>(tab, 0x28, -1);
        case 321: return std::make_unique<BookFontSizeCmd>(tab, 0x28, 0);
        case 318: return std::make_unique<BookNumColumnsCmd>(tab, 0x48, 1);
        case 319: return std::make_unique<BookNumColumnsCmd>(tab, 0x48, 2);
        case 322: return std::make_unique<BookNumColumnsCmd>(tab, 0x48, 3);
        case 366: return std::make_unique<BookNumColumnsCmd>(tab, 0x48, 4);
        case 323: case 4146: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, -1);
        case 3951: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, 1);
        case 3952: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, 2);
        case 3953: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, 3);
        case 3964: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, 4);
        case 3965: return std::make_unique<BoardCoordTypeCmd>(tab, 0x48, 5);
        default: return nullptr;
    }
}
