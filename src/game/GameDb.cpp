// GameDb: the tables of a database, file names and the problems met.
#include "game/GameDb.h"

#include "foundation/TextModule.h"
#include "foundation/VisibleText.h"
#include "tree/Property.h"

GameDb::GameDb() = default;
GameDb::~GameDb() = default;

void GameDb::Reset() {
    for (GameDbStrings& table : m_tables) table.Reset();
    m_problems.clear();
    m_builtIds.clear();
    m_builtGames.clear();
}

PropID GameDb::TableProperty(PropID id) {
    if (Property::IsColored(id)) id = Property::IdForColor(id, 1);
    return id >= kFirstTable && id < kFirstTable + kNumTables ? id : prop::none;
}

GameDbStrings* GameDb::Table(PropID id) {
    const PropID slot = TableProperty(id);
    return slot == prop::none ? nullptr : &m_tables[slot - kFirstTable];
}

const GameDbStrings* GameDb::Table(PropID id) const {
    const PropID slot = TableProperty(id);
    return slot == prop::none ? nullptr : &m_tables[slot - kFirstTable];
}

String8 GameDb::MovesPath(const String8& indexPath) {
    // Only the ending of the file's own name: a folder's ".index." is part of where both lie.
    static constexpr int kEnding = 10;  // ".index.kvd"
    if (!indexPath.EndsWith(".index.kvd", true)) return indexPath;
    String8 path;
    path.AssignBytes(indexPath.Text(), indexPath.Length() - kEnding);
    path.Append(".moves.kvd");
    return path;
}

void GameDb::Report(int stringId, int game, PropID property, const String8& detail) {
    for (GameDbProblem& p : m_problems) {
        if (p.stringId == stringId && p.property == property) {
            ++p.count;
            return;
        }
    }
    GameDbProblem problem;
    problem.stringId = stringId;
    problem.game = game;
    problem.property = property;
    problem.detail = detail;
    m_problems.push_back(problem);
}

String8 GameDb::ProblemText(const GameDbProblem& problem) const {
    String8 text = m_fileName;
    if (!text.IsEmpty()) text << ": ";
    if (problem.game > 0) {
        text << "game ";
        text.AppendInt(problem.game);
        text << ", ";
    }
    if (problem.property > 0) {
        Property::AppendChars(Property::IdText(problem.property, 4), text);
        text << ": ";
    }
    text << Translate(problem.stringId);
    if (!problem.detail.IsEmpty()) text << " (" << problem.detail << ")";
    if (problem.count > 1) {
        text << " [";
        text.AppendInt(problem.count);
        text << "]";
    }
    // The file's name and the value quoted come from outside: one line, controls made visible.
    String8 shown;
    AppendQuotedText(text, shown);
    return shown;
}

String8 GameDb::ProblemsText() const {
    String8 text;
    for (const GameDbProblem& problem : m_problems) {
        if (!text.IsEmpty()) text.AppendChar('\n');
        text << ProblemText(problem);
    }
    return text;
}

void SumGroupPropertyCounts(int* counts) {
    constexpr int kNumbers = 260;
    for (int i = 0; i < kNumbers; ++i) {
        const PropertyFlags flags = Property::Flags(i);
        if ((flags & propflag::group) == 0 || (flags & propflag::subGroup) != 0) continue;
        const PropertyFlags members = flags & ~propflag::group;
        if (members == 0) continue;
        for (int j = 0; j < kNumbers; ++j) {
            const PropertyFlags f = Property::Flags(j);
            if ((f & propflag::group) != 0 || (f & members) != members) continue;
            counts[i] += counts[j];
            counts[kNumbers + i] += counts[kNumbers + j];
        }
    }
}
