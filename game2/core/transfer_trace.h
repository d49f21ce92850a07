// SPDX-License-Identifier: GPL-3.0-or-later
// How MeasureTransfer tells the transfer details panel what it is doing.
// The window implements it and decides how each line is drawn; the rules
// only call it when they are given one.
#pragma once

#include <string>

namespace game2 {

class TransferTrace {
public:
    virtual ~TransferTrace() = default;

    // Start of every measure: the target card (NoCard for an empty Column)
    // and the target Column (0-based). The window redraws its header only
    // when it has to.
    virtual void Header(int targetCard, int column) = 0;

    // A fixed line of the search column; it always takes a new line.
    virtual void SearchLine(const std::string& text) = 0;

    // One card met on the walk up the origin Column ("Card number %d is
    // %s of %s" over the dotted leader); the window applies its own rule
    // for when such lines stop advancing.
    virtual void CardLine(int number, int card) = 0;

    // The outcome text and the count the measure returns.
    virtual void Result(const std::string& text, int value) = 0;
};

} // namespace game2
