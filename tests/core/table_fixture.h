// SPDX-License-Identifier: GPL-3.0-or-later
// What the rule and move tests share: the table builder, a comparison of
// two tables that names the first difference, and a transfer trace that
// records every report.
#pragma once

#include "game2/core/cards.h"
#include "game2/core/table.h"
#include "game2/core/transfer_trace.h"
#include "tests/support/table_builder.h"
#include "tests/support/table_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

namespace game2::testing {

using layout::Card;
using layout::Clubs;
using layout::Diamonds;
using layout::Hearts;
using layout::LayColumn;
using layout::Spades;
using layout::TableBuilder;

// A Column of `length` cards whose last card is `last`, the cards above it
// being Kings (they never take part in a run ending in a lower card).
inline std::vector<int> ColumnEndingWith(int length, int last)
{
    std::vector<int> cards(length, Card(13, Hearts));
    cards.back() = last;
    return cards;
}

// Collects the first field in which two tables differ. The name of a
// field is put together only when it differs, so that a comparison stays
// cheap enough for the random walks that make it after every drop.
class Differences {
public:
    template <class T, class Name> void Field(const Name& name, const T& a, const T& b)
    {
        if (first_.empty() && !(a == b))
            first_ = std::string(name()) + ": " + Show(a) + " vs " + Show(b);
    }

    void Place(const char* kind, int index, const PlaceRec& a, const PlaceRec& b)
    {
        auto name = [&](const char* field) {
            return [=] { return std::string(kind) + " " + std::to_string(index) + " " + field; };
        };
        Field(name("occupied"), a.occupied, b.occupied);
        Field(name("x"), a.x, b.x);
        Field(name("y"), a.y, b.y);
        Field(name("card"), a.card, b.card);
        Field(name("drawMode"), a.drawMode, b.drawMode);
    }

    void Column(int column, const ColumnRec& a, const ColumnRec& b)
    {
        for (int s = 0; s < ColumnSlots; ++s) {
            auto name = [&](const char* field) {
                return [=] { return "Column " + std::to_string(column) + " slot " + std::to_string(s) + " " + field; };
            };
            Field(name("occupied"), a.occupied[s], b.occupied[s]);
            Field(name("x"), a.x[s], b.x[s]);
            Field(name("y"), a.y[s], b.y[s]);
            Field(name("card"), a.card[s], b.card[s]);
            Field(name("drawMode"), a.drawMode[s], b.drawMode[s]);
        }
    }

    // Columns, Rooms, Piles, OnPile (with the rank-complete marks),
    // NextRank and CardsLeft: what the undo copy keeps.
    template <class A, class B> void Cards(const A& a, const B& b)
    {
        for (int k = 0; k < ColumnCount; ++k)
            Column(k, a.Columns[k], b.Columns[k]);
        for (int i = 0; i < RoomCount; ++i)
            Place("Room", i, a.Rooms[i], b.Rooms[i]);
        for (int i = 0; i < PileCount; ++i)
            Place("Pile", i, a.Piles[i], b.Piles[i]);
        for (int r = 0; r < RankCount; ++r)
            for (int s = 0; s < 5; ++s)
                Field([=] { return "OnPile[" + std::to_string(r) + "][" + std::to_string(s) + "]"; }, a.OnPile[r][s],
                      b.OnPile[r][s]);
        Field(Named("NextRank"), a.NextRank, b.NextRank);
        Field(Named("CardsLeft"), a.CardsLeft, b.CardsLeft);
    }

    static auto Named(const char* name)
    {
        return [=] { return std::string(name); };
    }

    static auto Indexed(const char* name, int index)
    {
        return [=] { return std::string(name) + " " + std::to_string(index); };
    }

    ::testing::AssertionResult Result() const
    {
        if (first_.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << first_;
    }

private:
    template <class T> static std::string Show(const T& v)
    {
        if constexpr (std::is_enum_v<T>)
            return std::to_string(static_cast<int>(v));
        else
            return std::to_string(static_cast<long long>(v));
    }

    std::string first_;
};

// Two tables hold the same cards in the same places and looks, the same
// Pile suits, counts, game flags, selection and repaint marks. The undo
// copy, the deal order and the generator state are not compared; the
// selected place, slot and card only while something is selected.
inline ::testing::AssertionResult SameTable(const Table& a, const Table& b)
{
    using D = Differences;
    D d;
    d.Cards(a, b);
    for (int i = 0; i < PileCount; ++i) {
        d.Field(D::Indexed("PileSuit", i), a.PileSuit[i], b.PileSuit[i]);
        d.Field(D::Indexed("EmptyPilePicture", i), a.EmptyPilePicture[i], b.EmptyPilePicture[i]);
    }
    d.Field(D::Named("DeepestSlot"), a.DeepestSlot, b.DeepestSlot);
    d.Field(D::Named("GameRunning"), a.GameRunning, b.GameRunning);
    d.Field(D::Named("GameDealt"), a.GameDealt, b.GameDealt);
    d.Field(D::Named("AutoTransferHeld"), a.AutoTransferHeld, b.AutoTransferHeld);
    d.Field(D::Named("UndoSaved"), a.UndoSaved, b.UndoSaved);
    d.Field(D::Named("SelectState"), a.SelectState, b.SelectState);
    if (a.SelectState != Selection::None && b.SelectState != Selection::None) {
        d.Field(D::Named("SelectedPlace"), a.SelectedPlace, b.SelectedPlace);
        d.Field(D::Named("SelectedSlot"), a.SelectedSlot, b.SelectedSlot);
        d.Field(D::Named("SelectedCard"), a.SelectedCard, b.SelectedCard);
    }
    for (int k = 0; k < ColumnCount; ++k)
        d.Field(D::Indexed("ColumnChanged", k), a.ColumnChanged[k], b.ColumnChanged[k]);
    d.Field(D::Named("RoomsChanged"), a.RoomsChanged, b.RoomsChanged);
    d.Field(D::Named("PilesChanged"), a.PilesChanged, b.PilesChanged);
    d.Field(D::Named("FullRepaint"), a.FullRepaint, b.FullRepaint);
    d.Field(D::Named("PaintSuspended"), a.PaintSuspended, b.PaintSuspended);
    return d.Result();
}

// The same cards in the same places and looks, the same OnPile marks,
// NextRank and CardsLeft: what the undo copy keeps. Either side may be a
// table or an undo copy.
template <class A, class B>::testing::AssertionResult SameCards(const A& a, const B& b)
{
    Differences d;
    d.Cards(a, b);
    return d.Result();
}

// Records every report of a measure as one line of text.
class RecordingTrace : public TransferTrace {
public:
    std::vector<std::string> lines;
    int resultValue = -1;

    void Header(int targetCard, int column) override
    {
        lines.push_back("header " + std::to_string(targetCard) + " column " + std::to_string(column));
    }
    void SearchLine(const std::string& text) override { lines.push_back(text); }
    void CardLine(int number, int card) override
    {
        const CardNamePair name = CardName(card);
        lines.push_back("card " + std::to_string(number) + ": " + name.rank + " of " + name.suit);
    }
    void Result(const std::string& text, int value) override
    {
        lines.push_back("result " + text + " = " + std::to_string(value));
        resultValue = value;
    }
};

using Lines = std::vector<std::string>;

} // namespace game2::testing
