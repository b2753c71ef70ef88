// Registers the engine's own component classes (cameras, renderers, UI, audio, ...).
#pragma once

namespace bw {
class Registry;
void register_builtin_classes(Registry& registry);
}  // namespace bw
