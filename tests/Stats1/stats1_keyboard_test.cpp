// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics dialog by keyboard alone: OK has the focus when it opens,
// Tab and Shift+Tab reach Delete, Space and Enter press the focused button,
// Escape closes the dialog.
#include "Stats1/results.h"
#include "settings/settings_ops.h"
#include "tests/Stats1/stats_dialog_fixture.h"

#include <QKeySequence>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// A key pressed where the focus is; returns the name of the widget that had
// it, so that a case can say where each key went.
std::string PressAtFocus(const Key& k)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus) {
        ADD_FAILURE() << "no keyboard focus";
        return "(none)";
    }
    const std::string name = focus->objectName().toStdString();
    QTest::keyClick(focus, k.key, k.modifiers);
    return name;
}

TEST_F(StatsDialogTest, KeysAgainstWhatTheyDo)
{
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> focusBefore; // the button each key went to
        std::deque<MsgAnswer> answers;        // one per question asked
        bool deleted;                         // the counters were wiped
        bool closed;                          // the keys closed the dialog
        int result;                           // its result
        std::vector<int> pauses;
    };
    const Key tab{Qt::Key_Tab}, backtab{Qt::Key_Tab, Qt::ShiftModifier};
    const Key space{Qt::Key_Space}, ret{Qt::Key_Return}, enter{Qt::Key_Enter}, escape{Qt::Key_Escape};
    const Case cases[] = {
        {"Enter on OK", {ret}, {"BitBtn1"}, {}, false, true, QDialog::Accepted, {10}},
        {"Space on OK", {space}, {"BitBtn1"}, {}, false, true, QDialog::Accepted, {10}},
        {"Escape", {escape}, {"BitBtn1"}, {}, false, true, QDialog::Rejected, {}},
        {"Tab, Space: Delete, Yes", {tab, space}, {"BitBtn1", "BitBtn2"}, {MsgAnswer::Yes}, true, false, 0, {}},
        // The dialog last closed with the focus on Delete; it opens on OK.
        {"Tab, Enter: Delete, Yes", {tab, ret}, {"BitBtn1", "BitBtn2"}, {MsgAnswer::Yes}, true, false, 0, {}},
        {"Tab, keypad Enter: Delete, No", {tab, enter}, {"BitBtn1", "BitBtn2"}, {MsgAnswer::No}, false, false, 0, {}},
        {"Shift+Tab, Space: Delete, No",
         {backtab, space},
         {"BitBtn1", "BitBtn2"},
         {MsgAnswer::No},
         false,
         false,
         0,
         {}},
        {"Delete, then Escape",
         {tab, ret, escape},
         {"BitBtn1", "BitBtn2", "BitBtn2"},
         {MsgAnswer::Yes},
         true,
         true,
         QDialog::Rejected,
         {}},
        {"Tab round to OK, Enter",
         {tab, tab, ret},
         {"BitBtn1", "BitBtn2", "BitBtn1"},
         {},
         false,
         true,
         QDialog::Accepted,
         {10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stored = {};
        stored.GamesWon = 3;
        stored.GamesLost = 1;
        stored.StreakType = 1;
        stored.StreakWins = 2;
        game2::SaveResults(stored);
        sessionWon = 1;
        sessionLost = 1;
        messages.clear();
        pauses.clear();
        answers = c.answers;

        std::vector<std::string> focusBefore;
        bool openAfterKeys = false;
        const int result = RunModal(*dialog, [&] {
            for (const Key& k : c.keys)
                focusBefore.push_back(PressAtFocus(k));
            QApplication::processEvents();
            openAfterKeys = dialog->isVisible();
            if (openAfterKeys)
                dialog->done(0);
        });
        EXPECT_EQ(focusBefore, c.focusBefore);
        EXPECT_EQ(openAfterKeys, !c.closed);
        if (c.closed) {
            EXPECT_EQ(result, c.result);
        }
        EXPECT_EQ(pauses, c.pauses);
        EXPECT_TRUE(answers.empty()) << "a question was not asked";
        EXPECT_EQ(messages.size(), c.answers.size());
        for (const platform::MessageRecord& box : messages)
            ExpectBox(box, "Delete all statistics ?", " Statistics Delete Event", platform::MsgIcon::None,
                      MsgButtons::YesNo);
        if (c.deleted)
            ExpectCounts(0, 0, 0, 0, 0, 0, 0);
        else
            ExpectCounts(3, 1, 1, 2, 0, 1, 1);
    }
}

// Delete is refused during a game whichever key presses it.
TEST_F(StatsDialogTest, KeysOnDeleteDuringAGameAreRefused)
{
    gameRunning = true;
    stored.GamesWon = 2;
    for (const Key& k : {Key{Qt::Key_Space}, Key{Qt::Key_Return}}) {
        SCOPED_TRACE(QKeySequence(k.key).toString().toStdString());
        messages.clear();
        answers = {MsgAnswer::Ok};
        bool open = false;
        RunModal(*dialog, [&] {
            PressAtFocus({Qt::Key_Tab});
            PressAtFocus(k);
            QApplication::processEvents();
            open = dialog->isVisible();
            dialog->done(0);
        });
        EXPECT_TRUE(open);
        ASSERT_EQ(messages.size(), 1u);
        ExpectBox(messages[0], "Game should be finished first.", " Statistics Delete Event",
                  platform::MsgIcon::Information, MsgButtons::Ok);
        EXPECT_EQ(stored.GamesWon, 2);
    }
}

} // namespace
