/*
 * Loads the scene a button names, or the market at a chosen level.
 */
#include "shell/load_scene.h"

#include "common/scene_names.h"
#include "common/session.h"
#include "platform/engine.h"

namespace bw {

void LoadScene::bind(Binder<LoadScene>& b) {
  b.field("_SceneName", &LoadScene::_SceneName)
      .op("LoadNextScene", &LoadScene::LoadNextScene)
      .op("LoadLevel", &LoadScene::LoadLevel);
}

void LoadScene::LoadNextScene() { engine().load_scene(_SceneName); }

void LoadScene::LoadLevel(int index) {
  // Written before the load is asked for, so the market finds its level in the session however
  // soon it starts.
  session(engine()).market_level = index;
  engine().load_scene(scenes::kMarketScene);
}

}  // namespace bw
