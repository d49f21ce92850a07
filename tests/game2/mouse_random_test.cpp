// SPDX-License-Identifier: GPL-3.0-or-later
// Random presses, moves and releases over random deals, through the real
// window: whatever the player does, no card is lost or doubled, Columns
// stay whole and the Piles stay in order.
#include "tests/game2/mouse_fixture.h"
#include "tests/game2/table_fault.h"

#include "game2/core/deal.h"

#include <random>

namespace {

// The two suits of each of the four runs, a black and a red one.
constexpr int AlternatingSuits[4][2] = {{game2::layout::Spades, game2::layout::Hearts},
                                        {game2::layout::Hearts, game2::layout::Spades},
                                        {game2::layout::Clubs, game2::layout::Diamonds},
                                        {game2::layout::Diamonds, game2::layout::Clubs}};

// Where the cards lie, to tell whether anything moved.
std::vector<int> Layout(const game2::Table& t)
{
    std::vector<int> layout;
    for (int k = 0; k < game2::ColumnCount; ++k)
        layout.push_back(game2::LastSlot(t, k));
    for (const game2::PlaceRec& room : t.Rooms)
        layout.push_back(room.occupied ? room.card : -1);
    layout.push_back(t.CardsLeft);
    return layout;
}

} // namespace

class RandomMouseTest : public MouseTest {
protected:
    // Four runs from King to Two in alternating colours, twelve cards each,
    // in Columns 1 to 4, and an Ace alone in each of the other Columns.
    void LayRuns()
    {
        using game2::layout::Card;
        StartEmptyTable();
        for (int k = 0; k < 4; ++k) {
            std::vector<int> run;
            for (int face = 13; face >= 2; --face)
                run.push_back(Card(face, AlternatingSuits[k][(13 - face) % 2]));
            LayColumn(k, run);
            LayColumn(4 + k, {Card(1, k)});
        }
    }

    // The Kings fill the Rooms, so only one card may travel at a time. The
    // Queen-to-Seven halves of four runs lie in Columns 1 to 4, and each
    // Six-to-Two half in Columns 5 to 8 over an Ace, its Six fitting two of
    // the Sevens: every such Deck is too long to move.
    void LayCrowded()
    {
        using game2::layout::Card;
        StartEmptyTable();
        for (int k = 0; k < 4; ++k) {
            std::vector<int> upper;
            std::vector<int> lower = {Card(1, k)};
            for (int face = 12; face >= 2; --face)
                (face >= 7 ? upper : lower).push_back(Card(face, AlternatingSuits[k][(12 - face) % 2]));
            LayColumn(k, upper);
            LayColumn(4 + (k ^ 1), lower);
            PutRoom(k, Card(13, k));
        }
    }
};

TEST_F(RandomMouseTest, RandomMouseUseKeepsTheTableWhole)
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
    // Dealt tables, and tables of long runs that the player soon breaks up
    // into empty Columns, where runs meet the question and the capacity.
    enum class Start { Dealt, Runs, Crowded };
    const struct {
        std::uint32_t seed;
        Start start;
    } starts[] = {{1, Start::Dealt}, {77, Start::Dealt},  {4242, Start::Dealt},  {99991, Start::Dealt},
                  {5, Start::Dealt}, {606, Start::Dealt}, {31337, Start::Dealt}, {123456789, Start::Dealt},
                  {8, Start::Runs},  {9, Start::Crowded}};
    for (const auto& start : starts) {
        const std::uint32_t seed = start.seed;
        SCOPED_TRACE(seed);
        if (table().SelectState != game2::Selection::None) { // end a selection left from the last deal
            ChangeTable([](game2::Table& t) { t.SelectState = game2::Selection::None; });
            form->TableArea()->releaseMouse();
        }
        if (start.start == Start::Runs) {
            LayRuns();
        } else if (start.start == Start::Crowded) {
            LayCrowded();
        } else {
            ChangeTable([&](game2::Table& t) {
                game2::ClearTable(t, Cards());
                game2::RandomSeed(t, seed);
                t.GameDealt = game2::ShuffleCards(t);
                game2::DealCards(t, Cards());
            });
        }
        ASSERT_EQ(tests::TableFault(table()), "") << "as laid out";
        form->Session().Panel().SetDetailsShown(seed % 2 == 1);
        form->Settings().TransferInfo = seed != 4242;
        Show();

        auto target = [&] { return RandomTarget(rng); };

        for (int step = 0; step < 250; ++step) {
            const std::vector<int> before = Layout(table());
            const QPoint from = target();
            const Qt::MouseButton button =
                std::uniform_int_distribution<int>(0, 9)(rng) == 0 ? Qt::RightButton : Qt::LeftButton;
            Press(from, button);
            ++events;
            ASSERT_EQ(tests::TableFault(table()), "") << "after a press at " << from.x() << "," << from.y();
            const int hops = std::uniform_int_distribution<int>(0, 3)(rng);
            QPoint at = from;
            for (int h = 0; h < hops; ++h) {
                at = target();
                Move(at);
                ++events;
                ASSERT_EQ(tests::TableFault(table()), "") << "after a move to " << at.x() << "," << at.y();
            }
            Release(at, button);
            ++events;
            ASSERT_EQ(tests::TableFault(table()), "") << "after a release at " << at.x() << "," << at.y();
            ASSERT_EQ(form->Session().Lock().LockCount(), 0);
            ASSERT_EQ(table().SelectState != game2::Selection::None, Captured())
                << "the mouse is held exactly while a card is selected";
            if (table().SelectState == game2::Selection::Column) {
                ASSERT_EQ(table().SelectedSlot, game2::LastSlot(table(), table().SelectedPlace));
            }
            if (before != Layout(table()))
                ++moves;
        }
    }
    // The run must really have played, and met both boxes a drop can bring.
    EXPECT_GT(events, 4000);
    EXPECT_GT(moves, 40);
    EXPECT_GT(boxes, 0);
    EXPECT_GT(questions, 0);
    RecordProperty("capacity_messages", boxes);
    RecordProperty("questions", questions);
    platform::SetMessageResponder([this](const platform::MessageRecord& box) {
        messages.push_back(box);
        return platform::MsgAnswer::Ok;
    });
}
