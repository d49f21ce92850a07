// SPDX-License-Identifier: GPL-3.0-or-later
// The information panel's colours and fonts, shared by the transfer
// details and the next-move panel.
#pragma once

#include <QRgb>

namespace info_panel_style {

inline const QRgb White = qRgb(255, 255, 255);
inline const QRgb Green = qRgb(0, 255, 0);
inline const QRgb Red = qRgb(255, 0, 0);
inline const QRgb Yellow = qRgb(255, 255, 0);
inline const QRgb Cyan = qRgb(0, 255, 255);

inline const char* const Courier = "Courier New";
inline const char* const Times = "Times New Roman";

} // namespace info_panel_style
