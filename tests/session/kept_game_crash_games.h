// SPDX-License-Identifier: GPL-3.0-or-later
// The games the kept-game crash test writes and expects to read back whole:
// a numbered deal with a history of `moves` steps, each a move the rules
// allow from the dealt table.
#pragma once

#include "game2/core/deal.h"
#include "game2/core/kept_game.h"

namespace tests {

inline game2::KeptGame CrashGame(std::uint32_t deal, std::size_t moves)
{
    const game2::CardLayout layout;
    const game2::Table dealt = game2::NumberedTable(deal, layout, game2::DefaultPileSuits);
    game2::KeptGame game;
    game.deal = deal;
    game.playingSeconds = 60.0 * deal;
    game.table = game2::PositionOf(dealt);
    // The first move the dealt table allows, a Column's card into Room 1.
    for (int k = 0; k < game2::ColumnCount; ++k) {
        game2::Table t = dealt;
        const game2::HistoryMove move{game2::ColumnPlace(k), game2::RoomPlace(0), 1};
        if (game2::PlayMove(t, layout, move.from, move.to, move.cards)) {
            game.undo.assign(moves, game2::HistoryStep{game.table, move});
            break;
        }
    }
    return game;
}

} // namespace tests
