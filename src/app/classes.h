// Registers every component class, engine and game, once at start-up.
#pragma once

namespace bw {
void register_all_classes();
}  // namespace bw
