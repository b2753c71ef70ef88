/*
 * Runs the main menu: start applies the stored sound switch, restarts the menu music and asks for
 * the banner, and the bound operations answer the buttons. The sound switch lives in the store
 * alone, so each click reads it, flips it and writes it back.
 */
#include "shell/main_menu.h"

#include "ads/tarvel_ads.h"
#include "common/keys.h"
#include "common/scene_names.h"
#include "platform/app.h"
#include "platform/prefs.h"
#include "platform/render.h"
#include "shell/bg_sound_controller.h"
#include "shell/store_link.h"

namespace bw {

void MainMenu::bind(Binder<MainMenu>& b) {
  b.field("MoreGameLink", &MainMenu::MoreGameLink)
      .field("PrivacyLink", &MainMenu::PrivacyLink)
      .field("_BtnOff", &MainMenu::_BtnOff)
      .field("_BtnOn", &MainMenu::_BtnOn)
      .field("_SoundBtn", &MainMenu::_SoundBtn)
      .op("OnCLickPlay", &MainMenu::OnCLickPlay)
      .op("OnClickVolumBtn", &MainMenu::OnClickVolumBtn)
      .op("OnClickMoreGame", &MainMenu::OnClickMoreGame)
      .op("OnClickPrivacy", &MainMenu::OnClickPrivacy)
      .op("OnClickShareBtb", &MainMenu::OnClickShareBtb)
      .op("CheckSound", &MainMenu::CheckSound);
}

void MainMenu::start() {
  CheckSound();
  // The player is looked up in the engine, and a run without one simply has no menu music.
  if (auto* music = engine().find_component<BgSoundController>()) music->PlayMenuSound();
  TarvelAds::ShowBanner(engine(), BannerPosition::TopSmart);
}

void MainMenu::OnCLickPlay() { engine().load_scene(scenes::kMainSelection); }

void MainMenu::OnClickVolumBtn() {
  Prefs& prefs = engine().prefs();
  const bool was_off = prefs.get(keys::kSoundOff) != 0;
  // The picture shows the state after the click: a stored 1 gives `_BtnOn` and stores 0. The value
  // flips even when the button or its renderer is missing.
  if (SceneObject* button = _SoundBtn.get())
    if (auto* renderer = button->get_component<SpriteRenderer>())
      renderer->sprite = was_off ? _BtnOn : _BtnOff;
  prefs.set(keys::kSoundOff, was_off ? 0 : 1);
}

void MainMenu::OnClickMoreGame() { engine().service<App>().open_url(MoreGameLink); }

void MainMenu::OnClickPrivacy() { engine().service<App>().open_url(PrivacyLink); }

void MainMenu::OnClickShareBtb() {
  App& app = engine().service<App>();
  app.open_url(store_page_address(app.store_address(), app.application_id()));
}

}  // namespace bw
