// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/card_flight.h"

#include "platform/pause.h"

#include <utility>

CardFlight::CardFlight()
{
    // The steps come at a steady beat: the timer repeats, and is set anew
    // only when the wait changes (after the start frame). The waits are a
    // few milliseconds each: a coarse timer would stretch them by its own
    // slack.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void CardFlight::Start(const FlightPath& path, int stepWait, Frame frame, Landing land)
{
    Cancel();
    inAir_ = true;
    path_ = path;
    stepWait_ = stepWait;
    frame_ = std::move(frame);
    land_ = std::move(land);
    frame_(path_->X(), path_->Y());
    WaitFor(StartWait);
}

void CardFlight::StartUnseen(Landing land)
{
    Cancel();
    inAir_ = true;
    land_ = std::move(land);
    timer_.start(0);
}

void CardFlight::WaitFor(int milliseconds)
{
    const int wait = platform::FrameWait(milliseconds);
    if (!timer_.isActive() || timer_.interval() != wait)
        timer_.start(wait);
}

void CardFlight::Tick()
{
    if (!inAir_)
        return;
    if (!path_ || !path_->Next()) {
        Land();
        return;
    }
    frame_(path_->X(), path_->Y());
    WaitFor(stepWait_);
}

void CardFlight::LandNow()
{
    if (inAir_)
        Land();
}

void CardFlight::Land()
{
    // The flight is over before its landing runs, which may start the next.
    const Landing land = std::exchange(land_, nullptr);
    Cancel();
    if (land)
        land();
}

void CardFlight::Cancel()
{
    timer_.stop();
    inAir_ = false;
    path_.reset();
    frame_ = nullptr;
    land_ = nullptr;
}
