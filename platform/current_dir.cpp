// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/current_dir.h"

#include <QDir>

#include <unistd.h>

namespace platform {

// getcwd returns null when the path with its terminating zero needs more than 4096 bytes, or when
// it cannot be read.
QString CurrentDirectory()
{
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return QString();
    return QDir::toNativeSeparators(QString::fromLocal8Bit(buffer));
}

} // namespace platform
