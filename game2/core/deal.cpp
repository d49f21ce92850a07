// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/deal.h"

namespace game2 {

void RandomSeed(Table& table, std::uint32_t seed) { table.RandomState = seed; }

int RandomNext(Table& table)
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's rule.
    table.RandomState = table.RandomState * 22695477u + 1u;
    return static_cast<int>((table.RandomState >> 16) & 0x7FFFu);
}

bool ShuffleCards(Table& table)
{
    int pack[52];
    int n = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < RankCount; ++rank)
            pack[n++] = rank * 4 + suit;

    table.CardsLeft = 0;
    while (n > 0) {
        // The first n entries of pack are always the cards not yet drawn. A random index among
        // them is drawn, and the last of them moves into its hole, so each card is drawn exactly
        // once.
        const int r = RandomNext(table) % n;
        table.DealOrder[table.CardsLeft++] = pack[r];
        --n;
        pack[r] = pack[n]; // the last remaining card fills the hole
    }
    return true;
}

void DealCards(Table& table, const CardLayout& layout)
{
    int i = 0;
    // The first row starts two margins plus one card height down. Each row moves down by
    // CardOverlap, and each card moves across by CardWidth plus ColumnGap.
    int y = 2 * layout.LeftMargin + layout.CardHeight;
    for (int slot = 0; slot < 7; ++slot) {
        int x = layout.LeftMargin - 1;
        // The i < CardsLeft test stops the seventh row after four cards: 52 = 6 * 8 + 4, so
        // Columns 0..3 get seven cards and Columns 4..7 get six.
        for (int k = 0; k < ColumnCount && i < table.CardsLeft; ++k) {
            ColumnRec& column = table.Columns[k];
            column.occupied[slot] = 1;
            column.x[slot] = x;
            column.y[slot] = y;
            column.card[slot] = table.DealOrder[i];
            column.drawMode[slot] = DrawMode::Normal;
            ++i;
            x += layout.CardWidth + layout.ColumnGap;
        }
        y += layout.CardOverlap;
    }
    table.GameRunning = true;
}

Table NumberedTable(std::uint32_t number, const CardLayout& layout, const int (&pileSuits)[PileCount])
{
    Table table;
    table.DeepestSlot = 0;
    ClearTable(table, layout);
    SetPileSuits(table, pileSuits);
    RandomSeed(table, number);
    // ShuffleCards always returns true, so GameDealt is always set here.
    table.GameDealt = ShuffleCards(table);
    DealCards(table, layout);
    BeginGame(table);
    return table;
}

} // namespace game2
