// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/app/program_windows.h"

// Members are built in declaration order: prefs needs form already made, and the statistics'
// callbacks hold a pointer to the form's session, so they rely on form outliving stats, which the
// reverse destruction order gives.
ProgramWindows::ProgramWindows()
    : form(std::make_unique<TForm1>()), calendar(std::make_unique<TCalendarForm>()),
      prefs(std::make_unique<TPrefDlg1>(*form)),
      stats(std::make_unique<TStats1Dlg>(
          stats1::StatsSource{form->Settings(), [session = &form->Session()] { return session->SessionWon(); },
                              [session = &form->Session()] { return session->SessionLost(); },
                              [session = &form->Session()] { session->ClearSessionCounts(); },
                              [session = &form->Session()] { return session->Table().GameRunning; }})),
      about(std::make_unique<TAboutBox>())
{
    Wire(*form, calendar.get(), prefs.get(), stats.get(), about.get());
}

void ProgramWindows::Wire(TForm1& form, TCalendarForm* calendar, TPrefDlg1* prefs, TStats1Dlg* stats, TAboutBox* about)
{
    // Each connection names the dialog as its context object, so Qt drops the connection if that
    // dialog is destroyed first.
    if (calendar)
        QObject::connect(&form, &TForm1::CalendarRequested, calendar, [calendar] { calendar->exec(); });
    if (prefs) {
        QObject::connect(&form, &TForm1::PreferencesRequested, prefs, &TPrefDlg1::OpenFromMenu);
        // Hides the preferences whenever the table is activated; they are shown again only through
        // the menu item.
        QObject::connect(&form, &TForm1::TableActivated, prefs, [prefs] {
            if (prefs->isVisible())
                prefs->hide();
        });
    }
    if (stats) {
        QObject::connect(&form, &TForm1::StatisticsRequested, stats, &TStats1Dlg::ShowStats);
        // Dealt once the dialog is closed and the game that opened it (a
        // win, a game with no move left) has ended its step.
        QObject::connect(
            stats, &TStats1Dlg::PlayAgainRequested, &form,
            [&form](quint32 deal) { form.Session().PlayDealAgain(deal); }, Qt::QueuedConnection);
    }
    if (about)
        QObject::connect(&form, &TForm1::AboutRequested, about, [about] {
            about->move(130, 200);
            about->exec();
        });
}
