// PNG files of RGBA pixels, written for speed: fast deflate, no row filters. A screenshot is
// written once and compared pixel by pixel, so its size matters less than its time.
#pragma once

#include <cstdint>
#include <vector>

namespace bw {

// The PNG file of `width` x `height` pixels, rows from the top, 4 bytes a pixel (RGBA).
// Empty when zlib fails (out of memory).
std::vector<uint8_t> encode_png(int width, int height, const uint8_t* rgba);

}  // namespace bw
