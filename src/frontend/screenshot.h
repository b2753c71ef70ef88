// Pictures of a scene without a screen: the software renderer draws into memory, the same
// picture on every run, so pictures can be compared pixel for pixel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/detail/asset_manifest.h"
#include "platform/engine.h"

namespace bw {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // rows from the top, 4 bytes a pixel
};

// The engine's current frame drawn at `width` x `height` pixels (the design screen fitted in,
// letterboxed), with the ads on screen as the window shows them. On failure returns nothing and
// sets `error`.
std::optional<Image> render_image(Engine& engine, const AssetManifest& assets,
                                  const std::string& font_dir, int width, int height,
                                  std::string& error);

bool write_png(const Image& image, const std::string& path, std::string& error);
std::optional<Image> read_png(const std::string& path, std::string& error);

}  // namespace bw
