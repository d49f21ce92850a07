// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the card picture library whose empty-Pile pictures are bad in
// the ways a broken library can hand out a picture:
//   53  a BMP header that claims 100000 x 100000 pixels, with no pixels
//       after it (decoding it as claimed would take some 30 GB)
//   54  a well-formed BMP of 2 x 2 pixels instead of 72 x 96
//   55  "found", but without any bytes (no pointer)
//   56  "found", with a pointer but a size of 0
// The card faces are the real library's.
#include "cardlib/picture_table.h"
#include "cardlib/qivres1.h"

#include <cstdint>
#include <vector>

namespace {

void Put16(std::vector<unsigned char>& out, std::uint16_t v)
{
    out.push_back(v & 0xff);
    out.push_back(v >> 8);
}

void Put32(std::vector<unsigned char>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((v >> (8 * i)) & 0xff);
}

// A 24-bit BMP of width x height: its headers, and `pixelBytes` bytes of
// white pixels after them.
std::vector<unsigned char> Bmp(std::int32_t width, std::int32_t height, std::uint32_t pixelBytes)
{
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, 14 + 40 + pixelBytes); // file size
    Put32(out, 0);
    Put32(out, 14 + 40); // where the pixels begin
    Put32(out, 40);      // BITMAPINFOHEADER
    Put32(out, static_cast<std::uint32_t>(width));
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1);  // planes
    Put16(out, 24); // bits per pixel
    Put32(out, 0);  // no compression
    Put32(out, rowBytes * static_cast<std::uint32_t>(height));
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, 0);
    Put32(out, 0);
    out.insert(out.end(), pixelBytes, 0xff);
    return out;
}

} // namespace

extern "C" int QivResPicture(int number, const unsigned char** data, unsigned* size)
{
    static const std::vector<unsigned char> huge = Bmp(100000, 100000, 0);
    static const std::vector<unsigned char> tiny = Bmp(2, 2, 2 * 8);
    static const unsigned char nothing[1] = {0};
    if (number < 1 || number > qivres1::PictureCount)
        return 0;
    switch (number) {
    case 53:
        *data = huge.data();
        *size = static_cast<unsigned>(huge.size());
        return 1;
    case 54:
        *data = tiny.data();
        *size = static_cast<unsigned>(tiny.size());
        return 1;
    case 55:
        *data = nullptr;
        *size = 0;
        return 1;
    case 56:
        *data = nothing;
        *size = 0;
        return 1;
    default:
        *data = qivres1::Pictures[number - 1].data;
        *size = qivres1::Pictures[number - 1].size;
        return 1;
    }
}
