// The built-in picture of the disconnect screen, compiled into the kernel:
// a device-independent bitmap of 4 bits a pixel, rows bottom-up.
#pragma once

#include <cstdint>

#include "platform/gdi.h"

namespace ql {

inline constexpr int32_t kDisconnectPictureWidth = 64;
inline constexpr int32_t kDisconnectPictureHeight = 40;
extern const RGBQUAD kDisconnectPictureColours[16];
extern const uint8_t kDisconnectPicturePixels[1280];

}  // namespace ql
