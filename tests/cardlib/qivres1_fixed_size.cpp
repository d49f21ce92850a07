// SPDX-License-Identifier: GPL-3.0-or-later
// The card picture library as it was before it drew pictures at other
// sizes: the real 72 x 96 pictures through the first entry point only.
#include "cardlib/picture_table.h"
#include "cardlib/qivres1.h"

extern "C" int QivResPicture(int number, const unsigned char** data, unsigned* size)
{
    if (number < 1 || number > qivres1::PictureCount || data == nullptr || size == nullptr)
        return 0;
    *data = qivres1::Pictures[number - 1].data;
    *size = qivres1::Pictures[number - 1].size;
    return 1;
}
