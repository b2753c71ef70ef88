#include "ads/tarvel_rewarded_canvas.h"

#include <algorithm>

namespace bw {
namespace {

// Child `index` of the pop-up's child 1, where the pop-ups keep their buttons.
Ref<SceneObject> pop_up_button(const Ref<SceneObject>& pop_up, int index) {
  SceneObject* row = pop_up ? pop_up->child(1) : nullptr;
  return Ref<SceneObject>(row ? row->child(index) : nullptr);
}

// The clickable area a fresh button gets: that of the button it replaces, else the picture's.
Vec2 button_area(const SceneObject& o) {
  if (const UIButton* button = o.get_component<UIButton>()) return button->size;
  if (const UIImage* image = o.get_component<UIImage>()) return image->size;
  return UIButton{}.size;
}

UIButton& add_button(SceneObject& o, Vec2 area) {
  UIButton& button = o.add_component<UIButton>();
  button.size = area;
  return button;
}

UIButton& button_of(SceneObject& o) {
  UIButton* button = o.get_component<UIButton>();
  return button ? *button : add_button(o, button_area(o));
}

// Removes the object's UI button; true when it had one.
bool remove_button(SceneObject* o) {
  UIButton* button = o ? o->get_component<UIButton>() : nullptr;
  if (!button) return false;
  o->remove_component(*button);
  return true;
}

}  // namespace

void Tarvel_Rewarded_Canvas::bind(Binder<Tarvel_Rewarded_Canvas>& b) {
  b.field("videoIcon", &Tarvel_Rewarded_Canvas::videoIcon)
      .field("lockIcon", &Tarvel_Rewarded_Canvas::lockIcon)
      .field("_WatchVideoPopUp", &Tarvel_Rewarded_Canvas::_WatchVideoPopUp)
      .field("_InternetNoAvailbelePopUp", &Tarvel_Rewarded_Canvas::_InternetNoAvailbelePopUp)
      .op("ShowAd", &Tarvel_Rewarded_Canvas::ShowAd)
      .sequence("OnClickWatchVideoBtn", &Tarvel_Rewarded_Canvas::OnClickWatchVideoBtn)
      .sequence("OnClickNoInterNet", &Tarvel_Rewarded_Canvas::OnClickNoInterNet)
      .op("OnClickVideoOkBtn", &Tarvel_Rewarded_Canvas::OnClickVideoOkBtn)
      .op("CloseWatchVideoBtn", &Tarvel_Rewarded_Canvas::CloseWatchVideoBtn)
      .op("CloseNoInterNet", &Tarvel_Rewarded_Canvas::CloseNoInterNet);
}

void Tarvel_Rewarded_Canvas::start() {
  rewardBasedVideo = link_rewarded_video();
  myButton = Ref<UIButton>(object().get_component<UIButton>());
  if (videoIcon)
    if (const UIImage* image = videoIcon->get_component<UIImage>()) videoIconSprite = image->sprite;
  if (unlocked_before()) {
    if (myButton) {
      stop_listening(*myButton, "ShowAd");
      myButton->interactable = true;
    }
    if (UIButton* parent = parent_button()) parent->interactable = true;
    enable_namesake_button();
    engine().destroy(object());
    return;
  }
  if (UIButton* parent = parent_button()) parent->interactable = false;
  if (myButton) listen(*myButton, "ShowAd");
}

void Tarvel_Rewarded_Canvas::update() {
  if (!myButton) return;
  _VideoLoaded = video_ad_ready() || rewardBasedVideo->is_loaded();
  if (!videoIcon) return;
  if (UIImage* image = videoIcon->get_component<UIImage>())
    image->sprite = _VideoLoaded ? videoIconSprite : lockIcon;
}

void Tarvel_Rewarded_Canvas::ShowAd() {
  start_sequence(_VideoLoaded ? OnClickWatchVideoBtn() : OnClickNoInterNet());
}

// The watch button gets a fresh UI button each time, so one press shows one video however
// often the pop-up has been opened.
Sequence Tarvel_Rewarded_Canvas::OnClickWatchVideoBtn() {
  Ref<SceneObject> watch = pop_up_button(_WatchVideoPopUp, 0);
  Ref<SceneObject> close = pop_up_button(_WatchVideoPopUp, 1);
  const Vec2 area = watch ? button_area(*watch) : Vec2{};
  if (remove_button(watch.get())) co_await wait(0.1);
  if (watch) listen(add_button(*watch, area), "OnClickVideoOkBtn");
  if (close) listen(button_of(*close), "CloseWatchVideoBtn");
  if (_WatchVideoPopUp) _WatchVideoPopUp->set_active(true);
}

Sequence Tarvel_Rewarded_Canvas::OnClickNoInterNet() {
  if (_InternetNoAvailbelePopUp) _InternetNoAvailbelePopUp->set_active(true);
  Ref<SceneObject> first = pop_up_button(_InternetNoAvailbelePopUp, 1);
  Ref<SceneObject> second = pop_up_button(_InternetNoAvailbelePopUp, 2);
  const Vec2 area = first ? button_area(*first) : Vec2{};
  if (remove_button(first.get())) co_await wait(0.1);
  if (first) listen(add_button(*first, area), "CloseNoInterNet");
  if (second) listen(button_of(*second), "CloseNoInterNet");
}

void Tarvel_Rewarded_Canvas::OnClickVideoOkBtn() {
  if (!rewardBasedVideo || !rewardBasedVideo->is_loaded()) {
    show_video_ad();
    return;
  }
  // The SDK's video unlocks when it is shown, without waiting for any of its events.
  rewardBasedVideo->show();
  store_unlock();
  if (myButton) stop_listening(*myButton, "ShowAd");
  if (UIButton* parent = parent_button()) parent->interactable = true;
  CloseWatchVideoBtn();
  if (SceneObject* icon = videoIcon.get()) engine().destroy(*icon);
  object().remove_component(*this);
}

void Tarvel_Rewarded_Canvas::CloseWatchVideoBtn() {
  if (_WatchVideoPopUp) _WatchVideoPopUp->set_active(false);
}

void Tarvel_Rewarded_Canvas::CloseNoInterNet() {
  if (_InternetNoAvailbelePopUp) _InternetNoAvailbelePopUp->set_active(false);
}

// The overlay, its click and its icon stay until the scene is next loaded, when the stored
// key removes the overlay.
void Tarvel_Rewarded_Canvas::HandleShowResult(ShowResult result) {
  if (!log_show_result(result)) return;
  enable_namesake_button();
  CloseWatchVideoBtn();
  if (UIButton* parent = parent_button()) parent->interactable = true;
}

UIButton* Tarvel_Rewarded_Canvas::parent_button() const {
  SceneObject* parent = object().parent();
  return parent ? parent->get_component<UIButton>() : nullptr;
}

void Tarvel_Rewarded_Canvas::enable_namesake_button() {
  if (SceneObject* namesake = engine().find(name()))
    if (UIButton* button = namesake->get_component<UIButton>()) button->interactable = true;
}

// Click listeners are bindings to this object's operations, so one can be taken off again.
// A listener is added once: a second copy would only repeat the same call.
void Tarvel_Rewarded_Canvas::listen(UIButton& button, const char* operation) {
  const bool present = std::any_of(button.onClick.begin(), button.onClick.end(), [&](auto& b) {
    return b.target.get() == &object() && b.operation == operation;
  });
  if (present) return;
  UIBinding binding;
  binding.target = object().ref();
  binding.operation = operation;
  button.onClick.push_back(std::move(binding));
}

void Tarvel_Rewarded_Canvas::stop_listening(UIButton& button, const char* operation) {
  std::erase_if(button.onClick, [&](const UIBinding& b) {
    return b.target.get() == &object() && b.operation == operation;
  });
}

}  // namespace bw
