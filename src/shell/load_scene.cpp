#include "shell/load_scene.h"

#include "market/market_manager.h"
#include "platform/engine.h"
#include "shell/scene_names.h"

namespace bw {

void LoadScene::bind(Binder<LoadScene>& b) {
  b.field("_SceneName", &LoadScene::_SceneName)
      .op("LoadNextScene", &LoadScene::LoadNextScene)
      .op("LoadLevel", &LoadScene::LoadLevel);
}

void LoadScene::LoadNextScene() { engine().load_scene(_SceneName); }

void LoadScene::LoadLevel(int index) {
  MarketManager::_ActiveLevel = index;
  engine().load_scene(scenes::kMarketScene);
}

}  // namespace bw
