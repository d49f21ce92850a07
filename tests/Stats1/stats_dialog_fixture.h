// SPDX-License-Identifier: GPL-3.0-or-later
// A statistics dialog per test over counters of the test's own, a fresh
// settings folder, instant but recorded pauses, and every message box
// answered from a script and recorded.
#pragma once

#include "Stats1/stats1_dlg.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/scripted_answers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs the dialog modally through ShowStats; `whileOpen` runs once the
// dialog is on the screen and painted, as the player first sees it. A dialog that does not close is closed with -1 after
// three seconds, so a fault cannot hang the run.
inline int RunModal(TStats1Dlg& dialog, const std::function<void()>& whileOpen)
{
    QTimer::singleShot(0, &dialog, [&] {
        if (dialog.isVisible() && QTest::qWaitForWindowExposed(&dialog)) {
            QApplication::processEvents();
            whileOpen();
        }
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&] { dialog.done(-1); });
    guard.start(3000);
    const int result = dialog.ShowStats();
    guard.stop();
    return result;
}

class StatsDialogTest : public game2::test::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        platform::SetPauseRecorder([this](int ms) {
            pauses.push_back(ms);
            visibleAtPause.push_back(dialog && dialog->isVisible());
        });
        platform::SetMessageResponder(tests::ScriptedAnswers(messages, answers));
        dialog = std::make_unique<TStats1Dlg>(stats1::StatsSource{stored, [this] { return sessionWon; },
                                                                  [this] { return sessionLost; },
                                                                  [this] {
                                                                      sessionWon = 0;
                                                                      sessionLost = 0;
                                                                  },
                                                                  [this] { return gameRunning; }});
    }

    void TearDown() override
    {
        dialog.reset();
        platform::SetMessageResponder({});
        platform::SetPauseRecorder({});
        EXPECT_TRUE(answers.empty()) << "scripted answers left over";
    }

    QLabel* Label(int number) const
    {
        auto* label = dialog->findChild<QLabel*>(QString("Label%1").arg(number));
        EXPECT_NE(label, nullptr) << "Label" << number;
        return label;
    }

    std::string Text(int number) const
    {
        const QLabel* label = Label(number);
        return label ? label->text().toStdString() : std::string();
    }

    // Label2 to Label11 as they read now.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (int n = 2; n <= 11; ++n)
            lines.push_back(Text(n));
        return lines;
    }

    QPushButton* Button(const char* name) const
    {
        auto* button = dialog->findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    void ShowDialog()
    {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        QApplication::processEvents();
    }

    void ClickDelete() { QTest::mouseClick(Button("BitBtn2"), Qt::LeftButton); }

    // A box the dialog showed: its text, caption, icon and buttons, and the
    // dialog as its owner.
    void ExpectBox(const platform::MessageRecord& box, const QString& text, const QString& caption,
                   platform::MsgIcon icon, platform::MsgButtons buttons) const
    {
        EXPECT_EQ(box.text, text);
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, buttons);
        EXPECT_EQ(box.owner, dialog.get());
    }

    // The five stored counters and the run's own two.
    void ExpectCounts(int gamesWon, int gamesLost, int streakType, int streakWins, int streakLosses, int won,
                      int lost) const
    {
        EXPECT_EQ(stored.GamesWon, gamesWon);
        EXPECT_EQ(stored.GamesLost, gamesLost);
        EXPECT_EQ(stored.StreakType, streakType);
        EXPECT_EQ(stored.StreakWins, streakWins);
        EXPECT_EQ(stored.StreakLosses, streakLosses);
        EXPECT_EQ(sessionWon, won);
        EXPECT_EQ(sessionLost, lost);
    }

    static std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

    // What Label2 .. Label11 should read for the given numbers.
    static std::vector<std::string> Expected(int sessionPercent, int sessionWon, int sessionLost, int totalPercent,
                                             int gamesWon, int gamesLost, int streakWins, int streakLosses,
                                             const std::string& streakLine)
    {
        auto n = [](int v) { return std::to_string(v); };
        return {"This session:" + Blanks(17) + n(sessionPercent) + "%",
                "won:" + Blanks(5) + n(sessionWon),
                "lost:" + Blanks(6) + n(sessionLost),
                "Totals:" + Blanks(29) + n(totalPercent) + "%",
                "won:" + Blanks(5) + n(gamesWon),
                "lost:" + Blanks(6) + n(gamesLost),
                "Streaks:",
                "won:" + Blanks(5) + n(streakWins),
                "lost:" + Blanks(6) + n(streakLosses),
                streakLine};
    }

    game2::SettingsFields stored;
    int sessionWon = 0;
    int sessionLost = 0;
    bool gameRunning = false;

    std::deque<platform::MsgAnswer> answers;
    std::vector<platform::MessageRecord> messages;
    std::vector<int> pauses;
    std::vector<bool> visibleAtPause;
    std::unique_ptr<TStats1Dlg> dialog;
};
