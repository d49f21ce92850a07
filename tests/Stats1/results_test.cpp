// SPDX-License-Identifier: GPL-3.0-or-later
// Counting finished games, the percentages and the dialog's lines, without
// any window.
#include "Stats1/results.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using game2::SettingsFields;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Plays a sequence of results ("W" won, "L" lost) onto the counters.
void Play(const std::string& results, SettingsFields& stored, int& sessionWon, int& sessionLost)
{
    for (char r : results) {
        if (r == 'W')
            stats1::CountWin(stored, sessionWon);
        else
            stats1::CountLoss(stored, sessionLost);
    }
}

TEST(ResultsPercent, TruncatesTowardZeroAndTurnsNegativeForLossesOnly)
{
    struct Case {
        int won, lost, percent;
    };
    const Case cases[] = {
        {2, 1, 66},   // truncated, not rounded up to 67
        {1, 2, 33},   // truncated, not rounded
        {0, 3, -100}, // losses only
        {0, 2, -100},
        {0, 0, 0}, // nothing played yet
        {1, 0, 100},
        {2, 3, 40},
        {1, 6, 14},   // 14.28...
        {199, 1, 99}, // 99.5 still 99
        {0, 1, -100},
        // Counters edited by hand: won and lost add up to 0 while one of
        // them is not 0, so there is nothing to divide by.
        {-5, 5, 0},
        {5, -5, 0},
        {-1, 1, 0},
        // Near the 32-bit limit the products must not overflow.
        {INT_MAX, INT_MAX, 50},
        {INT_MAX, 0, 100},
        {0, INT_MAX, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.won << " won, " << c.lost << " lost");
        EXPECT_EQ(stats1::WinPercent(c.won, c.lost), c.percent);
    }
}

TEST(ResultsPercent, ExtremeHandEditedCountersStayWithinTheIntegerRange)
{
    // 2147483647 won against -2147483646 lost is one game in all: the share
    // would be 100 times the largest integer and is held at the largest.
    EXPECT_EQ(stats1::WinPercent(INT_MAX, -(INT_MAX - 1)), INT_MAX);
    // -2147483648 won and 2147483647 lost are -1 games: 100 times the
    // largest integer again, and no overflow on the way.
    EXPECT_EQ(stats1::WinPercent(INT_MIN, INT_MAX), INT_MAX);
    EXPECT_EQ(stats1::WinPercent(INT_MIN, INT_MIN), 0); // neither side above 0
}

