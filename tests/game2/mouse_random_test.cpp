// Random presses, moves and releases over random deals, through the real
// window: whatever the player does, no card is lost or doubled, Columns
// stay whole and the Piles stay in order.
#include "tests/game2/mouse_fixture.h"

#include "game2/core/deal.h"
#include "game2/core/table_state.h"

#include <random>
#include <sstream>

using game2::G;

namespace {

// Every card 0..51 in exactly one place, Columns contiguous and at most 18
// long, each Pile its own suit from the Ace up.
std::string TableFault()
{
    using namespace game2;
    int seen[52] = {};
    std::ostringstream fault;
    for (int k = 0; k < ColumnCount; ++k) {
        const int last = LastSlot(k);
        if (last >= ColumnSlots)
            fault << "Column " << k << " too long; ";
        for (int s = 0; s <= last; ++s) {
            if (!G.Columns[k].occupied[s])
                fault << "hole in Column " << k << " slot " << s << "; ";
            else
                ++seen[G.Columns[k].card[s]];
        }
    }
    for (const PlaceRec& room : G.Rooms)
        if (room.occupied)
            ++seen[room.card];
    int onPiles = 0;
    for (int p = 0; p < PileCount; ++p) {
        const int suit = G.PileSuit[p];
        const int top = G.Piles[p].occupied ? CardRank(G.Piles[p].card) : -1;
        if (G.Piles[p].occupied && CardSuit(G.Piles[p].card) != suit)
            fault << "Pile " << p << " holds another suit; ";
        for (int rank = 0; rank < 13; ++rank) {
            const bool on = G.OnPile[rank][suit] != 0;
            if (on != (rank <= top))
                fault << "Pile " << p << " out of order at rank " << rank << "; ";
            if (on) {
                ++seen[rank * 4 + suit];
                ++onPiles;
            }
        }
    }
    for (int card = 0; card < 52; ++card)
        if (seen[card] != 1)
            fault << "card " << card << " seen " << seen[card] << " times; ";
    if (G.CardsLeft != 52 - onPiles)
        fault << "CardsLeft " << G.CardsLeft << " with " << onPiles << " on the Piles; ";
    return fault.str();
}

// Where the cards lie, to tell whether anything moved.
std::vector<int> Layout()
{
    std::vector<int> layout;
    for (int k = 0; k < game2::ColumnCount; ++k)
        layout.push_back(game2::LastSlot(k));
    for (const game2::PlaceRec& room : G.Rooms)
        layout.push_back(room.occupied ? room.card : -1);
    layout.push_back(G.CardsLeft);
    return layout;
}

} // namespace

TEST_F(MouseTest, RandomMouseUseKeepsTheTableWhole)
{
    OpenTable();
    std::mt19937 rng(20240611);
    std::bernoulli_distribution coin(0.5);
    int boxes = 0;
    int questions = 0;
    platform::SetMessageResponder([&](const platform::MessageRecord& box) {
        if (box.buttons == platform::MsgButtons::YesNo) {
            EXPECT_EQ(box.text, "Move more than one card ?");
            ++questions;
            return coin(rng) ? platform::MsgAnswer::Yes : platform::MsgAnswer::No;
        }
        EXPECT_TRUE(box.text.startsWith("Number of cards permitted to move: only ")) << box.text.toStdString();
        ++boxes;
        return platform::MsgAnswer::Ok;
    });

    int moves = 0;
    int events = 0;
    const std::uint32_t seeds[] = {1, 77, 4242, 99991, 5, 606, 31337, 123456789};
    for (std::uint32_t seed : seeds) {
        SCOPED_TRACE(seed);
        if (G.SelectState != 0) { // end a selection left from the last deal
            G.SelectState = 0;
            form->TableArea->releaseMouse();
        }
        game2::ClearTable();
        game2::RandomSeed(seed);
        G.GameDealt = game2::ShuffleCards();
        game2::DealCards();
        form->DetailsShown = seed % 2 == 1;
        G.TransferInfo = seed != 4242;
        Show();

        // Points on the places a player aims at, and anywhere at all.
        auto target = [&]() -> QPoint {
            std::uniform_int_distribution<int> pick(0, 9);
            std::uniform_int_distribution<int> index(0, 7);
            std::uniform_int_distribution<int> jitter(-8, 8);
            switch (pick(rng)) {
            case 0:
            case 1:
            case 2: {
                const int k = index(rng);
                if (game2::LastSlot(k) >= 0)
                    return OnLastCard(k) + QPoint(jitter(rng), jitter(rng));
                return InEmptyColumn(k, std::uniform_int_distribution<int>(0, 320)(rng));
            }
            case 3:
            case 4: return OnRoom(index(rng) % 4) + QPoint(jitter(rng), jitter(rng));
            case 5: return OnPile(index(rng) % 4) + QPoint(jitter(rng), jitter(rng));
            case 6: return InEmptyColumn(index(rng), std::uniform_int_distribution<int>(0, 320)(rng));
            default:
                return {std::uniform_int_distribution<int>(-30, 1000)(rng),
                        std::uniform_int_distribution<int>(-30, 900)(rng)};
            }
        };

        for (int step = 0; step < 250; ++step) {
            const std::vector<int> before = Layout();
            const QPoint from = target();
            const Qt::MouseButton button =
                std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? Qt::RightButton : Qt::LeftButton;
            Press(from, button);
            ++events;
            ASSERT_EQ(TableFault(), "") << "after a press at " << from.x() << "," << from.y();
            const int hops = std::uniform_int_distribution<int>(0, 3)(rng);
            QPoint at = from;
            for (int h = 0; h < hops; ++h) {
                at = target();
                Move(at);
                ++events;
                ASSERT_EQ(TableFault(), "") << "after a move to " << at.x() << "," << at.y();
            }
            Release(at, button);
            ++events;
            ASSERT_EQ(TableFault(), "") << "after a release at " << at.x() << "," << at.y();
            ASSERT_EQ(form->CanvasLock.LockCount(), 0);
            ASSERT_EQ(G.SelectState != 0, Captured()) << "the mouse is held exactly while a card is selected";
            if (G.SelectState == 2) {
                ASSERT_EQ(G.SelectedSlot, game2::LastSlot(G.SelectedPlace));
            }
            if (before != Layout())
                ++moves;
        }
    }
    // The run must really have played.
    EXPECT_GT(events, 4000);
    EXPECT_GT(moves, 40);
    RecordProperty("capacity_messages", boxes);
    RecordProperty("questions", questions);
    platform::SetMessageResponder([this](const platform::MessageRecord& box) {
        messages.push_back(box);
        return platform::MsgAnswer::Ok;
    });
}
