#include "frontend/png_encoder.h"

#include <zlib.h>

#include <algorithm>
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

// Deflates all of `z`'s input (with Z_FINISH, to the stream's end) onto the end of `out`,
// which grows as it fills.
bool deflate_into(z_stream& z, std::vector<uint8_t>& out, int flush) {
  int result = Z_OK;
  do {
    if (z.avail_out == 0) {
      const size_t used = out.size();
      out.resize(used + std::max<size_t>(used, 1 << 16));
      z.next_out = out.data() + used;
      z.avail_out = static_cast<uInt>(out.size() - used);
    }
    result = deflate(&z, flush);
    if (result == Z_STREAM_ERROR) return false;
  } while (z.avail_out == 0);
  return flush != Z_FINISH || result == Z_STREAM_END;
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

  // The IDAT chunk is deflated in place, its length written once known: a buffer of the
  // worst case would be as large as the pixels, and most of it never used.
  const size_t chunk_start = out.size();
  put_u32(out, 0);
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  const size_t data_start = out.size();
  z_stream z{};
  if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
  const size_t row = static_cast<size_t>(width) * 4;
  const uint8_t no_filter = 0;
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    z.next_in = const_cast<Bytef*>(&no_filter);
    z.avail_in = 1;
    ok = deflate_into(z, out, Z_NO_FLUSH);
    z.next_in = const_cast<Bytef*>(rgba + row * y);
    z.avail_in = static_cast<uInt>(row);
    ok = ok && deflate_into(z, out, Z_NO_FLUSH);
  }
  ok = ok && deflate_into(z, out, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  if (!ok) return {};
  const size_t size = out.size() - data_start;
  for (int i = 0; i < 4; ++i) out[chunk_start + i] = static_cast<uint8_t>(size >> (24 - 8 * i));
  put_u32(out, static_cast<uint32_t>(crc32(0, out.data() + chunk_start + 4,
                                           static_cast<uInt>(out.size() - chunk_start - 4))));
  put_chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace bw
