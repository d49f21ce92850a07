// SPDX-License-Identifier: GPL-3.0-or-later
// The program: creates its windows in order and runs until the card table
// window closes.
#include "abt02/program_icon.h"
#include "game2/app/command_line.h"
#include "game2/app/program_windows.h"
#include "platform/application.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <cstdint>
#include <exception>
#include <optional>

int main(int argc, char* argv[])
{
    // The command line is read before the application object exists, so
    // that the census, --help and a bad argument need no display.
    const CommandLineOutcome command = RunCommandLine(argc, argv);
    if (command.exitStatus)
        return *command.exitStatus;

    QApplication app(argc, argv);
    platform::SetUpApplication();
    // The program's own icon on its windows, and the desktop entry a
    // desktop matches the running program with (its menu icon and name).
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(ProgramIconImage())));
    QGuiApplication::setDesktopFileName(QStringLiteral(TARVOLA_APP_ID));
    try {
        ProgramWindows windows;
        // The deal --deal asked for is dealt once the card library is loaded.
        if (command.startDeal)
            windows.form->SetStartDeal(*command.startDeal);
        windows.form->show();
        app.exec();
        // The windows close in reverse order of creation.
    } catch (const std::exception& error) {
        // A settings value that cannot be read ends start-up before the
        // window opens; anything else that escapes is shown the same way.
        platform::ShowMessage(QString::fromStdString(error.what()), QApplication::applicationName(),
                              platform::MsgIcon::Error);
        // A program that could not start says so to whatever started it.
        return 1;
    }
    return 0;
}
