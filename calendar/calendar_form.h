// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>

#include <memory>

namespace Ui {
class CalendarForm;
}
class TCalendarGrid;

// The calendar window: the month grid of the day the program started on and
// an OK button. Created once at start-up and shown modally on demand.
class TCalendarForm : public QDialog {
    Q_OBJECT

public:
    // The grid shows the given date; by default the day of creation.
    explicit TCalendarForm(QWidget* parent = nullptr, QDate date = QDate::currentDate());
    ~TCalendarForm() override;

    TCalendarGrid* calendar() const;

    // Client area that, inside a usual sizeable frame (4 px borders, 19 px
    // caption), makes the window 410 x 265 pixels from edge to edge.
    static constexpr int ClientWidth = 402;
    static constexpr int ClientHeight = 238;

private:
    void FormCreate();
    void BitBtn1Click();

    std::unique_ptr<Ui::CalendarForm> ui;
};
