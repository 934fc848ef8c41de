// The new-game dialog's lists of players, events and places.
#include "tabs/NewGamePlayerLists.h"

#include <cctype>

#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "foundation/TextModule.h"
#include "game/GamesArray.h"
#include "tabs/GamesTab.h"
#include "tabs/LevelLadder.h"
#include "tree/Node.h"
#include "tree/PropertyIds.h"

namespace {

constexpr int kStringEventTournament = 427;
constexpr int kStringEventClub = 428;
constexpr int kEnglish = 9;

// Appends text to the TAB-separated list unless it is empty or there already.
void AddUnique(String8& list, const String8& text) {
    if (text.IsEmpty() || list.FindField(text, '\t', true) >= 0) return;
    list.AppendField(text, '\t');
}

void RemoveTrailingComma(int option) {
    String8 text = Options::GetText(option);
    if (text.RemoveTrailingChar(',')) Options::SetText(option, text);
}

}  // namespace

bool MigratePlayerLists() {
    if (!Options::GetText(kOptHumanPlayersWithRank).IsEmpty() ||
        Options::GetText(kOptHumanPlayers).IsEmpty())
        return false;
    const String8 old = Options::GetText(kOptHumanPlayers);
    String8 converted;
    const int count = old.FieldCount('\t');
    for (int i = 0; i < count; ++i) {
        String8 entry;
        old.GetField(i, entry, '\t');
        if (entry.FindChar(',') >= 0) {
            for (int k = 0; k < entry.Length(); ++k) {
                const char next = k + 1 < entry.Length() ? entry[k + 1] : '\0';
                if (entry[k] == ',' && std::isdigit(static_cast<unsigned char>(next)))
                    entry.SetAt(k, '/');
                else if (entry[k] == '/')
                    entry.SetAt(k, ',');
            }
            (void)entry.RemoveTrailingChar(',');
        }
        if (i > 0) converted.AppendChar('\t');
        converted.Append(entry);
    }
    Options::SetText(kOptHumanPlayersWithRank, converted);
    RemoveTrailingComma(kOptBlackPlayer);
    RemoveTrailingComma(kOptWhitePlayer);
    RemoveTrailingComma(kOptPlayer);
    return true;
}

void BuildPlayerLists(GamesTab& tab) {
    if (MigratePlayerLists() || !Options::GetText(kOptHumanPlayers).IsEmpty() ||
        !Options::GetText(kOptHumanPlayersWithRank).IsEmpty())
        return;
    LevelLadder ladder;
    ladder.Load();
    String8 players;
    String8 events;
    String8 places;
    GamesArray& games = tab.Games();
    for (int entry = 0; entry < ladder.EntryCount(); ++entry) {
        String8 field;
        ladder.PlayerName(entry, field);
        String8 name;
        String8 rank;
        field.FirstField(name, '/');
        field.SecondField(rank, '/');
        for (int i = 0; i < games.Count(); ++i) {
            Node* root = Node::Root(games.Item(i));
            String8 gameName;
            String8 date;
            if (!Node::GetText(root, prop::gameName, gameName) || !Node::GetText(root, prop::date, date) ||
                !gameName.StartsWith(date, true))
                continue;
            String8 black;
            String8 white;
            const bool isBlack = Node::GetText(root, prop::playerBlack, black) && black == name;
            const bool isWhite = Node::GetText(root, prop::playerWhite, white) && white == name;
            if (!isBlack && !isWhite) continue;
            String8 gameRank;
            if (isBlack && Node::GetText(root, prop::rankBlack, gameRank) && !gameRank.IsEmpty())
                rank = gameRank;
            if (isWhite && Node::GetText(root, prop::rankWhite, gameRank) && !gameRank.IsEmpty())
                rank = gameRank;
            String8 text;
            if (Node::GetText(root, prop::event, text)) AddUnique(events, text);
            if (Node::GetText(root, prop::place, text)) AddUnique(places, text);
        }
        if (players.FindFieldByKey(name, '\t', '/') >= 0) continue;
        String8 withRank = name;
        if (!rank.IsEmpty()) withRank.AppendChar('/').Append(rank);
        players.AppendField(withRank, '\t');
    }
    if (places.IsEmpty()) places = "New York\tParis\tSalt Lake City";
    if (events.IsEmpty()) {
        events = Translate(kStringEventTournament);
        events.AppendChar('\t').Append(Translate(kStringEventClub));
        if (CurrentLanguage() == kEnglish) events.Append("\tUS Go Congress");
    }
    Options::SetText(kOptHumanPlayersWithRank, players);
    Options::SetText(kOptEvents, events);
    Options::SetText(kOptPlaces, places);
}