TEST(ResultsLines, CarryTheirBlanksExactly)
{
    // "This session:" then 17 blanks, "Totals:" then 29, "won:" then 5,
    // "lost:" then 6.
    struct Case {
        std::string shown, expected;
    };
    const Case cases[] = {
        {stats1::SessionPercentText(66), "This session:" + Blanks(17) + "66%"},
        {stats1::SessionPercentText(-100), "This session:" + Blanks(17) + "-100%"},
        {stats1::SessionPercentText(0), "This session:" + Blanks(17) + "0%"},
        {stats1::TotalPercentText(40), "Totals:" + Blanks(29) + "40%"},
        {stats1::TotalPercentText(-100), "Totals:" + Blanks(29) + "-100%"},
        {stats1::WonText(0), "won:" + Blanks(5) + "0"},
        {stats1::WonText(123), "won:" + Blanks(5) + "123"},
        {stats1::WonText(-4), "won:" + Blanks(5) + "-4"},
        {stats1::LostText(3), "lost:" + Blanks(6) + "3"},
        {stats1::LostText(INT_MAX), "lost:" + Blanks(6) + "2147483647"},
        {stats1::LostText(INT_MIN), "lost:" + Blanks(6) + "-2147483648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.shown, c.expected);
}

TEST(ResultsLines, CurrentStreakByTypeAndLength)
{
    struct Case {
        int type, wins, losses;
        const char* line; // nullptr: the line keeps what it showed
    };
    const Case cases[] = {
        {0, 0, 0, "no streaks detected"},
        {0, 4, 2, "no streaks detected"}, // the type alone decides
        {1, 1, 0, "currently won:  one game"},
        {1, 2, 0, "currently won:  2 games in a row"},
        {1, 17, 5, "currently won:  17 games in a row"},
        {1, 0, 0, "currently won:  0 games in a row"}, // edited by hand
        {2, 0, 1, "currently lost:  one game"},
        {2, 0, 3, "currently lost:  3 games in a row"},
        {2, 1, 12, "currently lost:  12 games in a row"},
        {3, 1, 1, nullptr},
        {-1, 1, 1, nullptr},
        {INT_MAX, 0, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << ", " << c.wins << " won, " << c.losses << " lost");
        const std::optional<std::string> line = stats1::CurrentStreakText(c.type, c.wins, c.losses);
        if (c.line) {
            ASSERT_TRUE(line.has_value());
            EXPECT_EQ(*line, c.line);
        } else {
            EXPECT_FALSE(line.has_value()) << *line;
        }
    }
}

// Sequences of results from a fresh store: the totals, the streak and the
// lines the dialog then shows.
TEST(ResultsCounting, SequencesOfResultsFromAFreshStore)
{
    struct Case {
        const char* results;
        int won, lost, streakType, streakWins, streakLosses;
        int percent;
        const char* streakLine;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0, 0, 0, "no streaks detected"},
        {"W", 1, 0, 1, 1, 0, 100, "currently won:  one game"},
        {"L", 0, 1, 2, 0, 1, -100, "currently lost:  one game"},
        {"WWLLL", 2, 3, 2, 0, 3, 40, "currently lost:  3 games in a row"},
        {"LLWWW", 3, 2, 1, 3, 0, 60, "currently won:  3 games in a row"},
        {"LL", 0, 2, 2, 0, 2, -100, "currently lost:  2 games in a row"},
        {"WLL", 1, 2, 2, 0, 2, 33, "currently lost:  2 games in a row"},
        {"WWL", 2, 1, 2, 0, 1, 66, "currently lost:  one game"},
        {"LWLW", 2, 2, 1, 1, 0, 50, "currently won:  one game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.results);
        SettingsFields stored;
        int sessionWon = 0;
        int sessionLost = 0;
        Play(c.results, stored, sessionWon, sessionLost);
        EXPECT_EQ(stored.GamesWon, c.won);
        EXPECT_EQ(stored.GamesLost, c.lost);
        EXPECT_EQ(stored.StreakType, c.streakType);
        EXPECT_EQ(stored.StreakWins, c.streakWins);
        EXPECT_EQ(stored.StreakLosses, c.streakLosses);
        // A fresh store and a fresh run count the same games.
        EXPECT_EQ(sessionWon, c.won);
        EXPECT_EQ(sessionLost, c.lost);

        const stats1::StatsSummary s = stats1::Summarise(stored, sessionWon, sessionLost);
        EXPECT_EQ(s.TotalPercent, c.percent);
        EXPECT_EQ(s.SessionPercent, c.percent);
        ASSERT_TRUE(s.CurrentStreakLine.has_value());
        EXPECT_EQ(*s.CurrentStreakLine, c.streakLine);
    }
}

// Totals from earlier runs go on; the run's own counts start at 0, and a
// result touches only its own count of the run.
TEST(ResultsCounting, TotalsOfEarlierRunsGoOnAndTheRunCountsItsOwn)
{
    SettingsFields stored;
    stored.GamesWon = 12;
    stored.GamesLost = 7;
    stored.StreakType = 2;
    stored.StreakLosses = 4;
    stored.SpeedSlider = 3;
    stored.PileSuit[0] = 3;
    stored.PileSuit[3] = 0;
    stored.SWBmpPath = "/pictures/side.bmp";
    int sessionWon = 0;
    int sessionLost = 0;

    stats1::CountWin(stored, sessionWon);
    EXPECT_EQ(sessionWon, 1);
    EXPECT_EQ(sessionLost, 0);
    EXPECT_EQ(stored.GamesWon, 13);
    EXPECT_EQ(stored.GamesLost, 7);
    EXPECT_EQ(stored.StreakType, 1);
    EXPECT_EQ(stored.StreakWins, 1);
    EXPECT_EQ(stored.StreakLosses, 0); // the losing streak of 4 is broken

    stats1::CountLoss(stored, sessionLost);
    EXPECT_EQ(sessionWon, 1);
    EXPECT_EQ(sessionLost, 1);
    EXPECT_EQ(stored.GamesWon, 13);
    EXPECT_EQ(stored.GamesLost, 8);
    EXPECT_EQ(stored.StreakType, 2);
    EXPECT_EQ(stored.StreakWins, 0);
    EXPECT_EQ(stored.StreakLosses, 1);

    // The counting leaves the player's preferences alone.
    EXPECT_EQ(stored.SpeedSlider, 3);
    EXPECT_EQ(stored.PileSuit[0], 3);
    EXPECT_EQ(stored.PileSuit[3], 0);
    EXPECT_EQ(stored.SWBmpPath, "/pictures/side.bmp");

    // Each line comes from its own counter.
    const stats1::StatsSummary s = stats1::Summarise(stored, sessionWon, sessionLost);
    EXPECT_EQ(s.SessionPercent, 50);
    EXPECT_EQ(s.TotalPercent, 61); // 1300 / 21
    EXPECT_EQ(s.SessionPercentLine, "This session:" + Blanks(17) + "50%");
    EXPECT_EQ(s.SessionWonLine, "won:" + Blanks(5) + "1");
    EXPECT_EQ(s.SessionLostLine, "lost:" + Blanks(6) + "1");
    EXPECT_EQ(s.TotalPercentLine, "Totals:" + Blanks(29) + "61%");
    EXPECT_EQ(s.GamesWonLine, "won:" + Blanks(5) + "13");
    EXPECT_EQ(s.GamesLostLine, "lost:" + Blanks(6) + "8");
    EXPECT_EQ(s.StreakWinsLine, "won:" + Blanks(5) + "0");
    EXPECT_EQ(s.StreakLossesLine, "lost:" + Blanks(6) + "1");
    EXPECT_EQ(s.CurrentStreakLine, "currently lost:  one game");
}

TEST(ResultsCounting, StreakOfHandEditedTypeIsReplacedByTheNextResult)
{
    SettingsFields stored;
    stored.StreakType = 7;
    stored.StreakWins = 5;
    stored.StreakLosses = 5;
    int sessionWon = 0;
    stats1::CountWin(stored, sessionWon);
    EXPECT_EQ(stored.StreakType, 1);
    EXPECT_EQ(stored.StreakWins, 6);
    EXPECT_EQ(stored.StreakLosses, 0);
}

TEST(ResultsCounting, CountersAtTheLargestValueDoNotWrapToNegative)
{
    SettingsFields stored;
    stored.GamesWon = INT_MAX;
    stored.GamesLost = INT_MAX;
    stored.StreakType = 1;
    stored.StreakWins = INT_MAX;
    int sessionWon = INT_MAX;
    int sessionLost = INT_MAX;
    stats1::CountWin(stored, sessionWon);
    EXPECT_EQ(stored.GamesWon, INT_MAX);
    EXPECT_EQ(stored.StreakWins, INT_MAX);
    EXPECT_EQ(sessionWon, INT_MAX);
    stored.StreakType = 2;
    stored.StreakLosses = INT_MAX;
    stats1::CountLoss(stored, sessionLost);
    EXPECT_EQ(stored.GamesLost, INT_MAX);
    EXPECT_EQ(stored.StreakLosses, INT_MAX);
    EXPECT_EQ(sessionLost, INT_MAX);
}

TEST(ResultsCounting, ClearResultsZeroesEveryCountAndKeepsThePreferences)
{
    SettingsFields stored;
    stored.GamesWon = 9;
    stored.GamesLost = 4;
    stored.StreakType = 1;
    stored.StreakWins = 3;
    stored.StreakLosses = -2;
    stored.TimeDisplay = true;
    stored.SpeedSlider = 2;
    stored.PileSuit[1] = 2;
    stored.PileSuit[2] = 1;
    stored.SWBmpPath = "side.bmp";
    int sessionWon = 5;
    int sessionLost = 6;

    stats1::ClearResults(stored, sessionWon, sessionLost);
    EXPECT_EQ(stored.GamesWon, 0);
    EXPECT_EQ(stored.GamesLost, 0);
    EXPECT_EQ(stored.StreakType, 0);
    EXPECT_EQ(stored.StreakWins, 0);
    EXPECT_EQ(stored.StreakLosses, 0);
    EXPECT_EQ(sessionWon, 0);
    EXPECT_EQ(sessionLost, 0);
    EXPECT_TRUE(stored.TimeDisplay);
    EXPECT_EQ(stored.SpeedSlider, 2);
    EXPECT_EQ(stored.PileSuit[1], 2);
    EXPECT_EQ(stored.PileSuit[2], 1);
    EXPECT_EQ(stored.SWBmpPath, "side.bmp");

    const stats1::StatsSummary s = stats1::Summarise(stored, sessionWon, sessionLost);
    EXPECT_EQ(s.CurrentStreakLine, "no streaks detected");
    EXPECT_EQ(s.SessionPercent, 0);
    EXPECT_EQ(s.TotalPercent, 0);
}

} // namespace
