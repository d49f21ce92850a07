// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/table_position.h"

#include <algorithm>

namespace game2 {

namespace {

// Card numbers run from 0 to 51; the census keeps one flag per number, and PositionFault checks
// cardsLeft against this count less the cards on the Piles.
constexpr int CardCount = 52;

// The index is 0-based and the text 1-based, so kind "Column" with index 2 gives "Column 3".
std::string PlaceText(const char* kind, int index) { return std::string(kind) + " " + std::to_string(index + 1); }

// Counts where each card lies; the first card found twice or not at all
// is the fault.
class CardCensus {
public:
    // IsCard is checked first, so seen_ is never indexed out of range; a card is marked only when
    // this returns empty, so a duplicate is reported at its second place.
    std::string Count(int card, const std::string& where)
    {
        if (!IsCard(card))
            return where + " holds no card of the pack";
        if (seen_[card])
            return "the " + CardText(card) + " lies twice (again in " + where + ")";
        seen_[card] = true;
        return {};
    }
    // Call this only after every place has been counted; it reports the lowest card number that no
    // place holds.
    std::string Missing() const
    {
        for (int card = 0; card < CardCount; ++card)
            if (!seen_[card])
                return "the " + CardText(card) + " is missing";
        return {};
    }

private:
    bool seen_[CardCount] = {};
};

// A Pile shows only its top card, but PileFault has counted every rank below it, so a top of rank
// r or higher means rank r of that suit is up. With tops of ranks 3, 5, 2 and 7 and rank 3, up is
// 3 and the result is false.
bool AllFourUp(const TablePosition& p, int rank)
{
    int up = 0;
    for (std::int8_t top : p.piles)
        if (top != NoPositionCard && CardRank(top) >= rank)
            ++up;
    return up == 4;
}

// Trailing empty slots are allowed, but a card after an empty slot is not: card, empty, card in
// slots 0 to 2 gives a gap.
std::string ColumnFault(const TablePosition& p, int k, CardCensus& census)
{
    bool ended = false;
    for (int s = 0; s < ColumnSlots; ++s) {
        const int card = p.columns[k][s];
        if (card == NoPositionCard) {
            ended = true;
            continue;
        }
        if (ended)
            return PlaceText("Column", k) + " has a gap";
        if (std::string fault = census.Count(card, PlaceText("Column", k)); !fault.empty())
            return fault;
    }
    return {};
}

// A card's number is rank * 4 + suit, so a Pile whose top has rank 2 counts suit, 4 + suit and 8 +
// suit. An empty Pile counts nothing.
std::string PileFault(const TablePosition& p, int i, int suit, CardCensus& census)
{
    const int top = p.piles[i];
    if (top == NoPositionCard)
        return {};
    if (!IsCard(top))
        return PlaceText("Pile", i) + " holds no card of the pack";
    if (CardSuit(top) != suit)
        return PlaceText("Pile", i) + " holds the " + CardText(top) + ", not a card of its suit";
    for (int rank = 0; rank <= CardRank(top); ++rank)
        if (std::string fault = census.Count(rank * 4 + suit, PlaceText("Pile", i)); !fault.empty())
            return fault;
    return {};
}

// A card on its way up (the Pile shows it, its origin still holds it and it
// is not counted yet, see auto_transfer.h) is taken as up.
void SettleCardInFlight(TablePosition& p)
{
    for (std::int8_t top : p.piles) {
        if (top == NoPositionCard)
            continue;
        // A Room holding the card a Pile shows gives the card up and takes it off cardsLeft, so
        // the card is counted once.
        for (std::int8_t& room : p.rooms)
            if (room == top) {
                room = NoPositionCard;
                --p.cardsLeft;
            }
        // Only the last occupied slot of each Column can be in flight: the walk from the bottom
        // stops at the first card it meets, whether or not that card matches.
        for (auto& column : p.columns)
            for (int s = ColumnSlots - 1; s >= 0; --s)
                if (column[s] != NoPositionCard) {
                    if (column[s] == top) {
                        column[s] = NoPositionCard;
                        --p.cardsLeft;
                    }
                    break;
                }
    }
}

} // namespace

TablePosition::TablePosition()
{
    for (auto& column : columns)
        std::fill(std::begin(column), std::end(column), NoPositionCard);
    std::fill(std::begin(rooms), std::end(rooms), NoPositionCard);
    std::fill(std::begin(piles), std::end(piles), NoPositionCard);
}

TablePosition PositionOf(const Table& table)
{
    TablePosition p;
    // Slots up to the one LastSlot reports are copied; the rest keep NoPositionCard from the
    // constructor.
    for (int k = 0; k < ColumnCount; ++k)
        for (int s = 0, last = LastSlot(table, k); s <= last; ++s)
            p.columns[k][s] = static_cast<std::int8_t>(table.Columns[k].card[s]);
    for (int i = 0; i < RoomCount; ++i)
        if (table.Rooms[i].occupied)
            p.rooms[i] = static_cast<std::int8_t>(table.Rooms[i].card);
    for (int i = 0; i < PileCount; ++i)
        if (table.Piles[i].occupied)
            p.piles[i] = static_cast<std::int8_t>(table.Piles[i].card);
    for (int r = 0; r < RankCount; ++r)
        p.rankComplete[r] = table.OnPile[r][RankCompleteMark] ? 1 : 0;
    p.nextRank = table.NextRank;
    p.cardsLeft = table.CardsLeft;
    p.autoTransferHeld = table.AutoTransferHeld;
    // This runs after cardsLeft is copied, so its decrements adjust the table's own count.
    SettleCardInFlight(p);
    return p;
}

void LayPosition(Table& table, const CardLayout& layout, const TablePosition& p)
{
    for (int k = 0; k < ColumnCount; ++k) {
        ColumnRec& column = table.Columns[k];
        column = ColumnRec{};
        // The Column is filled up to its first NoPositionCard, and x and y come from the layout,
        // so a position stores no coordinates.
        for (int s = 0; s < ColumnSlots && p.columns[k][s] != NoPositionCard; ++s) {
            column.occupied[s] = 1;
            column.x[s] = layout.ColumnX(k);
            column.y[s] = layout.SlotY(s);
            column.card[s] = p.columns[k][s];
        }
    }
    const auto layPlace = [&](PlaceRec& place, int card, int x) {
        place = PlaceRec{};
        place.x = x;
        place.y = layout.RowY();
        if (card != NoPositionCard) {
            place.occupied = 1;
            place.card = card;
        }
    };
    for (int i = 0; i < RoomCount; ++i)
        layPlace(table.Rooms[i], p.rooms[i], layout.RoomX(i));
    // OnPile is cleared whole before it is rebuilt. A Pile whose top has rank 4 in suit 2 sets
    // OnPile[0..4][2]; the complete marks are written only after the clearing, so the clearing
    // cannot wipe them.
    for (auto& rank : table.OnPile)
        std::fill(std::begin(rank), std::end(rank), std::uint8_t{0});
    for (int i = 0; i < PileCount; ++i) {
        layPlace(table.Piles[i], p.piles[i], layout.PileX(i));
        if (p.piles[i] != NoPositionCard)
            for (int rank = 0; rank <= CardRank(p.piles[i]); ++rank)
                table.OnPile[rank][CardSuit(p.piles[i])] = 1;
    }
    for (int r = 0; r < RankCount; ++r)
        table.OnPile[r][RankCompleteMark] = p.rankComplete[r];
    table.NextRank = p.nextRank;
    table.CardsLeft = p.cardsLeft;
    table.AutoTransferHeld = p.autoTransferHeld;
    // A position records no held card, so the selection is dropped.
    table.SelectState = Selection::None;
    table.PaintSuspended = false;
    MarkAllChanged(table);
}

std::string PositionFault(const TablePosition& p, const int (&pileSuits)[PileCount])
{
    // Columns, Rooms and Piles share one census, so a card met in two kinds of place is caught;
    // Missing runs only after all three.
    CardCensus census;
    for (int k = 0; k < ColumnCount; ++k)
        if (std::string fault = ColumnFault(p, k, census); !fault.empty())
            return fault;
    for (int i = 0; i < RoomCount; ++i) {
        if (p.rooms[i] == NoPositionCard)
            continue;
        if (std::string fault = census.Count(p.rooms[i], PlaceText("Room", i)); !fault.empty())
            return fault;
        if (IsAce(p.rooms[i]))
            return PlaceText("Room", i) + " holds an Ace";
    }
    // The suit order is checked before PileFault relies on pileSuits.
    if (!IsSuitOrder(pileSuits))
        return "the Piles do not take each suit once";
    int up = 0;
    for (int i = 0; i < PileCount; ++i) {
        if (std::string fault = PileFault(p, i, pileSuits[i], census); !fault.empty())
            return fault;
        if (p.piles[i] != NoPositionCard)
            up += CardRank(p.piles[i]) + 1;
    }
    if (std::string fault = census.Missing(); !fault.empty())
        return fault;
    for (int r = 0; r < RankCount; ++r) {
        if (p.rankComplete[r] > 1)
            return "a rank's complete mark is neither 0 nor 1";
        if (p.rankComplete[r] && !AllFourUp(p, r))
            return std::string("the ") + RankName[r] + "s are marked complete but are not all on the Piles";
    }
    // Values from 1 to RankCount - 1 are accepted.
    if (p.nextRank < 1 || p.nextRank >= RankCount)
        return "the next rank is " + std::to_string(p.nextRank) + ", not 1 to 12";
    // With 14 cards up, cardsLeft has to be 38.
    if (p.cardsLeft != CardCount - up)
        return "the cards left are " + std::to_string(p.cardsLeft) + ", but " + std::to_string(CardCount - up) +
            " are off the Piles";
    // A position with no cards off the Piles is a finished game, not one in play, so it is turned
    // down.
    if (p.cardsLeft == 0)
        return "every card is on the Piles: the game is over";
    return {};
}

} // namespace game2
