// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/packed_state.h"

namespace game2::solver {

// Each Column goes in as its length byte followed by its cards, with no gaps between Columns;
// bytes past the last Column keep the zero from p{}.
PackedState Pack(const SearchState& s)
{
    PackedState p{};
    int at = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        p.columns[at++] = s.length[k];
        for (int i = 0; i < s.length[k]; ++i)
            p.columns[at++] = s.cards[k][i];
    }
    for (int i = 0; i < RoomCount; ++i)
        p.room[i] = s.room[i];
    for (int i = 0; i < PileCount; ++i)
        p.pileTop[i] = s.pileTop[i];
    p.nextRank = s.nextRank;
    p.held = s.held;
    p.complete = s.complete;
    p.up = s.up;
    return p;
}

// Reads the bytes in Pack's order; each length read says how many card bytes follow before the
// next Column's length.
SearchState Unpack(const PackedState& p, const SearchState& start)
{
    SearchState s{};
    int at = 0;
    for (int k = 0; k < ColumnCount; ++k) {
        s.length[k] = p.columns[at++];
        for (int i = 0; i < s.length[k]; ++i)
            s.cards[k][i] = p.columns[at++];
    }
    for (int i = 0; i < RoomCount; ++i)
        s.room[i] = p.room[i];
    for (int i = 0; i < PileCount; ++i) {
        s.pileTop[i] = p.pileTop[i];
        s.pileSuit[i] = start.pileSuit[i];
    }
    s.nextRank = p.nextRank;
    s.held = p.held != 0;
    s.complete = p.complete;
    s.up = p.up;
    return s;
}

std::uint32_t PackMove(const SolverMove& m)
{
    // Bit fields: fromKind 0–1, from 2–5, toKind 6–7, to 8–11, cards 12–19, toEmptyColumn 20; a
    // value wider than its field spills into the next. For example, from 3, to 5 and 2 cards add
    // 12, 1280 and 8192.
    return static_cast<std::uint32_t>(m.fromKind) | static_cast<std::uint32_t>(m.from) << 2 |
        static_cast<std::uint32_t>(m.toKind) << 6 | static_cast<std::uint32_t>(m.to) << 8 |
        static_cast<std::uint32_t>(m.cards) << 12 | static_cast<std::uint32_t>(m.toEmptyColumn) << 20;
}

SolverMove UnpackMove(std::uint32_t p)
{
    SolverMove m;
    // The masks match PackMove's field widths, so unpacking a packed move gives it back whenever
    // each field fits its width.
    m.fromKind = static_cast<PlaceKind>(p & 3);
    m.from = static_cast<int>(p >> 2 & 15);
    m.toKind = static_cast<PlaceKind>(p >> 6 & 3);
    m.to = static_cast<int>(p >> 8 & 15);
    m.cards = static_cast<int>(p >> 12 & 255);
    m.toEmptyColumn = (p >> 20 & 1) != 0;
    return m;
}

} // namespace game2::solver
