// UI images that fill or empty by a fixed amount per frame, starting over on each activation.
#pragma once

#include "platform/reflect.h"
#include "platform/render.h"

namespace bw {

// Sets the fill to StartPercent / 100 on activation, then steps it by StepPerMille / 1000 per
// frame while it has not reached the far end (1 when filling, 0 when emptying).
template <int StartPercent, int StepPerMille>
class FillStep : public Component {
 public:
  BW_CLASS(FillStep, Component);
  bool b_start = false;  // carried in scene data; not used

  static void bind(Binder<FillStep>& b) { b.field("b_start", &FillStep::b_start); }
  void on_enable() override {
    if (auto* image = object().template get_component<UIImage>())
      image->set_fill_amount(StartPercent / 100.0f);
  }
  void update() override {
    auto* image = object().template get_component<UIImage>();
    if (!image) return;
    constexpr float step = StepPerMille / 1000.0f;
    float f = image->fill_amount();
    if (step > 0 ? f < 1 : f > 0) image->set_fill_amount(f + step);
  }
};

struct FillUp final : FillStep<0, 5> {
  BW_CLASS(FillUp, FillStep<0, 5>);
};
struct FillUpFast final : FillStep<0, 50> {
  BW_CLASS(FillUpFast, FillStep<0, 50>);
};
struct FillDown final : FillStep<100, -5> {
  BW_CLASS(FillDown, FillStep<100, -5>);
};

// Fills its image from one end, then empties it towards the other end, for ever; the first
// child's image fills once meanwhile.
class filAmountBothOrigen final : public Component {
 public:
  BW_CLASS(filAmountBothOrigen, Component);
  bool b_start = false;  // false while filling, true while emptying

  static void bind(Binder<filAmountBothOrigen>& b) {
    b.field("b_start", &filAmountBothOrigen::b_start);
  }
  void on_enable() override;
  void update() override;

 private:
  UIImage* child_image() const;
};

}  // namespace bw
