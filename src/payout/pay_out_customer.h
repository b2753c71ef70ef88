// A customer of the pay-out queue: at load it leaves the scene unless the market served it,
// and otherwise shows the goods it bought.
#pragma once

#include <string_view>
#include <vector>

#include "platform/reflect.h"

namespace bw {

class PayOutManager;

class PayOutCustomer : public Component {
 public:
  BW_CLASS(PayOutCustomer, Component);
  std::vector<Ref<SceneObject>> _Item;  // scene data: [0] first good, [1] second good

  static void bind(Binder<PayOutCustomer>& b);
  void start() override;

 private:
  // Whether `goods` can be shown; otherwise a warning names this customer and `key`.
  bool check_goods(const PayOutManager& manager, int32_t goods, std::string_view key) const;
  void dress(const PayOutManager& manager, size_t item, int32_t goods);
};

}  // namespace bw
