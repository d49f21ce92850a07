#include "cardlib/qivres1.h"

#include "cardlib/picture_table.h"

extern "C" int QivResPicture(int number, const unsigned char** data, unsigned* size)
{
    if (number < 1 || number > qivres1::PictureCount || data == nullptr || size == nullptr)
        return 0;
    const qivres1::PictureBytes& picture = qivres1::Pictures[number - 1];
    *data = picture.data;
    *size = picture.size;
    return 1;
}
