/*
 * Answers a collider entering this object's trigger in one of two ways, chosen by the active
 * scene. In the market scene a sequence takes the good's Drag and box away, messages the object it
 * touched and rebuilds both parts after a wait. In other scenes the entering good is pulled onto
 * this object if their numbers agree. The rebuild returns the good to the position recorded at
 * start.
 */
#include "input/collider_handler.h"

#include "common/goods_names.h"
#include "common/links.h"
#include "common/scene_names.h"
#include "input/drag.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace bw {

void ColliderHandler::bind(Binder<ColliderHandler>& b) {
  b.field("ItemId", &ColliderHandler::ItemId)
      .field("_oldPos", &ColliderHandler::_oldPos)
      .op("ResetDragObject", &ColliderHandler::ResetDragObject)
      .op("SoundPlay", &ColliderHandler::SoundPlay)
      .op("ParticlePlay", &ColliderHandler::ParticlePlay);
}

void ColliderHandler::start() {
  request_interstitial(engine());
  _oldPos = transform().position();
}

void ColliderHandler::on_trigger_enter(Collider& other) {
  SceneObject& o = other.object();
  if (engine().active_scene_name() == scenes::kMarketScene) {
    if (goods_number(name()) != 0 && o.compare_tag("Player"))
      start_sequence(MarketTrigger(o.ref()));
    return;
  }
  // The holder's plain name must carry the same number as the good's suffixed one: "it-3" accepts
  // "it-3 (1)" and ignores "it-4 (1)". Zero counts as no number, so unnumbered objects never match
  // each other.
  if (const int n = goods_number(name()); n != 0 && goods_number(o.name(), " (1)") == n)
    PlaceGood(o);
}

Sequence ColliderHandler::MarketTrigger(Ref<SceneObject> other) {
  SceneObject& good = object();
  if (auto* drag = good.get_component<Drag>()) {
    // Released before the removal, so that the sorting order is restored and the release event
    // still goes out.
    drag->release_step();
    good.remove_component(*drag);
  }
  if (auto* box = good.get_component<BoxCollider>()) {
    collider_size_ = box->size;
    collider_center_ = box->center;
    good.remove_component(*box);
  }
  if (other) {
    OpArg given;
    given.kind = OpArg::Kind::object;
    given.object = good.ref();
    send_message(*other, "CheckItemGiveIsValid", given);
  }
  co_await wait(1);
  ResetDragObject(good.ref());
}

void ColliderHandler::ResetDragObject(Ref<SceneObject> _Obj) {
  SceneObject* good = _Obj.get();
  if (!good) return;
  good->transform().set_position(_oldPos);
  // Drag comes first because adding it ensures a box collider, which the lines below then resize
  // to the saved area.
  Drag& drag = good->add_component<Drag>();
  drag._OldPos = {_oldPos.x, _oldPos.y, 0};
  if (auto* box = good->get_component<BoxCollider>()) {
    box->size = collider_size_;
    box->center = collider_center_;
    box->isTrigger = true;
    box->refresh();
  }
}

void ColliderHandler::PlaceGood(SceneObject& good) {
  if (SceneObject* hand = engine().find("Hand1"))
    if (auto* picture = hand->get_component<SpriteRenderer>()) picture->set_enabled(false);
  auto* mine = object().get_component<SpriteRenderer>();
  if (auto* theirs = good.get_component<SpriteRenderer>(); theirs && mine)
    theirs->sortingOrder = mine->sortingOrder;
  move_to(good, transform().position(), 1, EaseType::easeInBack, LoopType::none, false);
  // Counted as soon as the move has been started; its end is not awaited.
  if (auto* scene = engine().find_component<GoodsPlacement>()) scene->good_placed();
}

}  // namespace bw
