// SPDX-License-Identifier: GPL-3.0-or-later
// A pause of a given number of milliseconds. Tests make it instant and
// record the requested lengths instead.
#pragma once

#include <functional>

namespace platform {

void Pause(int milliseconds);

// Test seam: when set, Pause calls the recorder and returns at once.
void SetPauseRecorder(std::function<void(int)> recorder);

} // namespace platform
