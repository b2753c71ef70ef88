/*
 * Builds the composite store keys by plain joining, with no separator between the parts.
 */
#include "shell/keys.h"

namespace bw::keys {

std::string item1(std::string_view customer_name) { return std::string(customer_name) + "Item1"; }

std::string item2(std::string_view customer_name) { return std::string(customer_name) + "Item2"; }

std::string level_button(int level) { return "b-" + std::to_string(level); }

std::string customer_item_count(int customer_id) {
  return std::string(kCustomer) + std::to_string(customer_id) + "ItemCount";
}

// Customer 3 with index 0 gives "customer3ItemCount0Index", because the count key serves as the
// prefix.
std::string customer_item_index(int customer_id, int index) {
  return customer_item_count(customer_id) + std::to_string(index) + "Index";
}

}  // namespace bw::keys
