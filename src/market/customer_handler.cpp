/*
 * Drives the visit as a chain of coroutines. start leads to StartSequence, which draws the wanted
 * goods and begins the walk; on arrival the patience bar and the first bubble start side by side.
 * An accepted good raises _ShowIdeaCount and closes the bubble, and CloseIdea then either opens
 * the next one or calls MoveOutCustomer. _ShowIdeaCount is the shared index into _UserChoiceItem
 * that decides which good is asked for, while _Leaving and _Arrived settle what happens when goods
 * are given before the walk in is over.
 */
#include "market/customer_handler.h"

#include <cmath>
#include <string>

#include "common/keys.h"
#include "input/collider_handler.h"
#include "input/drag.h"
#include "market/market_manager.h"
#include "market/shuffle.h"
#include "platform/fluent.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace bw {

namespace {

constexpr float kIdeaScale = 0.7187757f;
constexpr double kWalkSeconds = 4;
constexpr double kIdeaSeconds = 0.5;

// The bubble grows to its full size or shrinks away.
void scale_idea(SceneObject* idea, float scale) {
  if (idea) scale_to(*idea, {scale, scale, scale}, kIdeaSeconds, EaseType::easeInBack);
}

UIImage* image_of(SceneObject* o) { return o ? o->get_component<UIImage>() : nullptr; }

// Null for an index below 0 or past the end, which lets callers treat a missing picture or place
// as nothing to do.
template <class T>
const T* element(const std::vector<T>& v, int index) {
  return index >= 0 && static_cast<size_t>(index) < v.size() ? &v[index] : nullptr;
}

}  // namespace

void CustomerHandler::bind(Binder<CustomerHandler>& b) {
  b.field("_HowMuchitemShown", &CustomerHandler::_HowMuchitemShown)
      .field("_TotalCustomerTime", &CustomerHandler::_TotalCustomerTime)
      .field("_StandingPosition", &CustomerHandler::_StandingPosition)
      .field("_Idea", &CustomerHandler::_Idea)
      .field("_Item", &CustomerHandler::_Item)
      .field("_ItemPos", &CustomerHandler::_ItemPos)
      .field("_FillBar", &CustomerHandler::_FillBar)
      .field("Emoji", &CustomerHandler::Emoji)
      .field("_EmojiSprt", &CustomerHandler::_EmojiSprt)
      .field("_EmojiBar", &CustomerHandler::_EmojiBar)
      .field("_CustomerId", &CustomerHandler::_CustomerId)
      .sequence("CheckItemGiveIsValid", &CustomerHandler::CheckItemGiveIsValid)
      .op("forNext", &CustomerHandler::forNext)
      .op("ResetDragObject", &CustomerHandler::ResetDragObject);
}

void CustomerHandler::start() { start_sequence(StartSequence()); }

Sequence CustomerHandler::StartSequence() {
  co_await wait(engine().random().range(0.5f, 1.0f));
  // The choice is made before the walk begins, so a good offered on the way in can already be
  // checked.
  CreateArray();
  start_sequence(MoveInCustomer());
  ResetPrefebs();
}

// Unlocked goods are packed to the front of _ArrayIndex as index + 1, and those first m entries
// are copied. With just indexes 2 and 6 unlocked, m is 2 and _ActiveItemArray holds 3 and 7 in
// shuffled order. The wanted goods are drawn independently, so the same one can be asked for
// twice.
void CustomerHandler::CreateArray() {
  _ArrayIndex.assign(_CheckActiveTems.size(), 0);
  size_t m = 0;
  for (size_t i = 0; i < _CheckActiveTems.size(); ++i)
    if (!_CheckActiveTems[i]) _ArrayIndex[m++] = static_cast<int32_t>(i + 1);
  _ActiveItemArray.assign(_ArrayIndex.begin(), _ArrayIndex.begin() + m);
  Shuffle(_ActiveItemArray, engine().random());
  _UserChoiceItem.clear();
  // With every good locked there is nothing to want; the manager refuses such levels.
  if (m == 0) return;
  for (int i = 0; i < _HowMuchitemShown; ++i)
    _UserChoiceItem.push_back(_ActiveItemArray[engine().random().range(0, static_cast<int>(m))]);
}

void CustomerHandler::ResetPrefebs() {
  Prefs& prefs = engine().prefs();
  prefs.set(keys::kCustomer, 0);
  prefs.set(keys::customer_item_count(_CustomerId), 0);
  // Starts at 1, so a customer wanting one good clears no index key here.
  for (int i = 1; i < _HowMuchitemShown; ++i)
    prefs.set(keys::customer_item_index(_CustomerId, i), 0);
}

Sequence CustomerHandler::MoveInCustomer() {
  if (SceneObject* place = _StandingPosition.get())
    walk_in_ = engine().service<FluentTweens>().move(object(), place->transform().position(),
                                                     kWalkSeconds, false);
  co_await wait(kWalkSeconds);
  // Served while still walking in: it has gone, and its stored goods stand.
  if (_Leaving) co_return;
  start_sequence(StartProgressBar());
  start_sequence(ShowIdea());
  StoreArrivalKeys();
}

void CustomerHandler::StoreArrivalKeys() {
  Prefs& prefs = engine().prefs();
  prefs.set(keys::own(name()), 0);
  prefs.set(keys::item1(name()), 0);
  prefs.set(keys::item2(name()), keys::kNoSecondGood);
  _Arrived = true;
}

