// SPDX-License-Identifier: GPL-3.0-or-later
// A table described the way a player would say it: "Column 3 holds the 9
// of Spades and the 8 of Hearts, Room 1 the King of Clubs, the Hearts Pile
// is up to the 5". Shared by the rule tests, the window tests and the
// benchmarks:
//
//     Table t = TableBuilder()
//                   .Column(3, {Card(9, Spades), Card(8, Hearts)})
//                   .Room(1, Card(13, Clubs))
//                   .Pile(0, 5)
//                   .SelectColumn(3)
//                   .Build();
//
// Build() starts from a cleared table (ClearTable with the builder's card
// layout, small cards unless told otherwise), sets the Pile suits, lays the
// Columns, Rooms and Piles, counts CardsLeft as 52 less the cards on the
// Piles, picks up the chosen card through SelectCard (which takes the undo
// copy), and finally clears every repaint mark, so that a test sees exactly
// what the move under test marks. The order of the calls does not matter.
//
// The builder checks only what would make the table meaningless (a place
// that does not exist, a Column longer than its slots, a card that cannot
// be picked up); it does not check that each card is on the table once, so
// a rule test may use filler cards freely.
#pragma once

#include "game2/core/moves.h"
#include "game2/core/table.h"
#include "tests/support/table_layout.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game2::layout {

class TableBuilder {
public:
    explicit TableBuilder(const CardLayout& layout = CardLayout{}) : layout_(layout) { }

    // Column `column` holds `cards`, slot 0 first; the last one is exposed.
    // An empty list lays an empty Column that still knows its place.
    TableBuilder& Column(int column, std::vector<int> cards)
    {
        Check(column >= 0 && column < ColumnCount, "no Column " + std::to_string(column));
        Check(cards.size() <= static_cast<std::size_t>(ColumnSlots),
              "Column " + std::to_string(column) + " cannot hold " + std::to_string(cards.size()) + " cards");
        columns_[column] = std::move(cards);
        return *this;
    }

    TableBuilder& Room(int room, int card)
    {
        Check(room >= 0 && room < RoomCount, "no Room " + std::to_string(room));
        rooms_[room] = card;
        return *this;
    }

    // Pile `pile` holds its suit from the Ace up to `topFace` (1 Ace .. 13
    // King; 0 leaves it empty).
    TableBuilder& Pile(int pile, int topFace)
    {
        Check(pile >= 0 && pile < PileCount, "no Pile " + std::to_string(pile));
        Check(topFace >= 0 && topFace <= 13, "no face " + std::to_string(topFace));
        piles_[pile] = topFace;
        return *this;
    }

    // The suit each Pile takes, Pile 0 first.
    TableBuilder& PileSuits(const std::array<int, PileCount>& suits)
    {
        for (int suit : suits)
            Check(suit >= 0 && suit < 4, "no suit " + std::to_string(suit));
        suits_ = suits;
        return *this;
    }

    // Every Column that is not laid by Column() and not listed here gets
    // one filler card, the King of Clubs, so the listed ones stay the only
    // empty Columns.
    TableBuilder& FillColumnsExcept(std::initializer_list<int> keepEmpty)
    {
        fillColumns_ = true;
        keepEmpty_.assign(keepEmpty.begin(), keepEmpty.end());
        return *this;
    }

    // Rooms 0 .. count-1 hold a filler card each, the Queen of Hearts.
    TableBuilder& FillRooms(int count)
    {
        Check(count >= 0 && count <= RoomCount, "cannot fill " + std::to_string(count) + " Rooms");
        for (int r = 0; r < count; ++r)
            rooms_[r] = Card(12, Hearts);
        return *this;
    }

    // A game is dealt and in play.
    TableBuilder& Running()
    {
        running_ = true;
        return *this;
    }

    // The player holds the exposed card of Column `column`.
    TableBuilder& SelectColumn(int column)
    {
        select_ = {Selection::Column, column};
        return *this;
    }

    // The player holds the card of Room `room`.
    TableBuilder& SelectRoom(int room)
    {
        select_ = {Selection::Room, room};
        return *this;
    }

    const CardLayout& Layout() const { return layout_; }

    Table Build() const
    {
        Table t;
        int suits[PileCount];
        for (int i = 0; i < PileCount; ++i)
            suits[i] = suits_[i];
        SetPileSuits(t, suits);
        ClearTable(t, layout_);
        t.CardsLeft = 52;

        for (int k = 0; k < ColumnCount; ++k) {
            if (columns_[k])
                LayColumn(t, layout_, k, *columns_[k]);
            else if (fillColumns_ && !KeptEmpty(k))
                LayColumn(t, layout_, k, {Card(13, Clubs)});
        }
        for (int r = 0; r < RoomCount; ++r)
            if (rooms_[r])
                PutInRoom(t, r, *rooms_[r]);
        for (int p = 0; p < PileCount; ++p)
            BuildPile(t, p, piles_[p]);

        if (running_) {
            t.GameRunning = true;
            t.GameDealt = true;
        }
        if (select_)
            Check(SelectCard(t, select_->first, select_->second),
                  "nothing to pick up at place " + std::to_string(select_->second));

        for (bool& changed : t.ColumnChanged)
            changed = false;
        t.RoomsChanged = false;
        t.PilesChanged = false;
        t.FullRepaint = false;
        return t;
    }

private:
    static void Check(bool ok, const std::string& what)
    {
        if (!ok)
            throw std::invalid_argument("TableBuilder: " + what);
    }

    bool KeptEmpty(int column) const
    {
        for (int k : keepEmpty_)
            if (k == column)
                return true;
        return false;
    }

    CardLayout layout_;
    std::optional<std::vector<int>> columns_[ColumnCount];
    std::optional<int> rooms_[RoomCount];
    int piles_[PileCount] = {};
    std::array<int, PileCount> suits_ = {0, 1, 2, 3};
    bool fillColumns_ = false;
    std::vector<int> keepEmpty_;
    bool running_ = false;
    std::optional<std::pair<Selection, int>> select_;
};

} // namespace game2::layout
