// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {
// Set only through SetScreenHeightOverride; while present, it replaces the real screen's height.
std::optional<int> heightOverride;
}

void SetScreenHeightOverride(std::optional<int> height) { heightOverride = height; }

int ScreenHeight()
{
    if (heightOverride)
        return *heightOverride;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the height is 0 rather than a failure.
    return screen ? screen->geometry().height() : 0;
}

} // namespace platform
