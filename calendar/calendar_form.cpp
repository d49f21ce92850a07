// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar_form.h"

#include "calendar/calendar_grid.h"
#include "platform/ok_glyph.h"
#include "ui_calendar.h"

#include <QFont>
#include <QIcon>

// Builds the calendar dialog from its designer form. It sets a 13-pixel font for the whole dialog,
// shows the given date in the grid and wires the OK button to close the dialog. FormCreate runs
// last, after the form exists, to place the window.
TCalendarForm::TCalendarForm(QWidget* parent, QDate date) : QDialog(parent), ui(std::make_unique<Ui::CalendarForm>())
{
    ui->setupUi(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);
    ui->Calendar1->setDate(date);
    ui->BitBtn1->setIcon(platform::OkGlyph());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TCalendarForm::BitBtn1Click);
    FormCreate();
}

TCalendarForm::~TCalendarForm() = default;

TCalendarGrid* TCalendarForm::calendar() const { return ui->Calendar1; }

void TCalendarForm::FormCreate()
{
    // The window keeps this place; showing it again does not move it.
    move(130, 200);
}

// accept() ends a modal exec() with the Accepted result.
void TCalendarForm::BitBtn1Click() { accept(); }
