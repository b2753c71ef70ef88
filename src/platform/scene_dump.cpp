/*
 * Writes the state of the engine's objects as indented JSON text: the scene name and time first
 * gathered, then one tree per root object. dump() calls itself for the children, so the nesting of
 * the output follows the hierarchy. Nothing is changed by it.
 */
#include "platform/scene_dump.h"

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {
namespace {

using json = nlohmann::json;

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json color(Color c) { return json::array({c.r, c.g, c.b, c.a}); }

json dump(const SceneObject& o) {
  // This JSON type keeps its keys sorted, so the order of the assignments does not show in the
  // output.
  json j;
  j["name"] = o.name();
  j["tag"] = o.tag();
  j["active"] = o.active_self();
  j["activeInHierarchy"] = o.active_in_hierarchy();
  // The template and survives keys are written only when true; a reader must take their absence as
  // false.
  if (o.is_template()) j["template"] = true;
  if (o.survives_scene_change()) j["survives"] = true;
  const Transform& t = o.transform();
  j["position"] = vec(t.position());
  j["localPosition"] = vec(t.local_position());
  j["scale"] = vec(t.local_scale());
  j["rotation"] = vec(t.local_euler_angles());
  json comps = json::array();
  for (const auto& c : o.components()) {
    if (!c->alive()) continue;
    json cj;
    cj["type"] = c->class_info().name;
    cj["enabled"] = c->enabled();
    // Components of other classes get just their type and enabled flag. A new class with state
    // worth showing needs its own branch here.
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
      cj["sprite"] = r->sprite.name();
      cj["color"] = color(r->color);
      cj["sortingOrder"] = r->sortingOrder;
    } else if (auto* i = dynamic_cast<const UIImage*>(c.get())) {
      cj["sprite"] = i->sprite.name();
      cj["color"] = color(i->color);
      cj["fillAmount"] = i->fill_amount();
    } else if (auto* x = dynamic_cast<const UIText*>(c.get())) {
      cj["text"] = x->text;
    } else if (auto* b = dynamic_cast<const UIButton*>(c.get())) {
      cj["interactable"] = b->interactable;
    }
    comps.push_back(std::move(cj));
  }
  j["components"] = std::move(comps);
  json children = json::array();
  for (const SceneObject* child : o.children()) children.push_back(dump(*child));
  j["children"] = std::move(children);
  return j;
}

}  // namespace

std::string dump_scene_json(const Engine& engine) {
  json j;
  j["scene"] = engine.active_scene_name();
  j["time"] = const_cast<Engine&>(engine).clock().time();
  json roots = json::array();
  for (const SceneObject* r : engine.roots()) roots.push_back(dump(*r));
  j["objects"] = std::move(roots);
  return j.dump(2) + "\n";
}

}  // namespace bw
