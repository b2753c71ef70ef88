// MainMenu: the main menu's buttons and its start (sound switch applied, menu music, banner).
#pragma once

#include <string>

#include "common/sound_ops.h"
#include "platform/asset.h"
#include "platform/reflect.h"

namespace bw {

class MainMenu : public SoundComponent {
 public:
  // Of the sound operations, binds CheckSound only.
  BW_CLASS(MainMenu, Component);
  std::string MoreGameLink;    // opened by the more-games button
  std::string PrivacyLink;     // opened by the privacy button
  Sprite _BtnOff;              // the menu sound switch's picture while "SoundOff" is 1
  Sprite _BtnOn;               // ... and while it is 0
  Ref<SceneObject> _SoundBtn;  // the menu sound switch; carries a SpriteRenderer

  static void bind(Binder<MainMenu>& b);

  // Applies "SoundOff", restarts the menu music, asks for the top banner.
  void start() override;

  void OnCLickPlay();
  // Flips "SoundOff" and the switch's picture. The menu's own sources keep their state until
  // the next CheckSound.
  void OnClickVolumBtn();
  void OnClickMoreGame();
  void OnClickPrivacy();
  void OnClickShareBtb();
};

}  // namespace bw
