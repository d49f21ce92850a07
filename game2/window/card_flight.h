// SPDX-License-Identifier: GPL-3.0-or-later
// A card's flight across the window, one frame per tick of its own timer:
// the start frame, a wait of 2 ms, then each step of its FlightPath with
// the step's wait after it, and at last the landing. The program goes on
// between two frames; whoever started the flight hears of its landing.
#pragma once

#include "game2/window/flight_path.h"

#include <QTimer>

#include <functional>
#include <optional>

class CardFlight {
public:
    // A frame of the flight: the card at (x, y).
    using Frame = std::function<void(int x, int y)>;
    // The flight has ended: the card is to be drawn at its target.
    using Landing = std::function<void()>;

    // The fixed wait after the start frame, in milliseconds.
    static constexpr int StartWait = 2;

    CardFlight();
    CardFlight(const CardFlight&) = delete;
    CardFlight& operator=(const CardFlight&) = delete;

    // Shows the start frame at once, and the steps of `path` from the
    // timer, each followed by a wait of `stepWait` ms; `land` runs from the
    // timer after the last wait. A flight still in the air is cancelled.
    void Start(const FlightPath& path, int stepWait, Frame frame, Landing land);
    // A flight with nothing to show: `land` runs at the timer's first tick.
    void StartUnseen(Landing land);
    bool InAir() const { return inAir_; }
    // The frames not yet shown are skipped: the flight lands now.
    void LandNow();
    // The flight ends where it is: nothing more is shown or run.
    void Cancel();

private:
    void Tick();
    void Land();
    // Waits `milliseconds` (as the platform's frame wait) before the next tick.
    void WaitFor(int milliseconds);

    QTimer timer_;
    bool inAir_ = false;
    std::optional<FlightPath> path_; // none for a flight unseen
    int stepWait_ = 0;
    Frame frame_;
    Landing land_;
};
