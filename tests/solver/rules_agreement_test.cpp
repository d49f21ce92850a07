// SPDX-License-Identifier: GPL-3.0-or-later
// The solver and the game agree on every move of a position.
//
// By position: on tables reached by random play from numbered deals, with
// every order of the Pile suits, each move the game allows (judged by
// JudgeDropOn and carried out through its own move path, with the
// automatic transfer after it) leads to a position the solver offers, and
// each move the solver offers is one the game allows and leads to the same
// position. A move the solver misses would make it call a winnable deal
// lost and pass over good deals. Positions are compared by the solver's
// fingerprint, which takes the Columns and the Rooms as sets: moves the
// solver leaves out on purpose (a Room's card to another Room, a whole
// Column into an empty Column, a second free Room or empty Column) lead to
// a position it already has.
//
// By move: the solver's list of moves against the game's verdicts, move
// for move, on each table in all 24 orders of the Pile suits, and on walks
// that pile cards onto one Column up to its last slot. Every listed move is
// one JudgeDropOn lets through with the same count of cards (or the answer
// No into an empty Column) and leaves, with the automatic transfer, the
// same cards where the solver leaves them; every move the game allows is
// listed, with its free Room or empty Column the first one and nothing
// between equal places.
#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/solver/search_state.h"
#include "game2/solver/solver_move.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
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
            if (core.empty() || HasFailure() || game2::IsWon(table))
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

namespace {

using game2::solver::SolverMove;
using MoveKey = std::tuple<int, int, int, int, int, bool>;

MoveKey KeyOf(const SolverMove& m)
{
    return {static_cast<int>(m.fromKind), m.from, static_cast<int>(m.toKind), m.to, m.cards, m.toEmptyColumn};
}

game2::Place PlaceOf(game2::solver::PlaceKind kind, int index)
{
    switch (kind) {
    case game2::solver::PlaceKind::Column: return game2::ColumnPlace(index);
    case game2::solver::PlaceKind::Room: return game2::RoomPlace(index);
    case game2::solver::PlaceKind::Pile: return game2::PilePlace(index);
    }
    return {};
}

// `table` with its Piles in suit order `order`: each Pile holds what the
// Pile of its suit held, so the same play under that order leads here.
Table WithPileOrder(const Table& table, const std::array<int, 4>& order)
{
    Table t = table;
    const int suits[4] = {order[0], order[1], order[2], order[3]};
    game2::SetPileSuits(t, suits);
    for (int p = 0; p < game2::PileCount; ++p)
        for (int q = 0; q < game2::PileCount; ++q)
            if (table.PileSuit[q] == order[p]) {
                t.Piles[p].occupied = table.Piles[q].occupied;
                t.Piles[p].card = table.Piles[q].card;
            }
    return t;
}

int FirstFree(const Table& t, game2::solver::PlaceKind kind)
{
    if (kind == game2::solver::PlaceKind::Room) {
        for (int i = 0; i < game2::RoomCount; ++i)
            if (!t.Rooms[i].occupied)
                return i;
    } else {
        for (int k = 0; k < game2::ColumnCount; ++k)
            if (game2::LastSlot(t, k) < 0)
                return k;
    }
    return -1;
}

// What the move check saw, so that the test can show it reached the
// corners it is about.
struct Reached {
    int tables = 0;
    int tallColumns = 0;      // Columns of 17 or 18 cards
    int slotRefusals = 0;     // drops that fit but would pass the last slot ...
    int roomSlotRefusals = 0; // ... of them from a Room
    int cappedDecks = 0;      // Decks onto a Column refused for the capacity
    int emptyColumnCuts = 0;  // runs cut to the free places into an empty Column
    int pileMoves = 0;        // moves onto a Pile, empty or not
    int heldAfterMove = 0;    // moves after which the automatic transfer is still held
};

// The moves the game allows on `t`, named as the solver names them: the
// first free Room or empty Column for any of them, no Room card to another
// Room, no whole Column into an empty Column.
std::set<MoveKey> GameMoves(const Table& t, Reached& reached)
{
    using SK = game2::solver::PlaceKind;
    std::set<MoveKey> moves;
    const int firstRoom = FirstFree(t, SK::Room);
    const int firstEmpty = FirstFree(t, SK::Column);
    auto judge = [&](SK fromKind, int from, int length) {
        Table held = t;
        if (!game2::SelectCard(held, fromKind == SK::Room ? game2::Selection::Room : game2::Selection::Column, from))
            return;
        auto drop = [&](int to, game2::Place place) {
            const game2::PlaceDrop d = game2::JudgeDropOn(held, place);
            if (d.kind != game2::PlaceDropKind::Target)
                return;
            const game2::DropVerdict& v = d.verdict;
            if (d.target.kind == game2::TargetKind::Column && v.cards > 0 &&
                game2::LastSlot(held, to) + v.cards >= game2::ColumnSlots) {
                ++reached.slotRefusals;
                reached.roomSlotRefusals += fromKind == SK::Room;
            } else if (v.fit == game2::DropFit::RefusedCapacity) {
                ++reached.cappedDecks;
            }
            if (v.fit != game2::DropFit::Fits)
                return;
            switch (d.target.kind) {
            case game2::TargetKind::FreeRoom:
                if (fromKind != SK::Room)
                    moves.insert(KeyOf({fromKind, from, SK::Room, firstRoom, 1, false}));
                break;
            case game2::TargetKind::Pile: moves.insert(KeyOf({fromKind, from, SK::Pile, to, 1, false})); break;
            case game2::TargetKind::Column:
                moves.insert(KeyOf({fromKind, from, SK::Column, to, v.cards, false}));
                break;
            case game2::TargetKind::EmptyColumn:
                reached.emptyColumnCuts += v.cards < v.measured;
                for (const int cards : {v.cards, 1})
                    if ((cards == 1 || v.askMoreThanOne) && !(fromKind == SK::Column && cards == length))
                        moves.insert(KeyOf({fromKind, from, SK::Column, firstEmpty, cards, true}));
                break;
            }
        };
        for (int k = 0; k < game2::ColumnCount; ++k)
            if (!(fromKind == SK::Column && k == from))
                drop(k, game2::ColumnPlace(k));
        for (int i = 0; i < game2::RoomCount; ++i)
            if (!(fromKind == SK::Room && i == from))
                drop(i, game2::RoomPlace(i));
        for (int p = 0; p < game2::PileCount; ++p)
            drop(p, game2::PilePlace(p));
    };
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const int length = game2::LastSlot(t, k) + 1;
        reached.tallColumns += length >= game2::ColumnSlots - 1;
        if (length > 0)
            judge(SK::Column, k, length);
    }
    for (int i = 0; i < game2::RoomCount; ++i)
        if (t.Rooms[i].occupied)
            judge(SK::Room, i, 1);
    return moves;
}

