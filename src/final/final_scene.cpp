/*
 * Tests a point against a fixed rectangle and marks it with a sound and a mask copy when inside.
 */
#include "final/final_scene.h"

#include "common/sound_ops.h"
#include "platform/log.h"

namespace bw {

// Comparisons are strict: (0, -1) is inside, while (2.4, -1) and (0, 0) are not.
bool in_eating_area(float x, float y) { return y > -1.91f && x < 2.4f && x > -2.4f && y < 0; }

void FinalScene::AddMask(Engine& engine, float x, float y) {
  Log::info("Rect Start");
  if (in_eating_area(x, y)) {
    play_named_sound(engine, "eatingsound");
    if (SceneObject* mask = engine.find("DepthMask")) engine.instantiate(*mask, Vec3{x, y, 0});
    Log::info("In To The Rect Start");
  }
  Log::info("Rect End");
}

}  // namespace bw
