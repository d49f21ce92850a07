// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/save_reported.h"

#include "Stats1/results.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"

#include <QApplication>
#include <QString>

#include <exception>

namespace stats1 {
namespace {

// Runs a write of the counters; a failure is shown the way the program
// shows any settings failure: the store's own words under the
// application's name, error icon.
template <typename Write> bool Reported(QWidget* owner, Write write)
{
    try {
        write();
        return true;
    } catch (const std::exception& error) {
        platform::ShowMessage(QString::fromStdString(error.what()), QApplication::applicationName(),
                              platform::MsgIcon::Error, platform::MsgButtons::Ok, owner);
        return false;
    }
}

} // namespace

bool ClearStoredReported(game2::SettingsFields& stored, QWidget* owner)
{
    return Reported(owner, [&] { game2::RecordResults(stored, ClearStored); });
}

} // namespace stats1
