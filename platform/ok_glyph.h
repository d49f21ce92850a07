// SPDX-License-Identifier: GPL-3.0-or-later
// The picture of the dialogs' OK buttons: a green check mark.
#pragma once

#include <QIcon>

namespace platform {

// Drawn here rather than looked up in the desktop's icon theme: the lookup
// costs several milliseconds at start-up, and the mark looks the same on
// every desktop.
QIcon OkGlyph();

} // namespace platform
