#include "game2/core/deal.h"

#include "game2/core/table_state.h"

namespace game2 {

void RandomSeed(std::uint32_t seed) { G.RandomState = seed; }

int RandomNext()
{
    // Unsigned arithmetic wraps modulo 2^32, which is the generator's rule.
    G.RandomState = G.RandomState * 22695477u + 1u;
    return static_cast<int>((G.RandomState >> 16) & 0x7FFFu);
}

bool ShuffleCards()
{
    int pack[52];
    int n = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            pack[n++] = rank * 4 + suit;

    G.CardsLeft = 0;
    while (n > 0) {
        const int r = RandomNext() % n;
        G.DealOrder[G.CardsLeft++] = pack[r];
        --n;
        pack[r] = pack[n]; // the last remaining card fills the hole
    }
    return true;
}

void DealCards()
{
    int i = 0;
    int y = 2 * G.LeftMargin + G.CardHeight;
    for (int slot = 0; slot < 7; ++slot) {
        int x = G.LeftMargin - 1;
        for (int k = 0; k < ColumnCount && i < G.CardsLeft; ++k) {
            ColumnRec& column = G.Columns[k];
            column.occupied[slot] = 1;
            column.x[slot] = x;
            column.y[slot] = y;
            column.card[slot] = G.DealOrder[i];
            column.drawMode[slot] = DrawNormal;
            ++i;
            x += G.CardWidth + G.ColumnGap;
        }
        y += G.CardOverlap;
    }
    G.GameRunning = true;
}

} // namespace game2
