/*
 * Adds seven component types to the registry it is given, one call per type, and keeps no state;
 * their headers are included because the template needs the full types.
 */
#include "input/classes.h"

#include "input/collider_handler.h"
#include "input/dg.h"
#include "input/drag.h"
#include "input/draging.h"
#include "input/marker_script_f.h"
#include "input/sprite_button.h"
#include "platform/reflect.h"

namespace bw {

void register_input_classes(Registry& registry) {
  registry.add<SpriteButton>();
  registry.add<Drag>();
  registry.add<Draging>();
  registry.add<dg>();
  registry.add<dg2>();
  registry.add<Marker_Script_f>();
  registry.add<ColliderHandler>();
}

}  // namespace bw
