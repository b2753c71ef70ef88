#include "common/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace bw::test {
namespace {

// The texts the store holds; saved games depend on every byte of them.
struct KeyCase {
  keys::Key key;
  std::string text;
};

TEST(Keys, SpellTheStoredTexts) {
  const std::string long_name(70, 'C');                      // longer than a key kept in place
  const std::string edge_name(keys::Key::kInline - 5, 'n');  // just fills it with "Item1"
  const KeyCase cases[] = {
      {keys::own("Customer1"), "Customer1"},
      {keys::own(""), ""},
      {keys::item1("Customer1"), "Customer1Item1"},
      {keys::item2("Customer12"), "Customer12Item2"},
      {keys::level_button(1), "b-1"},
      {keys::level_button(24), "b-24"},
      {keys::level_button(-3), "b--3"},
      {keys::customer_item_count(0), "customer0ItemCount"},
      {keys::customer_item_count(17), "customer17ItemCount"},
      {keys::customer_item_index(3, 2), "customer3ItemCount2Index"},
      {keys::customer_item_index(2147483647, -2147483647 - 1),
       "customer2147483647ItemCount-2147483648Index"},
      {keys::own(long_name), long_name},
      {keys::item1(long_name), long_name + "Item1"},
      {keys::item2(edge_name), edge_name + "Item2"},
      {keys::item1(edge_name + "x"), edge_name + "xItem1"},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(std::string_view(c.key), c.text);
    EXPECT_EQ(c.key.str(), c.text);
  }
}

}  // namespace
}  // namespace bw::test
