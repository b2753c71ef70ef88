#include "platform/detail/ui_canvas_check.h"

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render.h"

namespace bw {
namespace {

std::string path_of(const SceneObject& o) {
  std::string path = o.name();
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

}  // namespace

void warn_ui_without_canvas(const SceneObject& placed) {
  std::vector<const SceneObject*> stack{&placed};
  while (!stack.empty()) {
    const SceneObject* o = stack.back();
    stack.pop_back();
    for (const SceneObject* c : o->children()) stack.push_back(c);
    const char* kind = o->get_component<UIImage>()  ? "UIImage"
                       : o->get_component<UIText>() ? "UIText"
                                                    : nullptr;
    if (kind && !o->get_component_in_parents<Canvas>())
      Log::warning(std::string(kind) + " on '" + path_of(*o) +
                   "' has no Canvas on it or above it: it is never drawn");
  }
}

}  // namespace bw
