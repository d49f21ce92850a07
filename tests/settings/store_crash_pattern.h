// SPDX-License-Identifier: GPL-3.0-or-later
// What the crash driver records, game by game, so that the test that kills
// it can tell from the settings file alone whether every group of values
// landed whole.
//
// Before game g the driver records the display options, the bitmap path,
// the suit order and the speed of "step g" (every value differs from one
// step to the next); then it records game g's result. Games follow a fixed
// pattern of wins and losses, so the counters after n games, the streak
// included, are known exactly.
#pragma once

#include "game2/core/settings_fields.h"

#include <string>

namespace game2::test {

// Game g is won unless g % 5 is 3 or 4: runs of three wins and two losses.
inline bool CrashPatternWon(int game) { return game % 5 < 3; }

// The five counters after `games` games of the pattern, reckoned the way a
// recording does it.
inline void CrashPatternResults(int games, SettingsFields& f)
{
    f.GamesWon = f.GamesLost = 0;
    f.StreakType = f.StreakWins = f.StreakLosses = 0;
    for (int g = 0; g < games; ++g) {
        if (CrashPatternWon(g)) {
            ++f.GamesWon;
            f.StreakType = 1;
            ++f.StreakWins;
            f.StreakLosses = 0;
        } else {
            ++f.GamesLost;
            f.StreakType = 2;
            ++f.StreakLosses;
            f.StreakWins = 0;
        }
    }
}

// The display options of step g.
inline void CrashPatternDisplay(int step, SettingsFields& f)
{
    f.TimeDisplay = step % 2 == 0;
    f.TransferInfo = step % 2 != 0;
    f.TransferDetails = step % 2 == 0;
    f.ShowPicture = step % 2 != 0;
}

inline std::string CrashPatternPath(int step) { return "/pictures/side " + std::to_string(step) + ".bmp"; }

// The suit order of step g: 0, 1, 2, 3 turned by g.
inline void CrashPatternSuits(int step, SettingsFields& f)
{
    for (int i = 0; i < 4; ++i)
        f.PileSuit[i] = (i + step) % 4;
}

// 1..10, never the same twice in a row.
inline int CrashPatternSpeed(int step) { return 1 + step % 10; }

} // namespace game2::test
