// SPDX-License-Identifier: GPL-3.0-or-later
// A pause of a given number of milliseconds, and the length of a timer's
// wait between two frames of an animation. Tests make both instant and
// record the requested lengths instead.
#pragma once

#include <functional>

namespace platform {

// Sleeps for `milliseconds`.
void Pause(int milliseconds);

// The wait of `milliseconds` that a timer is to make before an animation's
// next frame: `milliseconds` itself, or 0 once the recorder has heard of it.
int FrameWait(int milliseconds);

// Test seam: when set, Pause and FrameWait call the recorder, and neither
// waits.
void SetPauseRecorder(std::function<void(int)> recorder);

} // namespace platform
