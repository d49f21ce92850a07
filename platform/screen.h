// SPDX-License-Identifier: GPL-3.0-or-later
// The height of the display in pixels; tests may pretend another height.
#pragma once

#include <optional>

namespace platform {

int ScreenHeight();
void SetScreenHeightOverride(std::optional<int> height);

} // namespace platform
