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

// A base that binds a shared group once; its subclasses inherit it.
class Shelf : public Component {
 public:
  int32_t capacity = 0;
  int32_t cleared = 0;
  static void bind(Binder<Shelf>& b) {
    b.field("capacity", &Shelf::capacity).op("Clear", &Shelf::Clear);
  }
  void Clear() { ++cleared; }
};
class FruitShelf : public Shelf {
 public:
  std::string fruit;
  static void bind(Binder<FruitShelf>& b) { b.field("fruit", &FruitShelf::fruit).inherit<Shelf>(); }
};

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

TEST(Registry, AClassInheritsTheFieldsAndOperationsItsBaseBinds) {
  Registry registry;
  const ClassInfo& info = registry.add<FruitShelf>("FruitShelf");
  std::vector<std::string> fields;
  for (const FieldInfo& f : info.fields) fields.push_back(f.name);
  EXPECT_EQ(fields, (std::vector<std::string>{"fruit", "capacity"}));
  FruitShelf shelf;
  ASSERT_NE(info.op("Clear"), nullptr);
  info.op("Clear")->call(shelf, {});
  EXPECT_EQ(shelf.cleared, 1);
}

}  // namespace
}  // namespace bw::test
