// What is drawn: cameras, sprite renderers, canvases and UI images, buttons and texts. The
// state lives here; a renderer backend reads it at the end of each frame.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/asset.h"
#include "platform/block_pool.h"
#include "platform/engine.h"
#include "platform/reflect.h"

namespace bw {

class Registry;

// A ray in world space; cameras here are orthographic and look along +z.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

// The size of the screen (window or headless) in pixels.
struct ScreenSize {
  int width = 1280;
  int height = 720;
};
ScreenSize screen_size();
void set_screen_size(ScreenSize size);

// An orthographic camera. Screen points are pixels with (0, 0) at the bottom left.
class Camera : public Component {
 public:
  BW_CLASS(Camera, Component);
  float orthographicSize = 5;  // half the view's height in world units
  Color backgroundColor{0.45f, 0.75f, 0.95f, 1};
  int depth = 0;  // cameras draw in ascending depth

  static void bind(Binder<Camera>& b);

  // The camera of the first active object tagged "MainCamera", else the first active camera.
  static Camera* main(const Engine& engine);

  float aspect() const;
  // Screen pixel (x, y) and a depth along the view to a world point.
  Vec3 screen_to_world(Vec3 screen) const;
  Vec3 world_to_screen(Vec3 world) const;
  Ray screen_point_to_ray(Vec2 screen) const;
};

// The sprite toolkit's camera: it places a 2D scene and names the camera that draws screen
// space (canvases in screen-space-camera mode take it).
class SpriteCamera : public Component {
 public:
  BW_CLASS(SpriteCamera, Component);
  Ref<Camera> screenCamera;  // none: the camera on the same object

  static void bind(Binder<SpriteCamera>& b);
  Camera* screen_camera() const;
};

class SpriteRenderer : public Component {
 public:
  BW_CLASS(SpriteRenderer, Component);
  Sprite sprite;
  Color color;
  bool flipX = false;
  bool flipY = false;
  int sortingOrder = 0;
  Vec2 textureOffset;  // the material's texture offset (scrolling backgrounds)

  static void bind(Binder<SpriteRenderer>& b);
};

// Hides, where its sprite is opaque, the sprites drawn above `backSortingOrder` and up to its
// own `sortingOrder`: what was drawn up to `backSortingOrder` shows through. Only the picture's
// opacity counts; the mask itself is never seen.
class SpriteMask : public Component {
 public:
  BW_CLASS(SpriteMask, Component);
  Sprite sprite;
  int sortingOrder = 0;
  int backSortingOrder = -1;

  static void bind(Binder<SpriteMask>& b);
};

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
template <>
struct EnumNames<RenderMode> {
  static constexpr std::array<std::string_view, 3> names{"ScreenSpaceOverlay", "ScreenSpaceCamera",
                                                         "WorldSpace"};
};

// A canvas draws its UI children. In screen-space-camera mode its camera places it.
class Canvas : public Component {
 public:
  BW_CLASS(Canvas, Component);
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera;
  int sortingOrder = 0;

  static void bind(Binder<Canvas>& b);
};

enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 5> names{"Horizontal", "Vertical", "Radial90",
                                                         "Radial180", "Radial360"};
};
enum class ImageType { Simple, Filled };
template <>
struct EnumNames<ImageType> {
  static constexpr std::array<std::string_view, 2> names{"Simple", "Filled"};
};

class UIImage : public Component {
 public:
  BW_CLASS(UIImage, Component);
  Sprite sprite;
  Color color;
  ImageType type = ImageType::Simple;  // scene field "imageType" ("type" names the component)
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  Vec2 size{1, 1};  // world units on its canvas
  Vec2 textureOffset;

  static void bind(Binder<UIImage>& b);

  float fill_amount() const { return fill_amount_ < 0 ? 0 : (fill_amount_ > 1 ? 1 : fill_amount_); }
  void set_fill_amount(float amount);  // kept in 0..1

 private:
  float fill_amount_ = 1;
};

// A call that a UI button makes when clicked: an operation by name on a target object, with
// no argument, an integer, a text, an object or a UI image.
struct UIBinding {
  Ref<SceneObject> target;
  std::string operation;
  OpArg::Kind kind = OpArg::Kind::none;
  int32_t integer = 0;
  std::string text;
  Ref<SceneObject> object;
};
template <>
struct FieldCodec<UIBinding> {
  static bool read(UIBinding& out, FieldReader& r);
  static void remap(UIBinding& b, const RefRemap& m);
};

class UIButton : public Component {
 public:
  BW_CLASS(UIButton, Component);
  bool interactable = true;
  std::vector<UIBinding> onClick;
  Vec2 size{1, 1};  // the clickable area on its canvas, world units

  static void bind(Binder<UIButton>& b);

  // A listener added by code, run after the scene-data bindings.
  void add_listener(std::function<void()> listener);
  void remove_all_listeners();
  // Runs the bindings and listeners (the input system calls it on a click).
  void click();
  void messages_sent(std::vector<SentMessage>& out) const override;

 private:
  detail::PoolVector<std::function<void()>>
      listeners_;  // from the scene pool, as the object's lists
};

class UIText : public Component {
 public:
  BW_CLASS(UIText, Component);
  std::string text;
  Color color{0, 0, 0, 1};
  float fontSize = 0.5f;  // world units

  static void bind(Binder<UIText>& b);
};

void register_render_classes(Registry& registry);

}  // namespace bw
