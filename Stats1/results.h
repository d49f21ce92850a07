// SPDX-License-Identifier: GPL-3.0-or-later
// Counting finished games and the texts the statistics dialog shows.
//
// The five stored counters live in game2::SettingsFields (written to the
// settings file by SaveResults); the games of this run are two plain counts
// kept by the main window. Nothing here touches a window or the store.
#pragma once

#include "game2/core/settings_fields.h"

#include <optional>
#include <string>

namespace stats1 {

// One more in a count; a count at the largest int stays there instead of
// wrapping round to a negative count (only a hand-edited file gets there).
int OneMore(int count);

// A won game: one more for this run and for all runs; the streak becomes
// one of wins, one longer, and the losing streak is broken.
void CountWin(game2::SettingsFields& stored, int& sessionWon);

// A game that ended without all cards on the Piles, the mirror of CountWin.
void CountLoss(game2::SettingsFields& stored, int& sessionLost);

// Delete in the statistics dialog: all counters of all runs and of this
// run back to 0. The other settings stay as they are.
void ClearResults(game2::SettingsFields& stored, int& sessionWon, int& sessionLost);

// The parts of CountWin, CountLoss and ClearResults that change the five
// stored counters. They are what a recording applies to the counters as
// the settings file holds them (game2::RecordResults), which another copy
// of the game may have changed since this one read them.
void AddWin(game2::SettingsFields& stored);
void AddLoss(game2::SettingsFields& stored);
void ClearStored(game2::SettingsFields& stored);

// Share of won games in whole percent, truncated toward zero; a negative
// share of lost games when nothing was won (0 won, 3 lost give -100), and 0
// when nothing was played. Counters edited by hand can be negative: when
// won and lost add up to 0 there is nothing to divide by and the share is 0.
int WinPercent(int won, int lost);

// The dialog's lines, blanks and all.
std::string SessionPercentText(int percent); // "This session:                 66%"
std::string TotalPercentText(int percent);   // "Totals:                             40%"
std::string WonText(int count);              // "won:     2"
std::string LostText(int count);             // "lost:      3"

// The current-streak line; nothing for a streak type the program does not
// know (the line then keeps whatever it showed).
std::optional<std::string> CurrentStreakText(int streakType, int streakWins, int streakLosses);

// Everything the dialog shows, computed from the live counters.
struct StatsSummary {
    int SessionPercent = 0;
    int TotalPercent = 0;
    std::string SessionPercentLine;               // Label2
    std::string SessionWonLine;                   // Label3
    std::string SessionLostLine;                  // Label4
    std::string TotalPercentLine;                 // Label5
    std::string GamesWonLine;                     // Label6
    std::string GamesLostLine;                    // Label7
    std::string StreakWinsLine;                   // Label9
    std::string StreakLossesLine;                 // Label10
    std::optional<std::string> CurrentStreakLine; // Label11
};

StatsSummary Summarise(const game2::SettingsFields& stored, int sessionWon, int sessionLost);

} // namespace stats1
