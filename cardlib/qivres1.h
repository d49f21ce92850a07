// The card picture library's one entry point.
//
// The library holds 56 pictures, each the bytes of a 72 x 96 BMP file:
// 1..52 the card faces (suit * 13 + rank + 1; suits Hearts, Diamonds,
// Spades, Clubs; ranks Ace..King) and 53..56 the empty Pile of suit 0..3.
#pragma once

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

#ifdef __cplusplus
}
#endif
