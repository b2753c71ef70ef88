/*
 * Counts placed goods and finishes the scene at the twentieth, when ActiveNext shows the next
 * button and stores the market unlock in prefs.
 */
#include "factory/factory8_manager.h"

#include "ads/tarvel_ads.h"
#include "common/keys.h"
#include "common/scene_names.h"
#include "platform/prefs.h"

namespace bw {

void Factory8Manager::bind(Binder<Factory8Manager>& b) {
  b.field("_CountTotal", &Factory8Manager::_CountTotal)
      .field("_Nextbtn", &Factory8Manager::_Nextbtn)
      .op("ActiveNext", &Factory8Manager::ActiveNext)
      .op("OnClickNext", &Factory8Manager::OnClickNext);
}

void Factory8Manager::start() { TarvelAds::Show_Interstatial(engine()); }

void Factory8Manager::ActiveNext() {
  if (SceneObject* next = _Nextbtn.get()) next->set_active(true);
  // Stored whether or not _Nextbtn is set, so the unlock does not depend on the button.
  engine().prefs().set(keys::kUnlockMarket, 1);
  play_praise(engine());
}

void Factory8Manager::good_placed() {
  // Equality keeps a twenty-first placement from completing the scene again.
  if (++_CountTotal == 20) {
    ActiveNext();
    play_praise(engine());
  }
}

void Factory8Manager::OnClickNext() { engine().load_scene(scenes::kMainSelection); }

}  // namespace bw
