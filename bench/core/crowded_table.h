// SPDX-License-Identifier: GPL-3.0-or-later
// A crowded table for the scan benchmarks: every Room full, no empty
// Column, four long ordered runs, and nothing that may go up.
#pragma once

#include "game2/core/table.h"
#include "tests/support/table_layout.h"

#include <vector>

namespace game2::bench {

// Queen of `suit` down to the Three, the colours alternating.
inline std::vector<int> LongRun(int suit)
{
    const int other = suit < 2 ? suit + 2 : suit - 2; // a suit of the other colour
    std::vector<int> run;
    for (int face = 12; face >= 3; --face)
        run.push_back(layout::Card(face, (12 - face) % 2 == 0 ? suit : other));
    return run;
}

// Columns 0..3: ten-card runs from the Queens down to the Threes. Columns
// 4..7: a King on an Ace. Rooms: the four Twos. Each run is walked to its
// top against every King (the Queens fit on two of them, but a run of ten
// is more than the table can carry), the Twos fit on the Threes, and no
// card qualifies for a Pile while the Aces are buried.
inline Table CrowdedTable()
{
    const CardLayout at;
    Table t;
    ClearTable(t, at);
    t.CardsLeft = 52;
    t.NextRank = 1;
    t.GameRunning = true;
    t.AutoTransferHeld = false;
    for (int suit = 0; suit < 4; ++suit) {
        layout::LayColumn(t, at, suit, LongRun(suit));
        layout::LayColumn(t, at, 4 + suit, {layout::Card(1, suit), layout::Card(13, suit)});
        t.Rooms[suit].occupied = 1;
        t.Rooms[suit].card = layout::Card(2, suit);
    }
    return t;
}

} // namespace game2::bench
