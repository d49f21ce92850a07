// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardlib/qivres1.h"

#include "cardlib/picture_table.h"
#include "cardlib/shape_raster.h"
#include "cardlib/shape_table.h"

#include <cstddef>
#include <cstdint>

namespace {

// Builds a 32-bit value from four bytes, least significant first, which is the byte order of BMP
// headers.
std::uint32_t Read32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// Copies the stored 72 x 96 picture (a bottom-up 24-bit BMP, as the
// generator writes it), so that both entry points agree at that size.
void CopyStoredPicture(const qivres1::PictureBytes& picture, std::uint32_t* pixels, int stride)
{
    constexpr int width = 72;
    constexpr int height = 96;
    // BMP rows are padded to a multiple of four bytes; 72 * 3 = 216 already is one, so rowBytes is
    // 216.
    constexpr std::size_t rowBytes = (width * 3 + 3) & ~std::size_t(3);
    // Bytes 10..13 of a BMP file header hold the offset from the start of the file to the pixel
    // data.
    const unsigned char* at = picture.data + Read32(picture.data + 10);
    for (int y = 0; y < height; ++y) {
        // The file stores the bottom row first, so picture row 0 is read from file row 95 and row
        // 95 from file row 0.
        const unsigned char* source = at + rowBytes * std::size_t(height - 1 - y);
        std::uint32_t* target = pixels + std::size_t(y) * std::size_t(stride);
        // Each stored pixel is blue, green, red; it is repacked as opaque 0xffRRGGBB.
        for (int x = 0; x < width; ++x, source += 3)
            target[x] = 0xff000000u | std::uint32_t(source[2]) << 16 | std::uint32_t(source[1]) << 8 | source[0];
    }
}

} // namespace

extern "C" int QivResPicture(int number, const unsigned char** data, unsigned* size)
{
    if (number < 1 || number > qivres1::PictureCount || data == nullptr || size == nullptr)
        return 0;
    // Picture numbers start at 1, so picture 1 is table entry 0.
    const qivres1::PictureBytes& picture = qivres1::Pictures[number - 1];
    *data = picture.data;
    *size = picture.size;
    return 1;
}

extern "C" int QivResPictureSized(int number, int width, int height, uint32_t* pixels, int stride)
{
    // Any refused call returns 0 before writing a single pixel; a stride below the width would
    // make rows overlap.
    if (number < 1 || number > qivres1::PictureCount || pixels == nullptr || width < 1 || height < 1 ||
        width > QIVRES1_MAX_PICTURE_SIDE || height > QIVRES1_MAX_PICTURE_SIDE || stride < width)
        return 0;
    // Only the exact stored size copies the BMP bytes; every other size paints the shapes
    // stretched by width / 72 and height / 96.
    if (width == 72 && height == 96)
        CopyStoredPicture(qivres1::Pictures[number - 1], pixels, stride);
    else
        qivres1::PaintShapes(qivres1::Shapes[number - 1], width, height, pixels, stride);
    return 1;
}
