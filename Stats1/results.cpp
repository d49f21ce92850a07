// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/results.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace stats1 {
namespace {

// Fills one %d into the pattern; 96 bytes hold the longest pattern here with any int, and snprintf
// would cut a longer text rather than write past the buffer.
std::string Format(const char* pattern, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

// At the largest int the count stays put: OneMore(2147483647) is 2147483647, never a negative
// number.
int OneMore(int count) { return count < std::numeric_limits<int>::max() ? count + 1 : count; }

void AddWin(game2::SettingsFields& stored)
{
    stored.GamesWon = OneMore(stored.GamesWon);
    stored.StreakType = int(game2::StreakKind::Wins);
    stored.StreakWins = OneMore(stored.StreakWins);
    // A win breaks any losing streak: after two losses StreakWins is already 0 from AddLoss, so a
    // win makes it 1 and StreakLosses 0.
    stored.StreakLosses = 0;
}

void AddLoss(game2::SettingsFields& stored)
{
    stored.GamesLost = OneMore(stored.GamesLost);
    stored.StreakType = int(game2::StreakKind::Losses);
    stored.StreakLosses = OneMore(stored.StreakLosses);
    stored.StreakWins = 0;
}

void ClearStored(game2::SettingsFields& stored)
{
    stored.GamesWon = 0;
    stored.GamesLost = 0;
    stored.StreakType = int(game2::StreakKind::None);
    stored.StreakWins = 0;
    stored.StreakLosses = 0;
}

void CountWin(game2::SettingsFields& stored, int& sessionWon)
{
    // Only memory changes here; writing the stored counters is left to the caller.
    sessionWon = OneMore(sessionWon);
    AddWin(stored);
}

void CountLoss(game2::SettingsFields& stored, int& sessionLost)
{
    sessionLost = OneMore(sessionLost);
    AddLoss(stored);
}

void ClearResults(game2::SettingsFields& stored, int& sessionWon, int& sessionLost)
{
    ClearStored(stored);
    sessionWon = 0;
    sessionLost = 0;
}

// Worked: 2 won and 1 lost give 200 / 3 = 66; 0 won and 3 lost give -300 / 3 = -100. Hand-edited
// counts with neither above 0, such as -2 and 0, give 0.
int WinPercent(int won, int lost)
{
    // 64 bits: counts near the 32-bit limit times 100 must not overflow.
    const std::int64_t w = won;
    const std::int64_t l = lost;
    const std::int64_t games = w + l;
    if (games == 0)
        return 0;
    std::int64_t percent = 0;
    if (w > 0)
        percent = w * 100 / games;
    else if (l > 0)
        percent = -(l * 100) / games;
    // Hand-edited counts can push the quotient past int: won 2147483647 and lost -2147483646 sum
    // to 1, giving 214748364700 before the clamp.
    return static_cast<int>(
        std::clamp<std::int64_t>(percent, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string SessionPercentText(int percent) { return Format("This session:                 %d%%", percent); }

std::string TotalPercentText(int percent) { return Format("Totals:                             %d%%", percent); }

std::string WonText(int count) { return Format("won:     %d", count); }

std::string LostText(int count) { return Format("lost:      %d", count); }

std::optional<std::string> CurrentStreakText(int streakType, int streakWins, int streakLosses)
{
    // Values StreakKind does not name reach default and yield nothing.
    switch (static_cast<game2::StreakKind>(streakType)) {
    case game2::StreakKind::None: return "no streaks detected";
    case game2::StreakKind::Wins:
        // A streak of one gets its own wording instead of "1 games in a row".
        if (streakWins == 1)
            return "currently won:  one game";
        return Format("currently won:  %d games in a row", streakWins);
    case game2::StreakKind::Losses:
        if (streakLosses == 1)
            return "currently lost:  one game";
        return Format("currently lost:  %d games in a row", streakLosses);
    default: return std::nullopt;
    }
}

StatsSummary Summarise(const game2::SettingsFields& stored, int sessionWon, int sessionLost)
{
    StatsSummary s;
    // Each percentage is computed once and reused by its text line.
    s.SessionPercent = WinPercent(sessionWon, sessionLost);
    s.TotalPercent = WinPercent(stored.GamesWon, stored.GamesLost);
    s.SessionPercentLine = SessionPercentText(s.SessionPercent);
    s.SessionWonLine = WonText(sessionWon);
    s.SessionLostLine = LostText(sessionLost);
    s.TotalPercentLine = TotalPercentText(s.TotalPercent);
    s.GamesWonLine = WonText(stored.GamesWon);
    s.GamesLostLine = LostText(stored.GamesLost);
    // The streak lengths reuse the won and lost wording of the counts.
    s.StreakWinsLine = WonText(stored.StreakWins);
    s.StreakLossesLine = LostText(stored.StreakLosses);
    s.CurrentStreakLine = CurrentStreakText(stored.StreakType, stored.StreakWins, stored.StreakLosses);
    return s;
}

} // namespace stats1
