#include "Stats1/save_reported.h"

#include "platform/message_box.h"
#include "settings/settings_ops.h"

#include <QApplication>
#include <QString>

#include <exception>

namespace stats1 {

bool SaveResultsReported(const game2::SettingsFields& stored, QWidget* owner)
{
    try {
        game2::SaveResults(stored);
        return true;
    } catch (const std::exception& error) {
        // Shown the way the program shows any settings failure: the
        // store's own words under the application's name, error icon.
        platform::ShowMessage(QString::fromStdString(error.what()), QApplication::applicationName(),
                              platform::MsgIcon::Error, platform::MsgButtons::Ok, owner);
        return false;
    }
}

} // namespace stats1
