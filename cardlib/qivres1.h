// SPDX-License-Identifier: GPL-3.0-or-later
// The card picture library's entry points.
//
// The library holds 56 pictures, each the bytes of a 72 x 96 BMP file:
// 1..52 the card faces (suit * 13 + rank + 1; suits Hearts, Diamonds,
// Spades, Clubs; ranks Ace..King) and 53..56 the empty Pile of suit 0..3.
// It also keeps the shapes they were drawn from, and draws any picture
// again from them at the pixel size a screen needs.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define QIVRES1_EXPORT __attribute__((visibility("default")))
#else
#define QIVRES1_EXPORT
#endif

// Name under which a loader looks the entry point up.
#define QIVRES1_ENTRY_POINT "QivResPicture"

// Hands out picture `number`: returns 1 and points *data / *size at the BMP
// bytes (owned by the library, valid while it stays loaded), or returns 0
// and leaves both untouched when the library has no such picture.
QIVRES1_EXPORT int QivResPicture(int number, const unsigned char** data, unsigned* size);

typedef int (*QivResPictureFunction)(int number, const unsigned char** data, unsigned* size);

// Name of the second entry point; older libraries do not have it.
#define QIVRES1_SIZED_ENTRY_POINT "QivResPictureSized"

// Largest width or height the second entry point draws.
#define QIVRES1_MAX_PICTURE_SIDE 4096

// Draws picture `number` afresh from its shapes at `width` x `height`
// pixels into `pixels`: rows `stride` pixels apart (stride >= width), each
// pixel 0xffRRGGBB. At 72 x 96 the pixels are exactly those of the first
// entry point's picture. Returns 1, or 0 and leaves the pixels untouched
// when there is no such picture or a side is outside 1..4096.
QIVRES1_EXPORT int QivResPictureSized(int number, int width, int height, uint32_t* pixels, int stride);

typedef int (*QivResPictureSizedFunction)(int number, int width, int height, uint32_t* pixels, int stride);

#ifdef __cplusplus
}
#endif
