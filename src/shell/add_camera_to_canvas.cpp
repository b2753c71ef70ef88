/*
 * Looks the canvas up by name on start and switches it to camera space, with the screen camera
 * taken from the SpriteCamera on `_Camera`.
 */
#include "shell/add_camera_to_canvas.h"

#include "platform/log.h"
#include "platform/render.h"

namespace bw {

void AddCameraToCanvas::bind(Binder<AddCameraToCanvas>& b) {
  b.field("_Camera", &AddCameraToCanvas::_Camera);
}

void AddCameraToCanvas::start() {
  SceneObject* canvas_object = engine().find("SoundBtnCanvas");
  Canvas* canvas = canvas_object ? canvas_object->get_component<Canvas>() : nullptr;
  if (!canvas) return;
  SpriteCamera* sprite_camera = _Camera ? _Camera->get_component<SpriteCamera>() : nullptr;
  if (!sprite_camera) {
    // The canvas is not touched on this path, so it keeps the render mode and camera it had.
    Log::warning("AddCameraToCanvas on '" + name() + "': _Camera carries no SpriteCamera");
    return;
  }
  canvas->renderMode = RenderMode::ScreenSpaceCamera;
  canvas->worldCamera = Ref<Camera>(sprite_camera->screen_camera());
}

}  // namespace bw
