// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged copy of the card picture library: picture 55 is missing and
// picture 56 hands out bytes that are not a picture. Everything else is the
// real library's.
#include "cardlib/picture_table.h"
#include "cardlib/qivres1.h"

extern "C" int QivResPicture(int number, const unsigned char** data, unsigned* size)
{
    static const unsigned char notAPicture[] = "BM but no bitmap follows";
    if (number < 1 || number > qivres1::PictureCount || number == 55)
        return 0;
    if (number == 56) {
        *data = notAPicture;
        *size = sizeof notAPicture;
        return 1;
    }
    *data = qivres1::Pictures[number - 1].data;
    *size = qivres1::Pictures[number - 1].size;
    return 1;
}
