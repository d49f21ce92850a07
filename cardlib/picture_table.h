// SPDX-License-Identifier: GPL-3.0-or-later
// The picture bytes compiled into the library, indexed by picture number - 1.
// The table itself is written by the generator (cardgen) at build time.
#pragma once

namespace qivres1 {

struct PictureBytes {
    const unsigned char* data;
    unsigned size;
};

constexpr int PictureCount = 56;

extern const PictureBytes Pictures[PictureCount];

} // namespace qivres1