// The cards of two solver states, place by place, and the automatic
// transfer's values.
::testing::AssertionResult SameState(const game2::solver::SearchState& a, const game2::solver::SearchState& b)
{
    for (int k = 0; k < game2::ColumnCount; ++k) {
        if (a.length[k] != b.length[k])
            return ::testing::AssertionFailure()
                << "Column " << k + 1 << " holds " << int{a.length[k]} << " and " << int{b.length[k]} << " cards";
        for (int i = 0; i < a.length[k]; ++i)
            if (a.cards[k][i] != b.cards[k][i])
                return ::testing::AssertionFailure() << "Column " << k + 1 << " differs in slot " << i;
    }
    for (int i = 0; i < game2::RoomCount; ++i)
        if (a.room[i] != b.room[i])
            return ::testing::AssertionFailure() << "Room " << i + 1 << " differs";
    for (int p = 0; p < game2::PileCount; ++p)
        if (a.pileTop[p] != b.pileTop[p] || a.pileSuit[p] != b.pileSuit[p])
            return ::testing::AssertionFailure() << "Pile " << p + 1 << " differs";
    if (a.nextRank != b.nextRank || a.held != b.held || a.complete != b.complete || a.up != b.up)
        return ::testing::AssertionFailure() << "NextRank " << int{a.nextRank} << "/" << int{b.nextRank} << ", held "
                                             << a.held << "/" << b.held << ", marks or cards up differ";
    return ::testing::AssertionSuccess();
}

