// SPDX-License-Identifier: GPL-3.0-or-later
// The player's preferences and the all-time totals, as kept in memory.
// They are read from the per-user settings file at start-up and written
// back group by group the moment they change. A new SettingsFields holds
// the defaults a first run writes.
#pragma once

#include "game2/core/table.h"

#include <string>

namespace game2 {

// The kinds of streak "Streak Type" stores.
enum class StreakKind : int { None = 0, Wins = 1, Losses = 2 };

struct SettingsFields {
    bool OrigCardSize = true;     // small 72 x 96 cards; false: large 142 x 192
    bool TimeDisplay = false;     // running playing time in the status bar
    bool TransferInfo = true;     // card and target reports in the status bar
    bool TransferDetails = false; // transfer details panel under the table
    bool ShowPicture = false;     // side-window picture at each game start
    int SpeedSlider = 8;          // card flight speed, 1 slow .. 10 fast (see FlightDelay)
    int PileSuit[PileCount] = {DefaultPileSuits[0], DefaultPileSuits[1], DefaultPileSuits[2], DefaultPileSuits[3]};
    int GamesWon = 0;
    int GamesLost = 0;
    int StreakType = 0; // a StreakKind as stored; a hand-edited file may hold any number
    int StreakWins = 0;
    int StreakLosses = 0;
    std::string SWBmpPath;
    // "Winnable deals only": "&New game" deals only what the solver wins.
    // A settings file written before the option came reads as off.
    bool WinnableOnly = false;
    // "Undo &All the Way": undo goes back move by move to the deal, and
    // "&Redo Move" plays the moves again. Off in a file without the value.
    bool UndoAll = false;
    // "&Keep Game on Exit": leaving during a game keeps it for the next
    // start instead of counting it as lost. Off in a file without the value.
    bool KeepGame = false;
};

// A suit order for the four Piles names each suit 0..3 once; any other
// leaves a suit without a Pile, and its Ace nowhere to go.
constexpr bool IsSuitOrder(const int (&suits)[4])
{
    bool seen[4] = {false, false, false, false};
    for (int suit : suits) {
        if (suit < 0 || suit > 3 || seen[suit])
            return false;
        seen[suit] = true;
    }
    return true;
}

// The slowest and fastest card flight speeds the settings take.
constexpr int SlowestSpeed = 1;
constexpr int FastestSpeed = 10;

// The pause factor of each step of a card flight at a speed setting: 10 at
// the slowest speed, 1 at the fastest.
constexpr int FlightDelay(int speed) { return FastestSpeed + 1 - speed; }

} // namespace game2
