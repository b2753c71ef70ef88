// The few places where the game's rules reach from one subsystem into a higher one, named here
// so that none of them is an include upwards (docs/architecture.md lists the folder order):
// - the level button (shell) sets the market's level, the market plays it and the pay-out
//   (payout) opens the level after it: `Session::market_level` (common/session.h);
// - a drop zone (input) tells factory scene 8 (factory) that a good reached its place:
//   `GoodsPlacement`;
// - a drop zone (input) asks for an interstitial (ads): `request_interstitial`.
#pragma once

namespace bw {

class Engine;

// What factory scene 8's manager answers: one more good is on its place.
class GoodsPlacement {
 public:
  virtual void good_placed() = 0;

 protected:
  ~GoodsPlacement() = default;
};

// Asks the ads of `engine` for an interstitial; nothing happens until the engine's ads manager
// has installed its answer (`Session::Ads::show_interstitial`).
void request_interstitial(Engine& engine);

}  // namespace bw
