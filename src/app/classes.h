// Registers every component class, engine and game; registering again changes nothing.
#pragma once

namespace bw {
void register_all_classes();
}  // namespace bw
