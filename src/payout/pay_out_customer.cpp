/*
 * Decides at load whether a customer stays in the scene. start() reads the own key stored under
 * the object's name, checks the goods numbers behind the two item keys, and then gives the goods
 * objects their pictures from the manager and their goods tags. PayOutManager reads the queue 0.1
 * seconds after its own start, so the removals here have to be done by then.
 */
#include "payout/pay_out_customer.h"

#include "common/keys.h"
#include "payout/goods.h"
#include "payout/pay_out_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/render.h"

namespace bw {

void PayOutCustomer::bind(Binder<PayOutCustomer>& b) { b.field("_Item", &PayOutCustomer::_Item); }

void PayOutCustomer::start() {
  Prefs& prefs = engine().prefs();
  if (prefs.get(keys::own(name())) != 1) {
    engine().destroy(object());
    return;
  }
  const PayOutManager* manager = find_pay_out_manager(*this, "PayOutCustomer ");
  if (!manager) return;
  const keys::Key key1 = keys::item1(name());
  const keys::Key key2 = keys::item2(name());
  const int32_t g1 = prefs.get(key1);
  // A missing second key reads as kNoSecondGood, so a customer with one good skips the second
  // check and has its second goods object removed below.
  const int32_t g2 = prefs.get(key2, keys::kNoSecondGood);
  // A key of 1 under this name may come from another kind of component, or the store may be
  // damaged: a customer whose goods cannot be shown is not served rather than shown wrongly.
  if (!check_goods(*manager, g1, key1) ||
      (g2 != keys::kNoSecondGood && !check_goods(*manager, g2, key2))) {
    engine().destroy(object());
    return;
  }
  // Dressing starts after both goods have passed, so a bad second number removes the customer
  // before the first good is touched.
  dress(*manager, 0, g1);
  if (g2 == keys::kNoSecondGood) {
    if (_Item.size() > 1 && _Item[1]) engine().destroy(*_Item[1]);
    return;
  }
  dress(*manager, 1, g2);
}

bool PayOutCustomer::check_goods(const PayOutManager& manager, int32_t goods,
                                 std::string_view key) const {
  if (!goods::is_goods_number(goods)) {
    Log::warning("PayOutCustomer '" + name() + "': '" + std::string(key) + "' holds " +
                 std::to_string(goods) + ", not a goods number from " +
                 std::to_string(goods::kFirst) + " to " + std::to_string(goods::kLast) +
                 "; the customer is not served");
    return false;
  }
  if (!manager.item_sprite(goods)) {
    Log::warning("PayOutCustomer '" + name() + "': no picture for goods number " +
                 std::to_string(goods) + "; the customer is not served");
    return false;
  }
  return true;
}

void PayOutCustomer::dress(const PayOutManager& manager, size_t item, int32_t goods) {
  if (item >= _Item.size() || !_Item[item]) {
    Log::error("PayOutCustomer '" + name() + "': '_Item' has no element " + std::to_string(item));
    return;
  }
  SceneObject& good = *_Item[item];
  if (auto* image = good.get_component<UIImage>()) {
    // Dereferenced without a test: start() gets here only after check_goods() has found a picture
    // for this number.
    image->sprite = *manager.item_sprite(goods);
    image->set_enabled(true);
  }
  good.set_tag(std::string(goods::tag_of(goods)));
}

}  // namespace bw
