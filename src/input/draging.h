// A sprite lifted with one finger: it follows the single touch and springs back to where it
// was when touch 0 ends. It polls the touches itself and tests its own 2D box collider.
#pragma once

#include <vector>

#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class Draging : public Component {
 public:
  BW_CLASS(Draging, Component);
  float moveAway = 0;                  // world y the object is lifted by when picked up
  Ref<SceneObject> clickOff;           // hidden while held
  Ref<SceneObject> clickOn;            // shown while held
  std::vector<Sprite> spriteToChange;  // empty, or [0] at rest and [1] while held
  bool changeSorting = false;
  int sortingLayer = 0;  // the sorting order while held
  Vec3 Initial_posoition;
  Vec2 offset;
  bool check = false;  // held
  int initlsort = 0;

  static void bind(Binder<Draging>& b);

  void start() override;
  void update() override;

 private:
  void pick_up();
  void put_back();
  void show_sprite(size_t index);
};

}  // namespace bw
