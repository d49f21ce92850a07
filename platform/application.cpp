// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/application.h"

#include <QCoreApplication>

namespace platform {

// fromLatin1 maps each byte of the title to one character, so the name reads exactly as the title.
void SetUpApplication() { QCoreApplication::setApplicationName(QString::fromLatin1(ApplicationTitle)); }

} // namespace platform
