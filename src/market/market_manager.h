// MarketManager: sets up the market level (which customers come, in which order, where they
// stand, how long they wait, which goods are locked) and shows the next button after the last
// customer has left.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/session.h"
#include "common/sound_ops.h"
#include "platform/reflect.h"

namespace bw {

class MarketManager : public SoundComponent {
 public:
  BW_CLASS(MarketManager, SoundComponent);
  // The market level chosen in this run of the engine (not stored): 5 at its start.
  static int32_t& _ActiveLevel(Engine& engine) { return session(engine).market_level; }

  static constexpr int kCustomers = 9;
  static constexpr int kStandingPlaces = 5;
  static constexpr int kGoods = 20;

  // Scene data. Per-level arrays are indexed by level - 1, customer arrays by the customer's
  // number in _ActiveCustomer, _HowMuchCustomerItem by arrival position.
  std::vector<Ref<SceneObject>> _StandingPos;     // at least 5 places in front of the stall
  std::vector<Ref<SceneObject>> _ActiveCustomer;  // at least 9, inactive, with CustomerHandler
  std::vector<int32_t> _HowMuchActiveC;           // customers per level, at most 5
  std::vector<int32_t> _HowMuchCustomerItem;      // goods wanted by each arrival: 1 or 2
  std::vector<int32_t> HowMuchLockItem;           // locked goods per level, at most 19
  std::vector<float> _CT_Min, _CT_MAx;            // each customer's waiting time range, seconds
  std::vector<Ref<SceneObject>> _TableItem;       // goods number - 1; child 0 is the lock picture
  Ref<SceneObject> _NextBtn;
  int32_t _Index = 0;  // the level set up

  static void bind(Binder<MarketManager>& b);

  // Sets the level up as soon as the scene's objects exist, before any customer starts.
  void awake() override;

  void SetLevel();
  // A customer has left; after the level's last one the next button and praise come.
  void CheckForNextBtn();

  int count_for_next() const { return _CountForNext; }

 private:
  // Why the level's data cannot be played, or empty when it can.
  std::string level_data_fault(int level) const;

  std::array<int32_t, kCustomers> _CustomerIndex{};
  std::array<int32_t, kStandingPlaces> _StandingPosIndex{};
  std::array<int32_t, kGoods> _LockItemIndex{};
  int _CountForNext = 0;
};

}  // namespace bw
