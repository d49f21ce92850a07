// SPDX-License-Identifier: GPL-3.0-or-later
// A library named like the card picture library that exports something,
// but not its entry point.
#include "cardlib/qivres1.h"

extern "C" QIVRES1_EXPORT int QivResVersion() { return 1; }
