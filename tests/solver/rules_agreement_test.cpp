// SPDX-License-Identifier: GPL-3.0-or-later
// The solver and the game agree on every move of a position: on tables
// reached by random play from numbered deals, with every order of the Pile
// suits, each move the game allows (judged by JudgeDropOn and carried out
// through its own move path, with the automatic transfer after it) leads to
// a position the solver offers, and each move the solver offers is one the
// game allows and leads to the same position. A move the solver misses
// would make it call a winnable deal lost and pass over good deals.
//
// Positions are compared by the solver's fingerprint, which takes the
// Columns and the Rooms as sets: moves the solver leaves out on purpose
// (a Room's card to another Room, a whole Column into an empty Column, a
// second free Room or empty Column) lead to a position it already has.
#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/solver/search_state.h"
#include "game2/solver/solver_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using game2::Place;
using game2::Table;
using Key = std::pair<std::uint64_t, std::uint64_t>;

Key KeyOf(const game2::solver::SearchState& state)
{
    const game2::solver::Fingerprint f = game2::solver::FingerprintOf(state);
    return {f.a, f.b};
}

struct CoreMove {
    Place from;
    Place to;
    int cards = 0;
    Table after;
};

std::string Name(const CoreMove& m)
{
    std::ostringstream out;
    out << game2::PlaceName(m.from) << " -> " << game2::PlaceName(m.to) << " (" << m.cards << ")";
    return out.str();
}

// Every move the game allows on `table`, each with both answers to "Move
// more than one card ?" where it asks, and the table after it once the
// automatic transfer has run.
std::vector<CoreMove> CoreMoves(const Table& table)
{
    const game2::CardLayout layout;
    std::vector<Place> sources;
    std::vector<Place> targets;
    for (int k = 0; k < game2::ColumnCount; ++k) {
        targets.push_back(game2::ColumnPlace(k));
        if (game2::LastSlot(table, k) >= 0)
            sources.push_back(game2::ColumnPlace(k));
    }
    for (int i = 0; i < game2::RoomCount; ++i) {
        targets.push_back(game2::RoomPlace(i));
        if (table.Rooms[i].occupied)
            sources.push_back(game2::RoomPlace(i));
    }
    for (int i = 0; i < game2::PileCount; ++i)
        targets.push_back(game2::PilePlace(i));

    std::vector<CoreMove> moves;
    for (const Place from : sources) {
        Table held = table;
        const auto kind = from.kind == game2::PlaceKind::Column ? game2::Selection::Column : game2::Selection::Room;
        if (!game2::SelectCard(held, kind, from.index))
            continue;
        for (const Place to : targets) {
            if (to == from)
                continue;
            const game2::PlaceDrop drop = game2::JudgeDropOn(held, to);
            if (drop.kind != game2::PlaceDropKind::Target || drop.verdict.fit != game2::DropFit::Fits)
                continue;
            std::vector<int> answers{drop.verdict.cards};
            if (drop.verdict.askMoreThanOne && drop.verdict.cards > 1)
                answers.push_back(1);
            for (const int cards : answers) {
                CoreMove move{from, to, cards, table};
                if (!game2::PlayMove(move.after, layout, from, to, cards)) {
                    ADD_FAILURE() << "the game judged " << Name(move) << " to fit but refused to make it";
                    continue;
                }
                game2::TransferAll(move.after);
                moves.push_back(move);
            }
        }
    }
    return moves;
}

// The positions the solver's moves lead to.
std::vector<std::pair<game2::solver::SolverMove, Key>> SolverMoves(const Table& table)
{
    const game2::solver::SearchState state = game2::solver::ToSearchState(table);
    std::array<game2::solver::SolverMove, game2::solver::MaxMovesPerPosition> buffer{};
    const int count = game2::solver::ListMoves(state, buffer.data());
    std::vector<std::pair<game2::solver::SolverMove, Key>> moves;
    for (int i = 0; i < count; ++i) {
        game2::solver::SearchState next = state;
        game2::solver::PlayMove(next, buffer[i]);
        moves.emplace_back(buffer[i], KeyOf(next));
    }
    return moves;
}

// Every order of the four suits on the Piles.
std::vector<std::array<int, 4>> SuitOrders()
{
    std::array<int, 4> order{0, 1, 2, 3};
    std::vector<std::array<int, 4>> orders;
    do {
        orders.push_back(order);
    } while (std::next_permutation(order.begin(), order.end()));
    return orders;
}

} // namespace

TEST(RulesAgreement, TheSolverOffersExactlyTheMovesTheGameAllows)
{
    const std::vector<std::array<int, 4>> orders = SuitOrders();
    std::mt19937 random(20261213);
    int positions = 0;
    int movesCompared = 0;
    for (std::uint32_t deal = 1; deal <= 96; ++deal) {
        const std::array<int, 4>& order = orders[deal % orders.size()];
        const int suits[4] = {order[0], order[1], order[2], order[3]};
        Table table = game2::NumberedTable(deal, game2::CardLayout{}, suits);
        game2::TransferAll(table);
        for (int step = 0; step < 80; ++step) {
            SCOPED_TRACE("deal " + std::to_string(deal) + ", step " + std::to_string(step));
            const std::vector<CoreMove> core = CoreMoves(table);
            const auto solver = SolverMoves(table);
            const Key start = KeyOf(game2::solver::ToSearchState(table));
            std::set<Key> offered;
            for (const auto& [move, key] : solver)
                offered.insert(key);
            std::set<Key> allowed{start};
            for (const CoreMove& move : core) {
                const Key key = KeyOf(game2::solver::ToSearchState(move.after));
                allowed.insert(key);
                EXPECT_TRUE(key == start || offered.count(key) > 0)
                    << "the solver misses " << Name(move) << " (suit order " << suits[0] << suits[1] << suits[2]
                    << suits[3] << ")";
            }
            for (const auto& [move, key] : solver)
                EXPECT_TRUE(allowed.count(key) > 0)
                    << "the solver offers " << game2::solver::FormatMove(move) << ", which the game does not allow";
            ++positions;
            movesCompared += static_cast<int>(core.size() + solver.size());
            if (core.empty() || HasFailure() || table.NextRank >= 13)
                break;
            std::uniform_int_distribution<std::size_t> pick(0, core.size() - 1);
            table = core[pick(random)].after;
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(positions, 2000);
    EXPECT_GT(movesCompared, 20000);
}
