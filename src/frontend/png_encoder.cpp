#include "frontend/png_encoder.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace bw {

namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// Appends a chunk: length, type, data, and the CRC of type and data.
void put_chunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  put_u32(out, static_cast<uint32_t>(
                   crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::vector<uint8_t> encode_png(int width, int height, const uint8_t* rgba) {
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::array<uint8_t, 13> header{};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<uint8_t>(static_cast<uint32_t>(width) >> (24 - 8 * i));
    header[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(height) >> (24 - 8 * i));
  }
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  put_chunk(out, "IHDR", header.data(), header.size());

  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> packed(deflateBound(&z, static_cast<uLong>((row + 1) * height)));
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  const uint8_t no_filter = 0;
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    z.next_in = const_cast<Bytef*>(&no_filter);
    z.avail_in = 1;
    ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    z.next_in = const_cast<Bytef*>(rgba + row * y);
    z.avail_in = static_cast<uInt>(row);
    ok = ok && deflate(&z, Z_NO_FLUSH) == Z_OK;
  }
  ok = ok && deflate(&z, Z_FINISH) == Z_STREAM_END;
  const size_t packed_size = z.total_out;
  deflateEnd(&z);
  if (!ok) return {};
  put_chunk(out, "IDAT", packed.data(), packed_size);
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace bw
