#include "platform/reflect.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

class Plain : public Component {
 public:
  int32_t n = 0;
  static void bind(Binder<Plain>& b) { b.field("n", &Plain::n); }
};
class Other : public Component {};

TEST(Registry, RegisteringAClassAgainGivesWhatIsThere) {
  Registry registry;
  ClassInfo& first = registry.add<Plain>("Plain");
  ClassInfo& again = registry.add<Plain>("Plain");
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.fields.size(), 1u);  // bound once
  EXPECT_EQ(registry.names().size(), 1u);
}

TEST(RegistryDeathTest, OneNameForTwoClassesOrTwoNamesForOneAbort) {
  EXPECT_DEATH(
      {
        Registry registry;
        registry.add<Plain>("Plain");
        registry.add<Other>("Plain");
      },
      "registered under two names or two classes");
  EXPECT_DEATH(
      {
        Registry registry;
        registry.add<Plain>("Plain");
        registry.add<Plain>("Simple");
      },
      "registered under two names or two classes");
}

}  // namespace
}  // namespace bw::test
