// Registers the component classes of this subsystem.
#pragma once

namespace bw {
class Registry;
void register_factory_classes(Registry& registry);
}  // namespace bw