// The solver's list on `t` against the game's verdicts, both ways, and
// each listed move played by both. The solver's moves, for the walk.
std::vector<SolverMove> CompareMoveLists(const Table& t, Reached& reached)
{
    const std::set<MoveKey> allowed = GameMoves(t, reached);
    const game2::solver::SearchState state = game2::solver::ToSearchState(t);
    std::array<SolverMove, game2::solver::MaxMovesPerPosition> buffer{};
    const int count = game2::solver::ListMoves(state, buffer.data());
    std::vector<SolverMove> listed(buffer.begin(), buffer.begin() + count);
    std::set<MoveKey> offered;
    for (const SolverMove& m : listed) {
        EXPECT_TRUE(offered.insert(KeyOf(m)).second) << "listed twice: " << game2::solver::FormatMove(m);
        EXPECT_TRUE(allowed.count(KeyOf(m)) > 0)
            << "the game does not allow " << game2::solver::FormatMove(m) << " (" << m.cards << " cards)";
        reached.pileMoves += m.toKind == game2::solver::PlaceKind::Pile;

        Table after = t;
        if (!game2::PlayMove(after, game2::CardLayout{}, PlaceOf(m.fromKind, m.from), PlaceOf(m.toKind, m.to),
                             m.cards)) {
            ADD_FAILURE() << "the game refuses to make " << game2::solver::FormatMove(m);
            continue;
        }
        game2::TransferAll(after);
        game2::solver::SearchState next = state;
        game2::solver::PlayMove(next, m);
        reached.heldAfterMove += next.held;
        EXPECT_TRUE(SameState(game2::solver::ToSearchState(after), next))
            << "after " << game2::solver::FormatMove(m) << " (" << m.cards << " cards)";
    }
    for (const MoveKey& key : allowed)
        EXPECT_TRUE(offered.count(key) > 0)
            << "the solver misses "
            << game2::solver::FormatMove({static_cast<game2::solver::PlaceKind>(std::get<0>(key)), std::get<1>(key),
                                          static_cast<game2::solver::PlaceKind>(std::get<2>(key)), std::get<3>(key),
                                          std::get<4>(key), std::get<5>(key)})
            << " (" << std::get<4>(key) << " cards)";
    ++reached.tables;
    return listed;
}

// A table with a tower: Column 1 holds junk and then an ordered run from a
// King down, 16 to 18 cards in all; Column 2 ends in a run that continues
// the tower's, 1 to 3 cards, so that its Decks meet the last slot; now and
// then the first card of that run waits in Room 4 instead. The
// Aces are up; the other cards lie at random in the other Columns and the
// Rooms, some of which stay empty, so the capacity varies too.
Table TowerTable(std::mt19937& random)
{
    Table t;
    game2::ClearTable(t, game2::CardLayout{});
    game2::SetPileSuits(t, game2::DefaultPileSuits);
    for (int p = 0; p < game2::PileCount; ++p) {
        t.Piles[p].occupied = 1;
        t.Piles[p].card = t.PileSuit[p]; // the Ace of the Pile's suit
        t.OnPile[0][p] = 1;
    }
    t.OnPile[0][game2::RankCompleteMark] = 1;
    t.NextRank = 1;
    t.CardsLeft = 48;
    t.GameRunning = t.GameDealt = true;
    t.AutoTransferHeld = false;

    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    bool used[52] = {true, true, true, true};
    // The card of `rank` in the colour `black`, of either suit.
    auto take = [&](int rank, bool black) {
        int card = rank * 4 + (black ? 2 : 0) + pick(2);
        if (used[card])
            card ^= 1;
        used[card] = true;
        return card;
    };
    const int length = 16 + pick(3);
    const int bottom = 2 + pick(6); // the tower's run ends at this rank
    std::vector<int> tower;
    std::vector<int> run;
    bool black = pick(2) == 0;
    for (int rank = 12; rank >= bottom; --rank, black = !black)
        tower.push_back(take(rank, black));
    for (int rank = bottom - 1; rank >= std::max(1, bottom - 1 - pick(3)); --rank, black = !black)
        run.push_back(take(rank, black));
    if (pick(3) == 0) {
        t.Rooms[3].occupied = 1;
        t.Rooms[3].card = run.front();
        run.erase(run.begin());
    }
    std::vector<int> rest;
    for (int card = 0; card < 52; ++card)
        if (!used[card])
            rest.push_back(card);
    std::shuffle(rest.begin(), rest.end(), random);

    std::vector<int> columns[game2::ColumnCount];
    columns[0].assign(rest.end() - (length - static_cast<int>(tower.size())), rest.end());
    rest.resize(rest.size() - columns[0].size());
    columns[0].insert(columns[0].end(), tower.begin(), tower.end());
    const int rooms = pick(4);
    for (int i = 0; i < rooms; ++i) {
        t.Rooms[i].occupied = 1;
        t.Rooms[i].card = rest.back();
        rest.pop_back();
    }
    // Columns 3 to 8 with some left empty; Column 2 gets the rest and the run.
    const int empty = pick(3);
    for (int k = 2 + empty; k < game2::ColumnCount && !rest.empty(); ++k)
        for (int n = 1 + pick(7); n > 0 && !rest.empty(); --n) {
            columns[k].push_back(rest.back());
            rest.pop_back();
        }
    columns[1] = rest;
    columns[1].resize(std::min<std::size_t>(columns[1].size(), game2::ColumnSlots - run.size()));
    for (std::size_t i = columns[1].size(); i < rest.size(); ++i) // what did not fit goes to an empty Column
        columns[game2::ColumnCount - 1].push_back(rest[i]);
    columns[1].insert(columns[1].end(), run.begin(), run.end());
    for (int k = 0; k < game2::ColumnCount; ++k)
        for (std::size_t slot = 0; slot < columns[k].size(); ++slot) {
            t.Columns[k].occupied[slot] = 1;
            t.Columns[k].card[slot] = columns[k][slot];
        }
    game2::TransferAll(t);
    return t;
}

} // namespace

