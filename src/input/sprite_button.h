// A button made of a sprite and a collider: a press scales it up, plays a sound and a particle
// burst at it and sends a message to a target; the release over the button sends another,
// with the button's item number when it has one.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/event.h"
#include "platform/particles.h"
#include "platform/reflect.h"
#include "platform/render.h"
#include "platform/sprite_collection.h"

namespace bw {

class SpriteButton : public Component {
 public:
  BW_CLASS(SpriteButton, Component);
  // Chosen at start when unset; presses are decided by the engine's pointer (main camera).
  Ref<Camera> viewCamera;
  std::string buttonDownSprite = "button_down";
  std::string buttonUpSprite = "button_up";
  std::string buttonPressedSprite = "button_up";
  int itemNumber = 0;  // sent with the release message when not 0
  AudioClip buttonDownSound, buttonUpSound, buttonPressedSound;
  Ref<SceneObject> targetObject;
  std::string ActionDown;        // message sent when the press begins
  std::string ActionUp;          // message sent when the press completes over the button
  float targetScale = 1.1f;      // scale factor while held
  float scaleTime = 0.05f;       // seconds of real time per scale change
  float pressedWaitTime = 0.3f;  // seconds of real time the pressed state lasts

  static void bind(Binder<SpriteButton>& b);

  // Looks the three sprite names up in the object's sprite collection (-1: no change).
  void UpdateSpriteIds();
  // Plays `clip` once on the object's audio source, on top of what it plays.
  void PlaySound(AudioClip clip);
  // The press, from the pointer (finger id -1) or a touch, until the pointer is released.
  Sequence coHandleButtonPress(int fingerId);

  void start() override;
  void on_enable() override { buttonDown = false; }
  void update() override;
  void messages_sent(std::vector<SentMessage>& out) const override;

  using Callbacks = Event<SpriteButton&>;
  Callbacks& ButtonPressedEvent() { return ButtonPressedEvent_; }
  Callbacks& ButtonAutoFireEvent() { return ButtonAutoFireEvent_; }
  Callbacks& ButtonDownEvent() { return ButtonDownEvent_; }
  Callbacks& ButtonUpEvent() { return ButtonUpEvent_; }

 private:
  // Scales from a to b times the scale the press began with, over `scaleTime` of real time.
  auto scaling(float a, float b, Vec3 base);
  bool over_own_collider(Vec2 screen);
  void show(int sprite_id);
  Camera* choose_camera() const;

  int buttonDownSpriteId = -1;
  int buttonUpSpriteId = -1;
  int buttonPressedSpriteId = -1;
  Signal<SpriteButton&> ButtonPressedEvent_, ButtonAutoFireEvent_, ButtonDownEvent_, ButtonUpEvent_;
  Ref<SpriteCollection> sprite;
  bool buttonDown = false;
  Ref<ParticleSystem> _BtnParticle;
};

}  // namespace bw
