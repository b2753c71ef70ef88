// Loads the window module (see frontend/window_module.h) the first time it is asked for.
#pragma once

#include <string>

#include "frontend/window_module.h"

namespace bw {

// The module beside the executable, loaded once; null when it is missing or cannot be loaded,
// with the reason in `error`.
const WindowModule* window_module(std::string& error);

}  // namespace bw
