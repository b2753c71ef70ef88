/*
 * Prepares one market level when the scene wakes and counts customers out until the next button is
 * due. SetLevel has level_data_fault check the scene's arrays first, then draws random orders for
 * customers, places and locked goods. It writes the results into each chosen CustomerHandler
 * before making that customer active, and marks the same goods as locked on the table.
 * CheckForNextBtn is called per departure and compares its count with the level's number of
 * customers.
 */
#include "market/market_manager.h"

#include <numeric>

#include "ads/tarvel_ads.h"
#include "market/customer_handler.h"
#include "market/shuffle.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace bw {

namespace {

std::string count_text(size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what);
}

}  // namespace

void MarketManager::bind(Binder<MarketManager>& b) {
  b.field("_StandingPos", &MarketManager::_StandingPos)
      .field("_ActiveCustomer", &MarketManager::_ActiveCustomer)
      .field("_HowMuchActiveC", &MarketManager::_HowMuchActiveC)
      .field("_HowMuchCustomerItem", &MarketManager::_HowMuchCustomerItem)
      .field("HowMuchLockItem", &MarketManager::HowMuchLockItem)
      .field("_CT_Min", &MarketManager::_CT_Min)
      .field("_CT_MAx", &MarketManager::_CT_MAx)
      .field("_TableItem", &MarketManager::_TableItem)
      .field("_NextBtn", &MarketManager::_NextBtn)
      .field("_Index", &MarketManager::_Index)
      .op("CheckForNextBtn", &MarketManager::CheckForNextBtn);
}

void MarketManager::awake() { SetLevel(); }

// Returns the first fault found and changes nothing. The order matters: the level is checked
// before it is used as an index, and the customer count before it is cast to an unsigned size.
// With 6 entries in one per-level array and 5 in the other, levels 1 to 5 pass and 6 is refused.
std::string MarketManager::level_data_fault(int level) const {
  const size_t levels = std::min(_HowMuchActiveC.size(), HowMuchLockItem.size());
  if (level < 1 || static_cast<size_t>(level) > levels)
    return "_HowMuchActiveC and HowMuchLockItem give " + count_text(levels, "levels");
  const int customers = _HowMuchActiveC[level - 1];
  const int locked = HowMuchLockItem[level - 1];
  if (_StandingPos.size() < kStandingPlaces)
    return "_StandingPos has " + count_text(_StandingPos.size(), "places") + ", 5 are needed";
  if (customers < 0 || customers > kStandingPlaces)
    return "_HowMuchActiveC brings " + std::to_string(customers) +
           " customers, the stall has 5 standing places";
  if (locked < 0 || locked >= kGoods)
    return "HowMuchLockItem locks " + std::to_string(locked) +
           " of the 20 goods, at least one must stay for the customers to choose from";
  if (_ActiveCustomer.size() < kCustomers || _CT_Min.size() < kCustomers ||
      _CT_MAx.size() < kCustomers)
    return "_ActiveCustomer, _CT_Min and _CT_MAx need 9 entries each";
  // All nine are checked even if the level brings fewer, since the shuffle may pick any of them
  // and SetLevel dereferences its picks without a test.
  for (size_t c = 0; c < kCustomers; ++c) {
    SceneObject* customer = _ActiveCustomer[c].get();
    if (!customer || !customer->get_component<CustomerHandler>())
      return "_ActiveCustomer[" + std::to_string(c) + "] is not a customer";
  }
  if (_HowMuchCustomerItem.size() < static_cast<size_t>(customers))
    return "_HowMuchCustomerItem has " + count_text(_HowMuchCustomerItem.size(), "entries") +
           " for " + count_text(customers, "customers");
  // Only this level's arrivals are checked; entries beyond them may hold anything.
  for (int i = 0; i < customers; ++i)
    if (_HowMuchCustomerItem[i] < 1 || _HowMuchCustomerItem[i] > 2)
      return "_HowMuchCustomerItem[" + std::to_string(i) + "] is " +
             std::to_string(_HowMuchCustomerItem[i]) + ", a customer wants 1 or 2 goods";
  if (locked > 0 && _TableItem.size() < kGoods)
    return "_TableItem has " + count_text(_TableItem.size(), "goods") + ", 20 are needed";
  return {};
}

void MarketManager::SetLevel() {
  TarvelAds::Show_Interstatial(engine());
  const int level = _ActiveLevel(engine());
  // A refused level leaves _Index, the index arrays and the customers untouched.
  if (std::string fault = level_data_fault(level); !fault.empty()) {
    Log::error("MarketManager: level " + std::to_string(level) + " refused: " + fault);
    return;
  }
  _Index = level;
  // The arrays restart as 0, 1, 2 and so on, because Shuffle only moves what it is given. As it
  // leaves no element in place, arrival 0 is never customer 0, and a single locked good is never
  // good 1.
  std::iota(_CustomerIndex.begin(), _CustomerIndex.end(), 0);
  std::iota(_StandingPosIndex.begin(), _StandingPosIndex.end(), 0);
  std::iota(_LockItemIndex.begin(), _LockItemIndex.end(), 0);
  Random& random = engine().random();
  Shuffle(_CustomerIndex, random);
  Shuffle(_StandingPosIndex, random);
  Shuffle(_LockItemIndex, random);

  const int customers = _HowMuchActiveC[level - 1];
  const int locked = HowMuchLockItem[level - 1];
  for (int i = 0; i < customers; ++i) {
    // Two indexes are in play: c is the customer's number, i the arrival. If _CustomerIndex[0] is
    // 4 and _StandingPosIndex[0] is 2, customer 4 stands at place 2, waits within _CT_Min[4] and
    // _CT_MAx[4], and wants _HowMuchCustomerItem[0] goods.
    const int c = _CustomerIndex[i];
    SceneObject& customer = *_ActiveCustomer[c];
    CustomerHandler& h = *customer.get_component<CustomerHandler>();
    for (int j = 0; j < locked; ++j) h._CheckActiveTems[_LockItemIndex[j]] = true;
    h._TotalCustomerTime = random.range(_CT_Min[c], _CT_MAx[c]);
    h._StandingPosition = _StandingPos[_StandingPosIndex[i]];
    h._HowMuchitemShown = _HowMuchCustomerItem[i];
    customer.set_active(true);
  }
  // Uses the same leading entries of _LockItemIndex as the customers' flags above, so table and
  // customers agree on what is locked.
  for (int j = 0; j < locked; ++j) {
    SceneObject* good = _TableItem[_LockItemIndex[j]].get();
    if (!good) continue;
    if (auto* box = good->get_component<BoxCollider>()) box->set_enabled(false);
    if (SceneObject* lock = good->child(0))
      if (auto* picture = lock->get_component<SpriteRenderer>()) picture->set_enabled(true);
  }
}

void MarketManager::CheckForNextBtn() {
  Log::info("call mext");
  ++_CountForNext;
  const int level = _ActiveLevel(engine());
  if (level < 1 || static_cast<size_t>(level) > _HowMuchActiveC.size()) return;
  // With 3 customers, the first two calls return here and the third shows the button.
  if (_CountForNext < _HowMuchActiveC[level - 1]) return;
  if (SceneObject* next = _NextBtn.get()) next->set_active(true);
  play_praise(engine());
}

}  // namespace bw
