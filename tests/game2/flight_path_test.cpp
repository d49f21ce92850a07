// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of a card's flight, worked out by hand for the kinds of
// distance: long ones in sixths, a short horizontal one in thirds, a short
// vertical one in one go, and none along a row.
#include "game2/window/flight_path.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> Frames(int fromX, int fromY, int toX, int toY)
{
    std::vector<std::pair<int, int>> frames;
    FlightPath path(fromX, fromY, toX, toY);
    while (path.Next())
        frames.emplace_back(path.X(), path.Y());
    return frames;
}

} // namespace

TEST(FlightPath, FramesForEachKindOfDistance)
{
    using Frames_ = std::vector<std::pair<int, int>>;
    const struct {
        const char* what;
        int fromX, fromY, toX, toY;
        Frames_ frames;
    } cases[] = {
        {"long both ways: sixths, ended when x arrives",
         0,
         0,
         600,
         300,
         {{100, 50}, {200, 100}, {300, 150}, {400, 200}, {500, 250}}},
        {"the same leftwards and up", 600, 300, 0, 0, {{500, 250}, {400, 200}, {300, 150}, {200, 100}, {100, 50}}},
        {"short horizontal: thirds", 0, 0, 100, 400, {{33, 133}, {66, 266}, {99, 399}}},
        {"both short: the vertical step in one go", 0, 0, 100, 100, {{33, 100}}},
        {"along a row: no frame", 0, 100, 600, 100, {}},
        {"straight down: no frame", 50, 0, 50, 500, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Frames(c.fromX, c.fromY, c.toX, c.toY), c.frames) << c.what;
}