// Each table of each walk is checked in all 24 suit orders of the Piles,
// with the automatic transfer running and held (as after an undo). Walks
// from numbered deals wander over the middle game; walks from tower tables
// start with Columns of 16 to 18 cards, where the last slot refuses Decks.
TEST(RulesAgreement, TheSolversMoveListIsTheGamesVerdictsInEveryPileOrder)
{
    const std::vector<std::array<int, 4>> orders = SuitOrders();
    std::mt19937 random(1213);
    Reached reached;
    for (int walk = 0; walk < 40; ++walk) {
        const bool tower = walk % 2 == 1;
        Table table = tower ? TowerTable(random)
                            : game2::NumberedTable(static_cast<std::uint32_t>(201 + walk), game2::CardLayout{},
                                                   game2::DefaultPileSuits);
        game2::TransferAll(table);
        for (int step = 0; step < (tower ? 12 : 40) && !game2::IsWon(table); ++step) {
            SCOPED_TRACE(std::string(tower ? "tower table " : "deal ") + std::to_string(tower ? walk : 201 + walk) +
                         ", step " + std::to_string(step));
            for (const std::array<int, 4>& order : orders) {
                SCOPED_TRACE("suit order " + std::to_string(order[0]) + std::to_string(order[1]) +
                             std::to_string(order[2]) + std::to_string(order[3]));
                Table variant = WithPileOrder(table, order);
                CompareMoveLists(variant, reached);
                variant.AutoTransferHeld = true;
                CompareMoveLists(variant, reached);
                if (HasFailure())
                    return;
            }
            const std::vector<SolverMove> moves = CompareMoveLists(table, reached);
            if (moves.empty())
                break;
            const SolverMove& m = moves[random() % moves.size()];
            ASSERT_TRUE(game2::PlayMove(table, game2::CardLayout{}, PlaceOf(m.fromKind, m.from),
                                        PlaceOf(m.toKind, m.to), m.cards));
            game2::TransferAll(table);
        }
    }
    std::printf("tables %d, tall Columns %d, slot refusals %d (from a Room %d), capped Decks %d, empty Column cuts %d, "
                "Pile moves %d, "
                "held after a move %d\n",
                reached.tables, reached.tallColumns, reached.slotRefusals, reached.roomSlotRefusals,
                reached.cappedDecks, reached.emptyColumnCuts, reached.pileMoves, reached.heldAfterMove);
    EXPECT_GT(reached.tables, 20000);
    EXPECT_GT(reached.tallColumns, 1000);
    EXPECT_GT(reached.slotRefusals, 100);
    EXPECT_GT(reached.roomSlotRefusals, 10);
    EXPECT_GT(reached.cappedDecks, 1000);
    EXPECT_GT(reached.emptyColumnCuts, 100);
    EXPECT_GT(reached.pileMoves, 1000);
    EXPECT_GT(reached.heldAfterMove, 100);
}
