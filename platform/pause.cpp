// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pause.h"

#include <chrono>
#include <thread>

namespace platform {

namespace {
std::function<void(int)>& Recorder()
{
    // Empty until a test sets one; a function-local static, so it exists before its first use.
    static std::function<void(int)> recorder;
    return recorder;
}
} // namespace

void SetPauseRecorder(std::function<void(int)> recorder) { Recorder() = std::move(recorder); }

void Pause(int milliseconds)
{
    if (Recorder()) {
        Recorder()(milliseconds);
        return;
    }
    // Zero and negative lengths return at once without sleeping.
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int FrameWait(int milliseconds)
{
    if (Recorder()) {
        Recorder()(milliseconds);
        // With a recorder the timer waits 0, so animations run without real delay.
        return 0;
    }
    // Negative lengths become 0, so the timer never gets a negative interval.
    return milliseconds > 0 ? milliseconds : 0;
}

} // namespace platform
