// SPDX-License-Identifier: GPL-3.0-or-later
// The real message box, as ShowMessage runs it when no responder answers,
// driven by its keys: Enter takes the default answer, Escape the one that
// changes nothing, Tab and Space pick the other button, and the letters of
// Yes and No answer at once. Every other test answers boxes through the
// responder; this one checks the box behind it.
#include "platform/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::MessageRecord;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct BoxRun {
    MsgAnswer answer = MsgAnswer::Ok;
    std::vector<std::string> focusBefore; // the button each key went to
    bool closedByKeys = false;
    QString caption;
    QString text;
};

// Runs the real box for `message` and presses `keys` where its focus is.
// A box the keys leave open is closed by its close box; a box that does
// not close at all is closed by a guard after three seconds.
BoxRun PressKeys(const MessageRecord& message, const std::vector<Key>& keys)
{
    BoxRun run;
    QMessageBox box;
    QTimer::singleShot(0, &box, [&] {
        if (!box.isVisible() || !QTest::qWaitForWindowActive(&box))
            return;
        run.caption = box.windowTitle();
        run.text = box.text();
        for (const Key& k : keys) {
            QWidget* focus = QApplication::focusWidget();
            if (!focus) {
                ADD_FAILURE() << "no keyboard focus";
                break;
            }
            auto* button = qobject_cast<QAbstractButton*>(focus);
            run.focusBefore.push_back(button ? button->text().remove('&').toStdString() : "(not a button)");
            QTest::keyClick(focus, k.key, k.modifiers);
        }
        // A pressed button closes the box once its click has run (a letter
        // shows the button pushed for a moment first).
        run.closedByKeys = !keys.empty() && QTest::qWaitFor([&] { return !box.isVisible(); }, 1000);
        if (!run.closedByKeys)
            box.close();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &box, [&] { box.done(-1); });
    guard.start(3000);
    run.answer = platform::RunMessageBox(box, message);
    guard.stop();
    return run;
}

TEST(MessageBoxKeys, AYesNoQuestionAnsweredByKeys)
{
    const MessageRecord question{"Delete all statistics ?", " Statistics Delete Event", MsgIcon::None,
                                 MsgButtons::YesNo};
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> focusBefore;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {"Enter: Yes, the default", {{Qt::Key_Return}}, {"Yes"}, MsgAnswer::Yes},
        {"keypad Enter", {{Qt::Key_Enter}}, {"Yes"}, MsgAnswer::Yes},
        {"Space on Yes", {{Qt::Key_Space}}, {"Yes"}, MsgAnswer::Yes},
        {"Escape: No", {{Qt::Key_Escape}}, {"Yes"}, MsgAnswer::No},
        {"Tab to No, Space", {{Qt::Key_Tab}, {Qt::Key_Space}}, {"Yes", "No"}, MsgAnswer::No},
        {"Tab to No, Enter", {{Qt::Key_Tab}, {Qt::Key_Return}}, {"Yes", "No"}, MsgAnswer::No},
        {"Tab round to Yes, Space",
         {{Qt::Key_Tab}, {Qt::Key_Tab}, {Qt::Key_Space}},
         {"Yes", "No", "Yes"},
         MsgAnswer::Yes},
        {"the letter N", {{Qt::Key_N}}, {"Yes"}, MsgAnswer::No},
        {"the letter Y", {{Qt::Key_Y}}, {"Yes"}, MsgAnswer::Yes},
        {"Alt+N", {{Qt::Key_N, Qt::AltModifier}}, {"Yes"}, MsgAnswer::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BoxRun run = PressKeys(question, c.keys);
        EXPECT_TRUE(run.closedByKeys);
        EXPECT_EQ(run.answer, c.answer);
        EXPECT_EQ(run.focusBefore, c.focusBefore);
        EXPECT_EQ(run.caption.toStdString(), " Statistics Delete Event");
        EXPECT_EQ(run.text.toStdString(), "Delete all statistics ?");
    }
    // Closed by its close box, the question is answered No.
    EXPECT_EQ(PressKeys(question, {}).answer, MsgAnswer::No);
}

TEST(MessageBoxKeys, AnOkMessageClosesByEveryKeyThatMeansOk)
{
    const MessageRecord message{"Game should be finished first.", " Statistics Delete Event", MsgIcon::Information,
                                MsgButtons::Ok};
    const std::vector<Key> closers[] = {
        {{Qt::Key_Return}}, {{Qt::Key_Enter}}, {{Qt::Key_Space}}, {{Qt::Key_Escape}}, {{Qt::Key_Tab}, {Qt::Key_Space}}};
    for (const std::vector<Key>& keys : closers) {
        SCOPED_TRACE(keys.size() == 1 ? keys[0].key : keys[1].key);
        const BoxRun run = PressKeys(message, keys);
        EXPECT_TRUE(run.closedByKeys);
        EXPECT_EQ(run.answer, MsgAnswer::Ok);
        EXPECT_EQ(run.focusBefore, std::vector<std::string>(keys.size(), "OK"));
    }
}

} // namespace
