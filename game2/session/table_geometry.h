// SPDX-License-Identifier: GPL-3.0-or-later
// Where everything on the card table window lies: the card places (the
// core's CardLayout) and the window's own bands, panel and side area. The
// main window computes it from the screen, the card size setting and its
// client area; the table view keeps the table's height and the side area
// up with the client area's size.
#pragma once

#include "game2/core/table.h"

// The table's green, (0, 153, 0), as 0xRRGGBB: the table, the Rooms and
// the panel under the table are filled with it.
constexpr unsigned TableColour = 0x009900u;

struct TableGeometry {
    game2::CardLayout Cards; // card size and the places of Rooms, Piles and Columns
    int ScreenHeight = 0;
    int ScreenClass = 0; // 0 below 600 lines, 1 for 600..767, 2 from 768
    int RowWidth = 292;
    int ButtonGap = 17;
    int TopBandHeight = 112;
    int TableWidth = 675;
    int TableHeight = 0;
    int SideAreaWidth = 0;
    int SideAreaHeight = 0;
    int InfoPanelLeft = 6;
    int InfoPanelTop = 535;
    int InfoPanelRows = 14;
};