// Changes looks only; the visit does not end here. The two waits add up: with t 30 the second face
// comes at 10 s and the third at 25 s, since t/3 + t/2 is 5/6 of t.
Sequence CustomerHandler::StartProgressBar() {
  const double t = _TotalCustomerTime;
  if (SceneObject* bar = _EmojiBar.get()) bar->set_active(true);
  FluentTweens& fluent = engine().service<FluentTweens>();
  if (UIImage* fill = image_of(_FillBar.get())) fluent.fill(*fill, 1, t);
  if (SceneObject* face = Emoji.get()) fluent.move_local_y(*face, 75, t, false);
  co_await wait(t / 3);
  if (UIImage* face = image_of(Emoji.get()))
    if (const Sprite* s = element(_EmojiSprt, 1)) face->sprite = *s;
  co_await wait(t / 2);
  if (UIImage* face = image_of(Emoji.get()))
    if (const Sprite* s = element(_EmojiSprt, 2)) face->sprite = *s;
}

int32_t CustomerHandler::asked_good() const {
  const int32_t* good = element(_UserChoiceItem, _ShowIdeaCount);
  return good ? *good : 0;
}

bool CustomerHandler::bubble_open() const {
  const SceneObject* idea = _Idea.get();
  // Compared with a slack of 0.0001, since exact equality of floats could fail by rounding.
  return asked_good() != 0 && idea && idea->active_in_hierarchy() &&
         std::abs(idea->transform().local_scale().x - kIdeaScale) < 1e-4f;
}

Sequence CustomerHandler::ShowIdea() {
  const int32_t good = asked_good();
  if (good == 0) co_return;
  if (SceneObject* idea = _Idea.get())
    if (UIImage* picture = image_of(idea->child(0)))
      if (const Sprite* s = element(_Item, good - 1)) picture->sprite = *s;
  SoundPlay("Click1");
  co_await wait(0.2);
  scale_idea(_Idea.get(), kIdeaScale);
}

Sequence CustomerHandler::CheckItemGiveIsValid(Ref<SceneObject> Item) {
  auto* given = Item ? Item->get_component<ColliderHandler>() : nullptr;
  if (!given) co_return;
  Log::info(std::to_string(given->ItemId));
  // Nothing is valid before the choice is made or once every wanted good has been accepted.
  const int32_t wanted = asked_good();
  if (wanted == 0 || given->ItemId != wanted) {
    Log::info("Wrong Item pick");
    co_return;
  }
  // Raised before the first wait, so a second drop is judged against the next good instead of this
  // one. The raised value also picks the place: the first good gives k 1 and is shown at
  // _ItemPos[1].
  const int k = ++_ShowIdeaCount;
  Log::info("Item is Valid");
  SoundPlay("Click2");
  const Ref<SceneObject>* place = element(_ItemPos, k);
  if (UIImage* shown = place ? image_of(place->get()) : nullptr) {
    if (auto* renderer = Item->get_component<SpriteRenderer>()) shown->sprite = renderer->sprite;
    shown->set_enabled(true);
  }
  start_sequence(CloseIdea());
  co_await wait(1);
  if (place && *place) (*place)->set_active(true);
}

Sequence CustomerHandler::CloseIdea() {
  scale_idea(_Idea.get(), 0);
  co_await wait(kIdeaSeconds);
  // The count is read after the wait, so it includes goods accepted while the bubble shrank.
  if (_ShowIdeaCount < _HowMuchitemShown) {
    start_sequence(ShowIdea());
  } else if (!_Leaving) {
    // Two goods given while the bubble closes start two closings; only the first leaves.
    Log::info("Customer Move Out");
    MoveOutCustomer();
  }
}

void CustomerHandler::MoveOutCustomer() {
  // MoveInCustomer reads this after its wait and then skips the bar, the bubble and the key reset,
  // which would wipe the goods stored below.
  _Leaving = true;
  // Otherwise the walk in could go on pulling the object against the walk out.
  walk_in_.kill();
  // Served on its way in: what its arrival would have reset goes first, so an earlier visit's
  // second good does not stay with a customer that wants one.
  if (!_Arrived) StoreArrivalKeys();
  if (auto* box = object().get_component<BoxCollider>()) box->set_enabled(false);
  engine().service<FluentTweens>().move_local_x(object(), 600, kWalkSeconds, false);
  if (SceneObject* c = object().child(2)) c->set_active(false);
  Prefs& prefs = engine().prefs();
  const keys::Key key = keys::own(name());
  const keys::Key item1 = keys::item1(name());
  const keys::Key item2 = keys::item2(name());
  prefs.set(key, 1);
  if (const int32_t* first = element(_UserChoiceItem, 0)) prefs.set(item1, *first);
  // With a single good, item2 keeps the kNoSecondGood written by StoreArrivalKeys.
  if (_HowMuchitemShown >= 2)
    if (const int32_t* second = element(_UserChoiceItem, 1)) prefs.set(item2, *second);
  Log::info("Value: " + key.str() + " : " + std::to_string(prefs.get(key)));
  Log::info("Item1: " + item1.str() + " : " + std::to_string(prefs.get(item1)));
  Log::info("Item2: " + item2.str() + " : " +
            std::to_string(prefs.get(item2, keys::kNoSecondGood)));
  // The manager is asked 1 s later, when the keys above are stored and the 4 s walk out is still
  // running.
  invoke("forNext", 1);
}

void CustomerHandler::forNext() {
  if (auto* manager = engine().find_component<MarketManager>()) manager->CheckForNextBtn();
}

void CustomerHandler::ResetDragObject(Ref<SceneObject> _Obj) {
  SceneObject* good = _Obj.get();
  Drag* drag = good ? good->get_component<Drag>() : nullptr;
  if (!drag) return;
  // Copied before the Drag is removed, since the component must not be read afterwards.
  const Vec3 back = drag->_OldPos;
  good->remove_component(*drag);
  good->transform().set_position(back);
  if (auto* box = good->get_component<BoxCollider>()) box->set_enabled(true);
}

}  // namespace bw
