// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard's way round the sixteen places: the Columns in one row, and
// the Rooms and Piles in the band above them, left to right.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"

namespace game2 {

enum class FocusStep { Left, Right, Up, Down };

// The place the focus goes to from `from` on `step`. Left and Right keep to
// the row and stop at its ends; Up and Down cross between the band and the
// Columns to the place whose middle lies nearest, and stop where there is
// no row beyond. No place goes to Column 1.
Place StepFocus(const CardLayout& layout, Place from, FocusStep step);

} // namespace game2
