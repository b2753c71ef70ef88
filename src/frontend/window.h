// The game in a window: the view scaled to fit and letterboxed, sound, mouse and touch.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/detail/asset_manifest.h"
#include "platform/engine.h"

namespace bw {

struct WindowOptions {
  std::string title = "Bunnyworks";
  std::string font_dir;  // searched for the font before the system's fonts
  int width = 1280;      // the window's first size, pixels
  int height = 720;
  bool fullscreen = false;
  std::optional<double> seconds;      // close once this much game time has passed
  std::function<void()> after_frame;  // called after each frame, when set
  // The scenes that can follow a scene, whose pictures are prepared while it plays.
  std::function<std::vector<std::string>(const std::string& scene)> scenes_after;
};

// True when a display is there: DISPLAY or WAYLAND_DISPLAY is set and the video system starts.
bool display_available();

// Opens the window and runs the game until the window is closed (or `seconds` have passed):
// as many fixed frames as real time asks for, at most a few per picture, `before_frame` before
// each. Returns the exit code: 0, or 1 when no window could be opened.
int run_window(Engine& engine, const AssetManifest& assets, const WindowOptions& options,
               const std::function<void()>& before_frame);

}  // namespace bw
