// SPDX-License-Identifier: GPL-3.0-or-later
// What the preferences dialog needs of the card table window.
//
// The dialog works on the settings the window holds in memory and tells the
// window what it changed; the window implements this interface. Nothing else
// of the window is reachable from the dialog.
#pragma once

#include "game2/core/settings_fields.h"

#include <QSize>

class PrefsHost {
public:
    virtual ~PrefsHost() = default;

    // The settings in memory. The dialog changes them in place while the
    // player clicks, so a running game sees the display flags, the Pile
    // suit order and the speed at once; the settings file catches up when
    // the player presses OK on the tab concerned.
    virtual game2::SettingsFields& Settings() = 0;

    // Width and height of the area right of the table, where the side-window
    // picture is stretched. The path tab shows it as the picture size that
    // fits.
    virtual QSize SideArea() const = 0;

    // A new speed was recorded: the pause per step of a card flight is now
    // `delay` (11 minus the speed, so 1 at the fastest speed 10).
    virtual void SetMoveDelay(int delay) = 0;

    // The display options were recorded: the transfer details panel is in
    // use exactly when `shown` (the "TransferDetails" setting).
    virtual void SetDetailsShown(bool shown) = 0;

    // The display options were recorded: the deepest Column slot seen in
    // this game starts again at 0, so the details panel's check for space
    // starts afresh.
    virtual void ResetDeepestSlot() = 0;

    // Display options, a new suit order or a new speed were recorded (a new
    // picture path is not): the game loop applies the panel choice again on
    // its next pass, or the next game's start does.
    virtual void SetPrefsChanged() = 0;

protected:
    PrefsHost() = default;
    PrefsHost(const PrefsHost&) = default;
    PrefsHost& operator=(const PrefsHost&) = default;
};
