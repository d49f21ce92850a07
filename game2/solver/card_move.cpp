// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/card_move.h"

namespace game2::solver {

CardMove DescribeMove(const SearchState& s, const SolverMove& m)
{
    CardMove c;
    // A Room gives up its one card. Otherwise the lifted card is `cards` places from the end: with
    // length 7 and 3 cards it is index 4, the top of those travelling.
    if (m.fromKind == PlaceKind::Room)
        c.card = s.room[m.from];
    else
        c.card = s.cards[m.from][s.length[m.from] - m.cards];
    switch (m.toKind) {
    case PlaceKind::Pile: c.target = CardMove::Target::Pile; break;
    case PlaceKind::Room: c.target = CardMove::Target::Room; break;
    case PlaceKind::Column:
        // `onto` stays 0 and `several` false for the other targets, so == compares those moves by
        // card and target alone.
        if (m.toEmptyColumn) {
            c.target = CardMove::Target::EmptyColumn;
            c.several = m.cards > 1;
        } else {
            c.target = CardMove::Target::OnCard;
            c.onto = s.cards[m.to][s.length[m.to] - 1];
        }
        break;
    }
    return c;
}

std::optional<SolverMove> FindMove(const SearchState& s, const CardMove& wanted)
{
    // Only moves that lift the wanted card are worth describing.
    SolverMove moves[MaxMovesPerPosition];
    const int count = ListMoves(s, moves);
    for (int i = 0; i < count; ++i) {
        const SolverMove& m = moves[i];
        const int lifted = m.fromKind == PlaceKind::Room ? s.room[m.from] : s.cards[m.from][s.length[m.from] - m.cards];
        // The cheap lifted-card test filters first; the first match in ListMoves order is
        // returned.
        if (lifted == wanted.card && DescribeMove(s, m) == wanted)
            return m;
    }
    return std::nullopt;
}

} // namespace game2::solver
