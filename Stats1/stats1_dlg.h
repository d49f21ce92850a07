// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics dialog: games won and lost in this run and in all runs,
// with percentages and the current streak, and a Delete button that wipes
// them (the "&Summary" page); the finished games one by one on the
// "&History" page. Created once at start-up and shown modally on demand.
#pragma once

#include "game2/core/settings_fields.h"

#include <QDialog>

#include <functional>
#include <memory>

class HistoryPage;
class QTabWidget;

namespace Ui {
class Stats1Dlg;
}

namespace stats1 {

// Where the dialog finds the numbers it shows. It keeps none of its own:
// every paint reads them afresh, and Delete clears them in place. Opening
// and activation first bring the five stored counters up to what the
// settings file holds.
struct StatsSource {
    game2::SettingsFields& Stored;      // GamesWon, GamesLost, StreakType, StreakWins, StreakLosses
    std::function<int()> SessionWon;    // games won since the program started
    std::function<int()> SessionLost;   // games lost since the program started
    std::function<void()> ClearSession; // Delete sets both back to 0
    std::function<bool()> GameRunning;  // Delete is refused while this is true
};

} // namespace stats1

class TStats1Dlg : public QDialog {
    Q_OBJECT

public:
    explicit TStats1Dlg(stats1::StatsSource source, QWidget* parent = nullptr);
    ~TStats1Dlg() override;

    // Places the dialog at left 152, top 60 of the screen and shows it
    // modally on its summary page with the focus on OK; returns when it is
    // closed, with the dialog's result.
    int ShowStats();

    QTabWidget* Pages() const { return pages_; }
    HistoryPage* History() const { return history_; }

    // Handlers, named as in the dialog's layout.
    void FormActivate(); // reads the stored counters anew and repaints the dialog
    void FormPaint();    // fills the labels from the live counters
    void OKBtnClick();   // a 10 ms pause, then the dialog closes
    void DelBtnClick();  // wipes all statistics after the player agrees

signals:
    // "&Play Again" on the history page: the dialog closes and the game
    // deals this number.
    void PlayAgainRequested(quint32 deal);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ReadStoredCounters();
    // The summary page as laid out, and the history page beside it.
    void BuildPages();
    void PageShown(int index);
    void FitPage(const QWidget* page);

    stats1::StatsSource source_;
    std::unique_ptr<Ui::Stats1Dlg> ui;
    QTabWidget* pages_ = nullptr;
    HistoryPage* history_ = nullptr;
};
