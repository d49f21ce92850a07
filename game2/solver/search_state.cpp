// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/search_state.h"

#include "game2/core/cards.h"
#include "game2/core/rules.h"

#include <algorithm>
#include <bit>

namespace game2::solver {

namespace {

constexpr std::uint64_t Bit(int card) { return std::uint64_t{1} << card; }

// Inline asked for by name: without it the compiler keeps a call here,
// on the solver's hottest path.
inline bool PileTakesCard(const SearchState& s, int pile, int card)
{
    const int top = s.pileTop[pile];
    return PileTakes(top != NoCardHere, top, s.pileSuit[pile], card);
}

int FirstPileTaking(const SearchState& s, int card)
{
    return FirstPileWhere([&](int pile) { return PileTakesCard(s, pile, card); });
}

// Length of the ordered run at the bottom of a Column: each card one rank
// lower than the card above it and of the other colour.
int RunLength(const SearchState& s, int column)
{
    const int n = s.length[column];
    int run = n > 0 ? 1 : 0;
    while (run < n && FitsOn(s.cards[column][n - run], s.cards[column][n - run - 1]))
        ++run;
    return run;
}

bool EndsHold(const SolverMove& m)
{
    return MoveEndsHold(m.fromKind == PlaceKind::Room, m.toKind == PlaceKind::Room,
                        m.toKind == PlaceKind::Column && m.toEmptyColumn);
}

void SendUp(SearchState& s, int card, int pile)
{
    s.pileTop[pile] = static_cast<std::uint8_t>(card);
    s.up |= Bit(card);
}

// The rank bookkeeping of one step (ScanRankMarks). True when something
// was marked; `won` when the Kings completed.
bool ScanRanks(SearchState& s, bool& won)
{
    bool marked = false;
    int nextRank = s.nextRank;
    won = !ScanRankMarks(
        nextRank, [&](int r) { return (s.complete & (1u << r)) != 0; },
        [&](int r) {
            const std::uint64_t four = std::uint64_t{0xF} << (4 * r);
            return (s.up & four) == four;
        },
        [&](int r) {
            s.complete = static_cast<std::uint16_t>(s.complete | (1u << r));
            marked = true;
        });
    s.nextRank = static_cast<std::uint8_t>(nextRank);
    return marked || won;
}

// One card of the step: an exposed Column card that is an Ace or of
// NextRank, Columns first, then a Room card of NextRank.
bool TransferOne(SearchState& s)
{
    for (int k = 0; k < ColumnCount; ++k) {
        const int n = s.length[k];
        if (n == 0)
            continue;
        const int card = s.cards[k][n - 1];
        if (!GoesUpFromColumn(card, s.nextRank))
            continue;
        const int pile = FirstPileTaking(s, card);
        if (pile < 0)
            continue;
        --s.length[k];
        SendUp(s, card, pile);
        return true;
    }
    for (int i = 0; i < RoomCount; ++i) {
        const int card = s.room[i];
        if (card == NoCardHere || !GoesUpFromRoom(card, s.nextRank))
            continue;
        const int pile = FirstPileTaking(s, card);
        if (pile < 0)
            continue;
        s.room[i] = NoCardHere;
        SendUp(s, card, pile);
        return true;
    }
    return false;
}

std::uint64_t Mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Scores that put the moves most likely to lead to a win first.
constexpr int ScoreToPile = 1000;
constexpr int ScoreRoomToColumn = 600;
constexpr int ScoreColumnToColumn = 500;
constexpr int ScoreIntoEmptyMany = 300;
constexpr int ScoreColumnToRoom = 200;
constexpr int ScoreRoomToEmpty = 100;
constexpr int ScoreIntoEmptyOne = 50;

struct Scored {
    SolverMove move;
    int score;
};

} // namespace

int Promise(const SearchState& s, const PromiseWeights& w)
{
    if (s.Won())
        return 1 << 20;
    int score = w.cardUp * std::popcount(s.up);
    score += w.freeRoom * s.FreeRooms() + w.emptyColumn * s.EmptyColumns();
    for (int k = 0; k < ColumnCount; ++k) {
        const int n = s.length[k];
        // Cards that lie on no fitting card block what is under them, and
        // a card above a low one the more the nearer that one is to going
        // up.
        int lowest = RankCount;
        for (int i = 0; i < n; ++i) {
            const int card = s.cards[k][i];
            if (i > 0 && !FitsOn(card, s.cards[k][i - 1]))
                score -= w.misplaced;
            lowest = std::min(lowest, CardRank(card));
            if (i > 0 && CardRank(card) > lowest)
                score -= w.covering + std::max(0, w.coveringLow - (lowest - s.nextRank));
        }
    }
    return score;
}

int SearchState::FreeRooms() const
{
    int free = 0;
    for (std::uint8_t card : room)
        free += card == NoCardHere;
    return free;
}

int SearchState::EmptyColumns() const
{
    int empty = 0;
    for (std::uint8_t n : length)
        empty += n == 0;
    return empty;
}

SearchState ToSearchState(const Table& table)
{
    SearchState s{};
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(table, k);
        for (int slot = 0; slot <= last; ++slot)
            s.cards[k][slot] = static_cast<std::uint8_t>(table.Columns[k].card[slot]);
        s.length[k] = static_cast<std::uint8_t>(last + 1);
    }
    for (int i = 0; i < RoomCount; ++i)
        s.room[i] = table.Rooms[i].occupied ? static_cast<std::uint8_t>(table.Rooms[i].card) : NoCardHere;
    for (int p = 0; p < PileCount; ++p) {
        s.pileTop[p] = table.Piles[p].occupied ? static_cast<std::uint8_t>(table.Piles[p].card) : NoCardHere;
        s.pileSuit[p] = static_cast<std::uint8_t>(table.PileSuit[p]);
    }
    for (int r = 0; r < RankCount; ++r) {
        for (int suit = 0; suit < 4; ++suit)
            if (table.OnPile[r][suit])
                s.up |= Bit(r * 4 + suit);
        if (table.OnPile[r][RankCompleteMark])
            s.complete = static_cast<std::uint16_t>(s.complete | (1u << r));
    }
    s.nextRank = static_cast<std::uint8_t>(std::clamp(table.NextRank, 0, RankCount));
    s.held = table.AutoTransferHeld;
    return s;
}

