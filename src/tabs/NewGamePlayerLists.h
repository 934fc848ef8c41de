// The lists the new-game dialog offers: the human players with their ranks (option
// HumanPlayersWithRank, 211), the events (Events, 213) and the places (Places, 215), each a
// TAB-separated text. Main thread only.
#pragma once

class GamesTab;

// Converts the older list HumanPlayers (210), whose entries wrote "name,rank", into
// HumanPlayersWithRank ("name/rank"): in an entry holding a ',', every ',' before a digit
// becomes '/' and every '/' becomes ','; a trailing ',' goes (also from the options
// BlackPlayer, WhitePlayer and Player). Runs only while HumanPlayersWithRank is empty and
// HumanPlayers is not; whether it ran.
bool MigratePlayerLists();

// Builds the three lists from the level ladder (option Players) and the games of tab when
// MigratePlayerLists did not run and both player lists are empty: each ladder name (with the
// rank after its '/') takes the latest rank its games give (BR or WR of games whose GN begins
// with their DT), and the events and places of its games are collected; without any, a few
// defaults are offered.
void BuildPlayerLists(GamesTab& tab);
