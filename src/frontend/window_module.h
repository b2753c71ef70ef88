// The window part of the program as a module loaded at run time: the executable runs headless
// without SDL and its libraries, and loads them only for a window or a screenshot.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frontend/screenshot.h"
#include "frontend/window.h"

namespace bw {

// What the module offers; see window.h and screenshot.h for each call.
struct WindowModule {
  bool (*display_available)();
  int (*run_window)(Engine& engine, const AssetManifest& assets, const WindowOptions& options,
                    const std::function<void()>& before_frame);
  std::optional<Image> (*render_image)(Engine& engine, const AssetManifest& assets,
                                       const std::string& font_dir, int width, int height,
                                       std::string& error);
  bool (*write_png)(const Image& image, const std::string& path, std::string& error);
};

// The module's file name, looked for beside the executable.
inline constexpr const char* kWindowModuleFile = "libbunnyworks_window.so";
// The one symbol the module exports: a function returning its table.
inline constexpr const char* kWindowModuleEntry = "bw_window_module";

}  // namespace bw
