// CustomerHandler: one market customer's visit. It picks the goods it wants, walks to its
// place, asks for them one at a time in a thought bubble while its patience bar fills, takes the
// goods dropped on it, then walks off, stores what it bought and reports to the MarketManager.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/sound_ops.h"
#include "platform/asset.h"
#include "platform/fluent.h"
#include "platform/reflect.h"

namespace bw {

class CustomerHandler : public SoundComponent {
 public:
  BW_CLASS(CustomerHandler, SoundComponent);
  static constexpr int kGoods = 20;

  // Set by the MarketManager before it activates the customer.
  std::array<bool, kGoods> _CheckActiveTems{};  // goods number - 1: locked in this level
  int32_t _HowMuchitemShown = 1;                // goods wanted, 1 or 2
  float _TotalCustomerTime = 5;                 // seconds the patience bar takes to fill
  Ref<SceneObject> _StandingPosition;           // where it stops at the stall

  // Scene data.
  Ref<SceneObject> _Idea;                  // the thought bubble (scale 0); child 0 has a UIImage
  std::vector<Sprite> _Item;               // goods pictures, goods number - 1
  std::vector<Ref<SceneObject>> _ItemPos;  // [k] shows the k-th accepted good; [0] unused
  Ref<SceneObject> _FillBar;               // the patience bar's UIImage
  Ref<SceneObject> Emoji;                  // the face, a UIImage
  std::vector<Sprite> _EmojiSprt;          // [1] after a third of the wait, [2] later
  Ref<SceneObject> _EmojiBar;              // the bar and face group, inactive until it starts
  int32_t _CustomerId = 0;

  // The wanted goods numbers in the order they are asked for; empty until the choice is made.
  std::vector<int32_t> _UserChoiceItem;

  static void bind(Binder<CustomerHandler>& b);

  void start() override;

  Sequence StartSequence();
  Sequence MoveInCustomer();
  Sequence StartProgressBar();
  Sequence ShowIdea();
  Sequence CloseIdea();
  // A good was dropped on the customer; `Item` carries its ColliderHandler.
  Sequence CheckItemGiveIsValid(Ref<SceneObject> Item);

  void CreateArray();
  void ResetPrefebs();
  void MoveOutCustomer();
  void forNext();
  // Puts a good back where its Drag picked it up, without that Drag, collider enabled.
  void ResetDragObject(Ref<SceneObject> _Obj);

  int shown_idea_count() const { return _ShowIdeaCount; }
  bool leaving() const { return _Leaving; }
  // The wanted good being asked for, or 0 when none is (before the choice, or all accepted).
  int32_t asked_good() const;
  // The bubble shows the good asked for, fully open.
  bool bubble_open() const;

 private:
  // The keys written on arrival: not served yet, no goods, no second good.
  void StoreArrivalKeys();

  std::vector<int32_t> _ArrayIndex;
  std::vector<int32_t> _ActiveItemArray;
  int32_t _ShowIdeaCount = 0;
  bool _Leaving = false;
  bool _Arrived = false;
  FluentHandle walk_in_;
};

}  // namespace bw
