// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics' "History" page: the finished games read from the history
// file as a table, newest first, with the best winning time of each deal;
// a note under it when lines were skipped; "&Play Again" for the selected
// game's deal and "&Clear History".
#pragma once

#include <QSize>
#include <QWidget>

#include <cstdint>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// Wider than the summary: a game's six columns fit side by side.
inline constexpr QSize HistoryPageSize(480, 416);

class HistoryPage : public QWidget {
    Q_OBJECT

public:
    explicit HistoryPage(QWidget* parent = nullptr);

    // Reads the history file anew and shows it; the newest game is selected.
    void Reload();
    // The deal of the selected game.
    std::optional<std::uint32_t> SelectedDeal() const;
    QTableWidget* Table() const { return table_; }

signals:
    // "&Play Again", Enter or a double click on a game.
    void PlayAgainRequested(quint32 deal);
    // "Close".
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlayAgainClick();
    void ClearHistoryClick();
    void FollowSelection();

    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* playAgain_ = nullptr;
    QPushButton* clear_ = nullptr;
    QPushButton* close_ = nullptr;
};

// A playing time as the history shows it: "5:07", or "1:02:03" from an
// hour on.
QString HistoryDurationText(int seconds);
