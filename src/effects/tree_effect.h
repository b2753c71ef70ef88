// Pictures shown in turn, one second each, by named calls that schedule each other.
#pragma once

#include "platform/reflect.h"

namespace bw {

class TreeEffect final : public Component {
 public:
  BW_CLASS(TreeEffect, Component);
  Ref<SceneObject> Go1, Go2;  // each with a sprite renderer

  static void bind(Binder<TreeEffect>& b);
  void start() override { DoorOpenActive(); }
  void DoorOpenActive();
  void DoorLeftActive();
};

class TreeEffectForThree final : public Component {
 public:
  BW_CLASS(TreeEffectForThree, Component);
  Ref<SceneObject> Go1, Go2, Go3;  // each with a sprite renderer
  Ref<SceneObject> Go4;            // shown only with the third picture

  static void bind(Binder<TreeEffectForThree>& b);
  void start() override { DoorOpenActive(); }
  void DoorOpenActive();
  void DoorLeftActive();
  void DoorLeftActive2();
};

}  // namespace bw
