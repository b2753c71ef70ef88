/*
 * Runs a press as one coroutine, from the first contact to the end of the pressed state. update
 * starts it when the pointer's press lands on this object's collider, and buttonDown keeps further
 * presses out until the coroutine ends or the component is enabled again. While held, the
 * coroutine tests the pointer against the button's own collider and switches between held and
 * released looks, sounds and events; a release over the button completes the press. start has to
 * run first, since it finds the sprite collection and supplies a missing collider.
 */
#include "input/sprite_button.h"

#include <algorithm>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/pointer.h"

namespace bw {
namespace {
constexpr float kAddedColliderDepth = 0.2f;
}  // namespace

void SpriteButton::bind(Binder<SpriteButton>& b) {
  b.field("viewCamera", &SpriteButton::viewCamera)
      .field("buttonDownSprite", &SpriteButton::buttonDownSprite)
      .field("buttonUpSprite", &SpriteButton::buttonUpSprite)
      .field("buttonPressedSprite", &SpriteButton::buttonPressedSprite)
      .field("itemNumber", &SpriteButton::itemNumber)
      .field("buttonDownSound", &SpriteButton::buttonDownSound)
      .field("buttonUpSound", &SpriteButton::buttonUpSound)
      .field("buttonPressedSound", &SpriteButton::buttonPressedSound)
      .field("targetObject", &SpriteButton::targetObject)
      .field("ActionDown", &SpriteButton::ActionDown)
      .field("ActionUp", &SpriteButton::ActionUp)
      .field("targetScale", &SpriteButton::targetScale)
      .field("scaleTime", &SpriteButton::scaleTime)
      .field("pressedWaitTime", &SpriteButton::pressedWaitTime)
      .op("UpdateSpriteIds", &SpriteButton::UpdateSpriteIds)
      .sequence("coHandleButtonPress", &SpriteButton::coHandleButtonPress);
}

// The nearest claim wins: a camera on the object or its parents, then the sprite camera's screen
// camera, then the main one.
Camera* SpriteButton::choose_camera() const {
  if (Camera* own = object().get_component_in_parents<Camera>()) return own;
  if (auto* sc = engine().find_component<SpriteCamera>())
    if (Camera* c = sc->screen_camera()) return c;
  return Camera::main(engine());
}

void SpriteButton::start() {
  if (SceneObject* p = engine().find("BtnParticel")) {
    Log::info("Find");
    _BtnParticle = Ref<ParticleSystem>(p->get_component<ParticleSystem>());
  }
  if (!viewCamera) viewCamera = Ref<Camera>(choose_camera());
  sprite = Ref<SpriteCollection>(object().get_component<SpriteCollection>());
  // A collider of any kind already present is kept with its own size; the box is just a fallback
  // that gives the pointer something to hit.
  if (!object().get_component<Collider>()) {
    auto& box = object().add_component<BoxCollider>();
    box.fit_to_sprite();
    box.size.z = kAddedColliderDepth;
  }
  bool any_sound = buttonDownSound || buttonUpSound || buttonPressedSound;
  if (any_sound && !object().get_component<AudioSource>())
    object().add_component<AudioSource>().playOnAwake = false;
}

void SpriteButton::messages_sent(std::vector<SentMessage>& out) const {
  if (!ActionDown.empty()) out.push_back({targetObject.get(), ActionDown, OpArg::Kind::none});
  // The argument kind has to match what coHandleButtonPress sends for ActionUp: an integer when
  // itemNumber is not 0, else nothing.
  if (!ActionUp.empty())
    out.push_back(
        {targetObject.get(), ActionUp, itemNumber != 0 ? OpArg::Kind::integer : OpArg::Kind::none});
}

void SpriteButton::UpdateSpriteIds() {
  auto id = [&](const std::string& name) {
    return name.empty() || !sprite ? -1 : sprite->sprite_id_by_name(name);
  };
  buttonDownSpriteId = id(buttonDownSprite);
  buttonUpSpriteId = id(buttonUpSprite);
  buttonPressedSpriteId = id(buttonPressedSprite);
}

void SpriteButton::PlaySound(AudioClip clip) {
  if (!clip) return;
  if (auto* source = object().get_component<AudioSource>()) source->play_one_shot(clip, 1);
}

void SpriteButton::show(int sprite_id) {
  if (sprite_id != -1 && sprite) sprite->set_sprite(sprite_id);
}

bool SpriteButton::over_own_collider(Vec2 screen) {
  const Collider* own = object().get_component<Collider>();
  return own && engine().service<Pointer>().reaches(*own, screen);
}

// The pointer decides what the press reached; a collider in front of the button takes it.
void SpriteButton::update() {
  if (buttonDown) return;
  const PointerEvent* press = engine().service<Pointer>().press_this_frame();
  const ColliderBase* hit = press ? press->collider() : nullptr;
  if (hit && &hit->object() == &object()) start_sequence(coHandleButtonPress(-1));
}

// Works from the scale stored at the press rather than the current one, so repeated changes don't
// add up. With a 1, b 1.1 and scaleTime 0.05, an elapsed 0.025 s gives t 0.5 and a factor of 1.05.
auto SpriteButton::scaling(float a, float b, Vec3 base) {
  const double began = engine().clock().real_time();
  return until([this, a, b, base, began] {
    double elapsed = engine().clock().real_time() - began;
    // Ending here sets the exact final scale and keeps a scaleTime of 0 from reaching the
    // division.
    if (elapsed >= scaleTime) {
      transform().set_local_scale(base * b);
      return true;
    }
    float t = std::min(1.0f, static_cast<float>(elapsed / scaleTime));
    transform().set_local_scale(base * (a + (b - a) * t));
    return false;
  });
}

Sequence SpriteButton::coHandleButtonPress(int fingerId) {
  // Set before the first wait, so update starts no second press while the button is still scaling.
  buttonDown = true;
  bool over = true;
  const Vec3 base = transform().local_scale();
  const bool scales = targetScale != 1;
  if (scales) co_await scaling(1, targetScale, base);

  PlaySound(buttonDownSound);
  if (ParticleSystem* p = _BtnParticle.get()) {
    p->transform().set_position(transform().position());
    p->play();
  }
  show(buttonDownSpriteId);
  if (targetObject && !ActionDown.empty()) send_message(*targetObject, ActionDown);
  ButtonDownEvent_.emit(*this);

  Input& input = engine().service<Input>();
  while (true) {
    Vec2 at;
    if (fingerId == -1) {
      if (!input.pointer_held()) break;
      at = input.pointer_position();
    } else {
      const Touch* t = input.touch_by_id(fingerId);
      if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
      at = t->position;
    }
    bool hit = over_own_collider(at);
    // over holds the last state announced, so one crossing of the edge gives one event. The
    // ActionDown message is not repeated when the pointer comes back.
    if (over && !hit) {
      if (scales) co_await scaling(targetScale, 1, base);
      PlaySound(buttonUpSound);
      show(buttonUpSpriteId);
      ButtonUpEvent_.emit(*this);
      over = false;
    } else if (!over && hit) {
      if (scales) co_await scaling(1, targetScale, base);
      PlaySound(buttonDownSound);
      show(buttonDownSpriteId);
      ButtonDownEvent_.emit(*this);
      over = true;
    } else if (over) {
      ButtonAutoFireEvent_.emit(*this);
    }
    co_await next_frame();
  }

  // After a release outside, the up sound, picture and event were already given when the pointer
  // left, so nothing more is due.
  if (over) {
    if (scales) co_await scaling(targetScale, 1, base);
    PlaySound(buttonPressedSound);
    show(buttonPressedSpriteId);
    if (targetObject && !ActionUp.empty()) {
      if (itemNumber != 0)
        send_message(*targetObject, ActionUp, itemNumber);
      else
        send_message(*targetObject, ActionUp);
    }
    ButtonUpEvent_.emit(*this);
    ButtonPressedEvent_.emit(*this);
    // buttonDown stays set during this wait, so a new press is ignored while the pressed picture
    // shows.
    if (object().active_in_hierarchy()) co_await wait_realtime(pressedWaitTime);
    show(buttonUpSpriteId);
  }
  buttonDown = false;
}

}  // namespace bw
