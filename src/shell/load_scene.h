// LoadScene: the scene-changing component of buttons.
#pragma once

#include <string>

#include "platform/reflect.h"

namespace bw {

class LoadScene : public Component {
 public:
  BW_CLASS(LoadScene, Component);
  std::string _SceneName;  // the scene LoadNextScene loads

  static void bind(Binder<LoadScene>& b);

  void LoadNextScene();
  // Chooses market level `index` (1 for the first level) for this process, then enters the
  // market.
  void LoadLevel(int index);
};

}  // namespace bw
