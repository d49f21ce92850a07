// SPDX-License-Identifier: GPL-3.0-or-later
// The window goes while a card is in the air: closed, "E&xit", or simply
// destroyed. The card lands first where the player is asked, the game is
// counted as lost, and nothing of the flight runs on once the window is
// gone.
#include "tests/game2/game_fixture.h"
#include "tests/game2/table_fault.h"
#include "tests/support/form_controls.h"

#include <QAction>

using gametest::FindOpening;
using gametest::Opening;
using platform::MsgAnswer;

namespace {

class FlightWindowTest : public GameTest { };

} // namespace

TEST_F(FlightWindowTest, TheWindowGoesWhileACardIsInTheAir)
{
    enum class Going { Close, Exit, Destroyed };
    const struct {
        const char* name;
        Going going;
    } cases[] = {
        {"closing the window", Going::Close}, {"E&xit", Going::Exit}, {"the window destroyed", Going::Destroyed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenGameWindow();
        const std::optional<Opening> opening = FindOpening(Cards());
        ASSERT_TRUE(opening);
        platform::SetCalendarSecondsOverride(opening->seed);
        tests::Control<QAction>(*form, "NewGame1")->trigger();
        ASSERT_TRUE(tests::SpinUntil([this] { return form->Session().Playing() && !form->Session().PassPending(); }));
        const int lost = form->Settings().GamesLost;
        messages.clear();

        // The window goes at the first turn of the event loop after the
        // first flight has taken off: between two of its frames.
        QObject context;
        bool gone = false;
        bool inAirThen = false;
        int waitsThen = 0;
        platform::SetPauseRecorder([&](int ms) {
            pauses.push_back(ms);
            if (!form || !form->Session().CardInAir() || gone || inAirThen)
                return;
            inAirThen = true;
            QTimer::singleShot(0, &context, [&] {
                inAirThen = form->Session().CardInAir();
                waitsThen = static_cast<int>(pauses.size());
                switch (c.going) {
                case Going::Close:
                    Expect(MsgAnswer::Yes);
                    EXPECT_TRUE(form->close());
                    break;
                case Going::Exit:
                    Expect(MsgAnswer::Yes);
                    tests::Control<QAction>(*form, "GameExit1")->trigger();
                    break;
                case Going::Destroyed: form.reset(); break;
                }
                gone = true;
            });
        });
        Drag(OnLastCard(opening->from), OnLastCard(opening->to));
        ASSERT_TRUE(tests::SpinUntil([&] { return gone; }));
        EXPECT_TRUE(inAirThen) << "the window went while the card flew";
        tests::RunIdle(5);
        EXPECT_EQ(static_cast<int>(pauses.size()), waitsThen) << "no frame after the window went";

        if (c.going != Going::Destroyed) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Quit game and exit ?");
            EXPECT_FALSE(form->isVisible());
            EXPECT_FALSE(form->Session().CardInAir());
            EXPECT_FALSE(form->Session().PassPending());
            EXPECT_EQ(form->Session().Lock().LockCount(), 0);
            // The card that flew lies on its Pile, its old place empty.
            const game2::PileTransfer& up = opening->sentUp.front();
            EXPECT_TRUE(table().OnPile[game2::CardRank(up.card)][game2::CardSuit(up.card)]);
            EXPECT_EQ(tests::TableFault(table()), "");
            EXPECT_EQ(form->Settings().GamesLost, lost + 1);
            EXPECT_EQ(Stored().GamesLost, lost + 1);
            form.reset();
            tests::RunIdle(3);
        }
        platform::SetPauseRecorder([this](int ms) { pauses.push_back(ms); });
        pauses.clear();
    }
}
