// AddCameraToCanvas: hands the surviving sound-button canvas to this scene's camera.
#pragma once

#include "platform/reflect.h"

namespace bw {

// Scene contract: a scene that shows the sound button holds one, `_Camera` being its camera.
class AddCameraToCanvas : public Component {
 public:
  BW_CLASS(AddCameraToCanvas, Component);
  Ref<SceneObject> _Camera;  // the scene's camera object, carrying a SpriteCamera

  static void bind(Binder<AddCameraToCanvas>& b);

  // The canvas named "SoundBtnCanvas" is drawn in screen space by the sprite camera's screen
  // camera. Without such a canvas (a scene started on its own) nothing happens.
  void start() override;
};

}  // namespace bw
