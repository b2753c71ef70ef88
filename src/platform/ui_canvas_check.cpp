#include "platform/detail/ui_canvas_check.h"

#include <string>

#include "platform/log.h"
#include "platform/object_path.h"
#include "platform/render.h"

namespace bw {

void warn_ui_without_canvas(const SceneObject& placed) {
  const char* kind = placed.get_component<UIImage>()  ? "UIImage"
                     : placed.get_component<UIText>() ? "UIText"
                                                      : nullptr;
  if (kind && !placed.get_component_in_parents<Canvas>())
    Log::warning(std::string(kind) + " on '" + object_path(placed) +
                 "' has no Canvas on it or above it: it is never drawn");
  // Last child first, the order of the warnings since they were first written; recursive, so
  // that checking a copy does not allocate.
  auto children = placed.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) warn_ui_without_canvas(**it);
}

}  // namespace bw
