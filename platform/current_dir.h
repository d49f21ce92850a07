// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The process's current directory, in native separators; empty when it
// cannot be read.
QString CurrentDirectory();

} // namespace platform
