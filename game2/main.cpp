// The program: creates its windows in order and runs until the card table
// window closes.
#include "Pref2/pref_dlg1.h"
#include "Stats1/stats1_dlg.h"
#include "abt02/about_box.h"
#include "calendar/calendar_form.h"
#include "game2/form1.h"
#include "platform/application.h"
#include "platform/message_box.h"

#include <QApplication>

#include <exception>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::SetUpApplication();
    try {
        auto form = std::make_unique<TForm1>();
        auto calendar = std::make_unique<TCalendarForm>();
        TForm1& table = *form;
        auto prefs = std::make_unique<TPrefDlg1>(table);
        auto stats = std::make_unique<TStats1Dlg>(stats1::StatsSource{table.Settings(), table.Flags().SessionWon,
                                                                      table.Flags().SessionLost,
                                                                      [&table] { return table.Table().GameRunning; }});
        auto about = std::make_unique<TAboutBox>();
        form->SetCalendarWindow(calendar.get());
        form->SetPrefsWindow(prefs.get());
        form->SetStats1Window(stats.get());
        form->SetAboutBoxWindow(about.get());
        form->show();
        app.exec();
        // Windows close in reverse order of creation.
        about.reset();
        stats.reset();
        prefs.reset();
        calendar.reset();
        form.reset();
    } catch (const std::exception& error) {
        // A settings value that cannot be read ends start-up before the
        // window opens; anything else that escapes is shown the same way.
        platform::ShowMessage(QString::fromStdString(error.what()), QApplication::applicationName(),
                              platform::MsgIcon::Error);
    }
    return 0;
}
