// SPDX-License-Identifier: GPL-3.0-or-later
// The two drag pointers' pictures, for the screen's pixels to the point.
#pragma once

#include <QPixmap>
#include <QString>

namespace game2 {

inline const QString PointerLargeUp = QStringLiteral(":/cursors/CRLARGEUP.xpm");
inline const QString PointerLargeDown = QStringLiteral(":/cursors/CRLARGEDOWN.xpm");

// The pointer picture of the resource `name` for a screen of `ratio`
// pixels to the point: the picture itself on a screen of one pixel to the
// point, at twice its pixels (device pixel ratio 2) on any scaled screen, so
// that the pointer stays crisp there.
QPixmap PointerPicture(const QString& name, qreal ratio);

} // namespace game2
