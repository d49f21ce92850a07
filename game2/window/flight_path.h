// SPDX-License-Identifier: GPL-3.0-or-later
// The frames of a card's flight from one place to another: the steps are a
// sixth of the distance, a third of a short one (under 140 pixels), and
// when both are short the vertical one is made in one go. The flight ends
// as soon as either coordinate has arrived; the card is then drawn at its
// target.
#pragma once

#include <cstdlib>

class FlightPath {
public:
    FlightPath(int fromX, int fromY, int toX, int toY) : x_(fromX), y_(fromY), toX_(toX), toY_(toY)
    {
        const int dx = fromX - toX;
        const int dy = fromY - toY;
        int divisor = 6;
        if ((dx > 0 && dx < 140) || (dx < 0 && dx > -140))
            divisor /= 2;
        stepX_ = std::abs(std::abs(dx) >= divisor ? dx / divisor : dx);
        if (dy != 0 && std::abs(dy) < 140)
            divisor /= 2;
        stepY_ = std::abs(std::abs(dy) >= divisor ? dy / divisor : dy);
    }

    // Moves to the next frame; false when the flight has ended (no frame).
    bool Next()
    {
        if (x_ == toX_ || y_ == toY_)
            return false;
        x_ = StepToward(x_, toX_, stepX_);
        y_ = StepToward(y_, toY_, stepY_);
        return x_ != toX_;
    }
    int X() const { return x_; }
    int Y() const { return y_; }

private:
    static int StepToward(int position, int target, int step)
    {
        if (std::abs(target - position) <= step)
            return target;
        return position + (target > position ? step : -step);
    }

    int x_;
    int y_;
    int toX_;
    int toY_;
    int stepX_ = 0;
    int stepY_ = 0;
};
