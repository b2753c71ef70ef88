#include "effects/classes.h"

#include "effects/bg_scrolling.h"
#include "effects/blink_effect.h"
#include "effects/drag_guide.h"
#include "effects/end_scene.h"
#include "effects/fill_effects.h"
#include "effects/looping_effects.h"
#include "effects/text_enable.h"
#include "effects/tree_effect.h"
#include "effects/tween_helpers.h"
#include "platform/reflect.h"

namespace bw {

void register_effects_classes(Registry& registry) {
  registry.add<TweenMoveHelper>("TweenMoveHelper");
  registry.add<TweenRotateHelper>("TweenRotateHelper");
  registry.add<TweenScaleHelper>("TweenScaleHelper");
  registry.add<MoveTo>("MoveTo");

  registry.add<hearteffect>("hearteffect");
  registry.add<ScaleBtnEffect>("ScaleBtnEffect");
  registry.add<jellyeffect>("jellyeffect");
  registry.add<ArrowEffect>("ArrowEffect");
  registry.add<LeftArrowEffect>("LeftArrowEffect");
  registry.add<rightarrow>("rightarrow");
  registry.add<arrowneweffect>("arrowneweffect");
  registry.add<DownArrowEffect>("DownArrowEffect");
  registry.add<Indi1>("Indi1");
  registry.add<LoopRotate>("LoopRotate");
  registry.add<Rotation>("Rotation");
  registry.add<ButtonEffect>("ButtonEffect");
  registry.add<niddle>("niddle");
  registry.add<niddleNew>("niddleNew");
  registry.add<CranEffect>("CranEffect");
  registry.add<scenefinish>("scenefinish");
  registry.add<bgScrollling>("bgScrollling");
  registry.add<BlinkEffect>("BlinkEffect");
  registry.add<TreeEffect>("TreeEffect");
  registry.add<TreeEffectForThree>("TreeEffectForThree");

  registry.add<FillUp>("FillUp");
  registry.add<FillDown>("FillDown");
  registry.add<FillUpFast>("FillUpFast");
  registry.add<filAmountBothOrigen>("filAmountBothOrigen");
  registry.add<TextEnable>("TextEnable");
  registry.add<DragGuide>("DragGuide");
}

}  // namespace bw
