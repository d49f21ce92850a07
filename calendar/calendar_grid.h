// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>

// The month calendar grid: 7 columns (Monday .. Sunday) by 7 rows, the first
// row naming the weekdays, the others holding the days of the month of its
// date. The selected day is its date; the player picks another day of the
// same month with the mouse or the arrow keys. The month itself never changes
// through the grid. For a screen reader the grid is named after its date.
class TCalendarGrid : public QWidget {
    Q_OBJECT

public:
    explicit TCalendarGrid(QWidget* parent = nullptr, QDate date = QDate::currentDate());

    QDate date() const { return m_date; }
    // An invalid date is ignored.
    void setDate(QDate date);

    // Day number shown in cell (col, row); 0 for the header and empty cells.
    int dayAt(int col, int row) const;
    // Cell that holds the given day of the shown month, or (-1, -1).
    QPoint cellOfDay(int day) const;
    // The cell of the selected day.
    QPoint selectedCell() const { return cellOfDay(m_date.day()); }
    // Pixel rectangle of a cell, without the grid line that follows it.
    QRect cellRect(int col, int row) const;
    // Cell under a widget position, or (-1, -1).
    QPoint cellAt(QPoint pos) const;

signals:
    void dateChanged(QDate date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Selects the day in the cell when it holds one; returns whether it did.
    bool selectCell(int col, int row);
    void nameAfterDate();
    int columnEdge(int col) const;
    int rowEdge(int row) const;

    QDate m_date;
};
