// SPDX-License-Identifier: GPL-3.0-or-later
// The application object's identity, set the same way by the program and by
// the tests that look at its windows.
#pragma once

namespace platform {

// The application title: the name every window and message box of the
// program belongs to.
inline constexpr const char* ApplicationTitle = "Tarvola - Orvant Edition, V2.0";

// Names the running application. Only the application name is set: a
// display name would be appended by the window system to every title bar
// (" — <name>" after "About Card Game" or " Game Control"), so each window
// shows exactly its own caption.
void SetUpApplication();

} // namespace platform
