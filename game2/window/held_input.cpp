// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/held_input.h"

bool HeldInput::Hold(const TableInput& input, bool gameBusy)
{
    if (waiting_.empty() && (!gameBusy || input.kind == TableInput::Kind::Move))
        return false;
    waiting_.push_back(input);
    return true;
}

void HeldInput::Release(const std::function<bool()>& gameBusy, const std::function<void(const TableInput&)>& deliver)
{
    // An input handed on may itself end in a call here (its move settles
    // the table): the outer call goes on with the rest.
    if (releasing_)
        return;
    releasing_ = true;
    while (!waiting_.empty() && !gameBusy()) {
        const TableInput input = waiting_.front();
        waiting_.pop_front();
        deliver(input);
    }
    releasing_ = false;
}