void RunAutoTransfer(SearchState& s)
{
    if (s.held || s.Won())
        return;
    for (;;) {
        bool won = false;
        const bool marked = ScanRanks(s, won);
        if (won)
            return;
        if (!TransferOne(s) && !marked)
            return;
    }
}

namespace {

// The moves of one position, gathered with their scores: from the Rooms,
// from the Columns to the Piles, a Room and other Columns, and into an
// empty Column; sorted best first.
class MoveList {
public:
    explicit MoveList(const SearchState& s)
        : s_(s), freeRooms_(s.FreeRooms()), emptyColumns_(s.EmptyColumns()),
          capacity_(TransferCapacity(freeRooms_, emptyColumns_))
    {
        // Of several free Rooms or empty Columns only the first is offered.
        for (int i = RoomCount - 1; i >= 0; --i)
            if (s.room[i] == NoCardHere)
                firstFreeRoom_ = i;
        for (int k = ColumnCount - 1; k >= 0; --k)
            if (s.length[k] == 0)
                firstEmptyColumn_ = k;
    }

    void FromRoom(int i)
    {
        const int card = s_.room[i];
        if (card == NoCardHere)
            return;
        for (int p = 0; p < PileCount; ++p)
            if (PileTakesCard(s_, p, card))
                Add(PlaceKind::Room, i, PlaceKind::Pile, p, 1, false, ScoreToPile);
        for (int k = 0; k < ColumnCount; ++k) {
            const int n = s_.length[k];
            // A Column whose last card is in the last slot takes no more.
            if (n > 0 && ColumnHolds(n - 1, 1) && FitsOn(card, s_.cards[k][n - 1]))
                Add(PlaceKind::Room, i, PlaceKind::Column, k, 1, false, ScoreRoomToColumn);
        }
        if (firstEmptyColumn_ >= 0)
            Add(PlaceKind::Room, i, PlaceKind::Column, firstEmptyColumn_, 1, true, ScoreRoomToEmpty);
    }

    void FromColumn(int l)
    {
        const int n = s_.length[l];
        if (n == 0)
            return;
        const int exposed = s_.cards[l][n - 1];
        for (int p = 0; p < PileCount; ++p)
            if (PileTakesCard(s_, p, exposed))
                Add(PlaceKind::Column, l, PlaceKind::Pile, p, 1, false, ScoreToPile);
        if (firstFreeRoom_ >= 0 && RoomTakes(exposed))
            Add(PlaceKind::Column, l, PlaceKind::Room, firstFreeRoom_, 1, false, ScoreColumnToRoom - n);
        const int run = RunLength(s_, l);
        for (int m = 0; m < ColumnCount; ++m)
            if (m != l && s_.length[m] != 0)
                ColumnToColumn(l, m, run);
        if (firstEmptyColumn_ >= 0)
            IntoEmptyColumn(l, run);
    }

    // Best first, equal scores in the order found; returns how many.
    int SortedInto(SolverMove* out)
    {
        // Insertion sort: the lists are short, and this needs no memory of
        // its own.
        for (int i = 1; i < count_; ++i) {
            const Scored item = list_[i];
            int j = i;
            for (; j > 0 && list_[j - 1].score < item.score; --j)
                list_[j] = list_[j - 1];
            list_[j] = item;
        }
        for (int i = 0; i < count_; ++i)
            out[i] = list_[i].move;
        return count_;
    }

private:
    void Add(PlaceKind fromKind, int from, PlaceKind toKind, int to, int cards, bool toEmpty, int score)
    {
        list_[count_++] = {{fromKind, from, toKind, to, cards, toEmpty}, score};
    }

