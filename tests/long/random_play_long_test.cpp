// SPDX-License-Identifier: GPL-3.0-or-later
// A million random events with the game loop running, over one random deal
// after another. Run it with tools/long-tests.sh, best in the sanitizer
// build (tools/test-sanitizers.sh builds build-sanitize/).
#include "tests/game2/random_play.h"

#include <iostream>

TEST_F(RandomPlayTest, MillionRandomEventsKeepTheTableAndTheStoreWhole)
{
    const RandomPlayReport report = Play(1000000, 7071);
    std::cout << "random play: " << report.events << " events in " << report.games << " games, " << report.moves
              << " moves, " << static_cast<long>(report.eventsPerSecond) << " events per second, " << report.breaks
              << " breaks\n";
    EXPECT_EQ(report.breaks, 0);
    EXPECT_GT(report.games, 100);
}
