// SPDX-License-Identifier: GPL-3.0-or-later
// The program's five windows, made in the order the program makes them (the
// card table, the calendar, the preferences, the statistics and the about
// box) and wired to the card table's requests. They go in the reverse order.
#pragma once

#include "Pref2/pref_dlg1.h"
#include "Stats1/stats1_dlg.h"
#include "abt02/about_box.h"
#include "calendar/calendar_form.h"
#include "game2/window/form1.h"

#include <memory>

struct ProgramWindows {
    // Makes them all; a settings value that cannot be read ends this with
    // the card table's exception, before any window shows.
    ProgramWindows();

    // Wires the card table's requests to the windows there are (null ones
    // are left out): the statistics and the about box come up modally (the
    // statistics' "&Play Again" deals its number on the table), the
    // about box at left 130, top 200; the calendar modally; the modeless
    // preferences come back on their menu item and go when the table is
    // activated.
    static void Wire(TForm1& form, TCalendarForm* calendar, TPrefDlg1* prefs, TStats1Dlg* stats, TAboutBox* about);

    // Members go in the reverse order of their declaration.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TCalendarForm> calendar;
    std::unique_ptr<TPrefDlg1> prefs;
    std::unique_ptr<TStats1Dlg> stats;
    std::unique_ptr<TAboutBox> about;
};
