// SPDX-License-Identifier: GPL-3.0-or-later
// A library named like the card picture library, as someone might leave it
// in a downloads folder: the moment it is loaded its constructor writes the
// file named by TARVOLA_PLANTED_MARK, so that a test sees whether it ran.
#include "cardlib/qivres1.h"

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void MarkThatItRan()
{
    const char* mark = std::getenv("TARVOLA_PLANTED_MARK");
    if (mark == nullptr || *mark == '\0')
        return;
    if (std::FILE* file = std::fopen(mark, "w")) {
        std::fputs("the planted library ran\n", file);
        std::fclose(file);
    }
}

} // namespace

extern "C" QIVRES1_EXPORT int QivResPicture(int, const unsigned char**, unsigned*) { return 0; }
