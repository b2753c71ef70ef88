/*
 * Enters the effect components in the registry the caller hands in, one add per concrete class.
 * The templates behind some of them, LoopingTween and FillStep, are not entered themselves, only
 * the classes built on them.
 */
#include "effects/classes.h"

#include "effects/bg_scrolling.h"
#include "effects/blink_effect.h"
#include "effects/drag_guide.h"
#include "effects/end_scene.h"
#include "effects/fill_effects.h"
#include "effects/idle_blink.h"
#include "effects/looping_effects.h"
#include "effects/text_enable.h"
#include "effects/tree_effect.h"
#include "effects/tween_helpers.h"
#include "platform/reflect.h"

namespace bw {

void register_effects_classes(Registry& registry) {
  registry.add<TweenMoveHelper>();
  registry.add<TweenRotateHelper>();
  registry.add<TweenScaleHelper>();
  registry.add<MoveTo>();

  registry.add<hearteffect>();
  registry.add<ScaleBtnEffect>();
  registry.add<jellyeffect>();
  registry.add<ArrowEffect>();
  registry.add<LeftArrowEffect>();
  registry.add<rightarrow>();
  registry.add<arrowneweffect>();
  registry.add<DownArrowEffect>();
  registry.add<Indi1>();
  registry.add<LoopRotate>();
  registry.add<Rotation>();
  registry.add<ButtonEffect>();
  registry.add<niddle>();
  registry.add<niddleNew>();
  registry.add<CranEffect>();
  registry.add<scenefinish>();
  registry.add<bgScrollling>();
  registry.add<BlinkEffect>();
  registry.add<TreeEffect>();
  registry.add<TreeEffectForThree>();

  // The first three are one template with different numbers: from its starting fill, FillUp and
  // FillDown need about 200 frames (0.005 each) and FillUpFast about 20 (0.05 each), whatever the
  // frame rate.
  registry.add<FillUp>();
  registry.add<FillDown>();
  registry.add<FillUpFast>();
  registry.add<filAmountBothOrigen>();
  registry.add<TextEnable>();
  registry.add<DragGuide>();
  registry.add<IdleBlink>();
}

}  // namespace bw
