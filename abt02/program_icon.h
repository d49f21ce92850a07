// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The about box's picture: a 32 x 32 icon of two playing cards, drawn with
// the sixteen colours of the classic VGA palette on a transparent ground.
QImage ProgramIconImage();