    // The run of Column `l` whose top card is one rank below Column `m`'s
    // last card, when it may go there.
    void ColumnToColumn(int l, int m, int run)
    {
        const int n = s_.length[l];
        const int targetLength = s_.length[m];
        const int target = s_.cards[m][targetLength - 1];
        const int cards = CardRank(target) - CardRank(s_.cards[l][n - 1]);
        if (cards < 1 || cards > run || !FitsOn(s_.cards[l][n - cards], target))
            return;
        if (!WithinCapacity(cards, capacity_) || !ColumnHolds(targetLength - 1, cards))
            return;
        // Emptying a Column or laying a short remainder bare first.
        Add(PlaceKind::Column, l, PlaceKind::Column, m, cards, false,
            ScoreColumnToColumn + (cards == n ? 100 : 0) - 4 * (n - cards) + cards);
    }

    // Into an empty Column: the run, cut to the free places, or one card.
    // Moving a whole Column there changes nothing.
    void IntoEmptyColumn(int l, int run)
    {
        const int n = s_.length[l];
        const int many = CardsIntoEmptyColumn(run, freeRooms_, emptyColumns_);
        if (many > 1 && many < n)
            Add(PlaceKind::Column, l, PlaceKind::Column, firstEmptyColumn_, many, true,
                ScoreIntoEmptyMany - (n - many));
        if (n > 1)
            Add(PlaceKind::Column, l, PlaceKind::Column, firstEmptyColumn_, 1, true, ScoreIntoEmptyOne - n);
    }

    const SearchState& s_;
    const int freeRooms_;
    const int emptyColumns_;
    const int capacity_;
    int firstFreeRoom_ = -1;
    int firstEmptyColumn_ = -1;
    Scored list_[MaxMovesPerPosition];
    int count_ = 0;
};

} // namespace

int ListMoves(const SearchState& s, SolverMove* out)
{
    MoveList list(s);
    for (int i = 0; i < RoomCount; ++i)
        list.FromRoom(i);
    for (int l = 0; l < ColumnCount; ++l)
        list.FromColumn(l);
    return list.SortedInto(out);
}

void PlayMove(SearchState& s, const SolverMove& m)
{
    int moved[ColumnSlots];
    const int cards = m.cards;
    if (m.fromKind == PlaceKind::Room) {
        moved[0] = s.room[m.from];
        s.room[m.from] = NoCardHere;
    } else {
        const int n = s.length[m.from];
        for (int i = 0; i < cards; ++i)
            moved[i] = s.cards[m.from][n - cards + i];
        s.length[m.from] = static_cast<std::uint8_t>(n - cards);
    }
    switch (m.toKind) {
    case PlaceKind::Pile: SendUp(s, moved[0], m.to); break;
    case PlaceKind::Room: s.room[m.to] = static_cast<std::uint8_t>(moved[0]); break;
    case PlaceKind::Column: {
        const int n = s.length[m.to];
        for (int i = 0; i < cards; ++i)
            s.cards[m.to][n + i] = static_cast<std::uint8_t>(moved[i]);
        s.length[m.to] = static_cast<std::uint8_t>(n + cards);
        break;
    }
    }
    if (EndsHold(m))
        s.held = false;
    RunAutoTransfer(s);
}

Fingerprint FingerprintOf(const SearchState& s)
{
    Fingerprint f;
    for (int k = 0; k < ColumnCount; ++k) {
        const int n = s.length[k];
        if (n == 0)
            continue;
        std::uint64_t a = 0x51ED270B27A3F1C5ull;
        std::uint64_t b = 0x2545F4914F6CDD1Dull;
        for (int i = 0; i < n; ++i) {
            a = (a ^ s.cards[k][i]) * 0x100000001B3ull;
            b = (b + s.cards[k][i] + 1) * 0xC2B2AE3D27D4EB4Full;
        }
        // Summed, so that the order of the Columns does not count.
        f.a += Mix(a ^ n);
        f.b += Mix(b + 0xA5A5A5A5u * n);
    }
    for (std::uint8_t card : s.room)
        if (card != NoCardHere) {
            f.a += Mix(0x1000u + card);
            f.b += Mix(0x7F4A7C15u ^ (std::uint64_t{card} << 40));
        }
    std::uint64_t rest = s.held;
    rest = rest << 8 | s.nextRank;
    rest = rest << 16 | s.complete;
    for (std::uint8_t top : s.pileTop)
        rest = rest << 8 ^ top;
    f.a ^= Mix(rest) ^ Mix(s.up + 0x1234567u);
    f.b ^= Mix(rest ^ 0xDEADBEEFCAFEull) * 3 + Mix(~s.up);
    return f;
}

} // namespace game2::solver
