// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/app/program_windows.h"

ProgramWindows::ProgramWindows()
    : form(std::make_unique<TForm1>()), calendar(std::make_unique<TCalendarForm>()),
      prefs(std::make_unique<TPrefDlg1>(*form)),
      stats(std::make_unique<TStats1Dlg>(
          stats1::StatsSource{form->Settings(), form->Session().SessionWon(), form->Session().SessionLost(),
                              [table = form.get()] { return table->Session().Table().GameRunning; }})),
      about(std::make_unique<TAboutBox>())
{
    form->SetCalendarWindow(calendar.get());
    form->SetPrefsWindow(prefs.get());
    form->SetStats1Window(stats.get());
    form->SetAboutBoxWindow(about.get());
}
