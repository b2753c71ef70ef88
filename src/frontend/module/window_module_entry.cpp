// The entry of the window module: the table of its calls. The engine it drives is the one in
// the executable, which exports it.
#include "frontend/window_module.h"

extern "C" const bw::WindowModule* bw_window_module() {
  static const bw::WindowModule module{bw::display_available, bw::run_window, bw::render_image,
                                       bw::write_png};
  return &module;
}
