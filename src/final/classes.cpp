/*
 * Registers the final scene's two component types with the registry it is given.
 */
#include "final/classes.h"

#include "final/eat_script.h"
#include "final/final_scene.h"
#include "platform/reflect.h"

namespace bw {

void register_final_classes(Registry& registry) {
  registry.add<EatScript>();
  registry.add<FinalScene>();
}

}  // namespace bw
