// SPDX-License-Identifier: GPL-3.0-or-later
// A short run of random play with the game loop running; the long run of a
// million events is tests/long/random_play_long_test.cpp.
#include "tests/game2/random_play.h"

TEST_F(RandomPlayTest, RandomPlayKeepsTheTableAndTheStoreWhole)
{
    const RandomPlayReport report = Play(6000, 20261212);
    EXPECT_EQ(report.breaks, 0);
    // The run must really have played: several games, many moves.
    EXPECT_GE(report.games, 3);
    EXPECT_GT(report.moves, 100);
    RecordProperty("events", static_cast<int>(report.events));
    RecordProperty("games", report.games);
    RecordProperty("events_per_second", static_cast<int>(report.eventsPerSecond));
}
