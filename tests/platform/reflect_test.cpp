#include "platform/reflect.h"

#include <gtest/gtest.h>

namespace bw::test {
namespace {

class Plain : public Component {
 public:
  BW_CLASS(Plain, Component);
  int32_t n = 0;
  static void bind(Binder<Plain>& b) { b.field("n", &Plain::n); }
};
// Death tests need a child process (none in the browser build): their classes go with them.
#if GTEST_HAS_DEATH_TEST
namespace elsewhere {
class Plain : public Component {
 public:
  BW_CLASS(Plain, Component);
};
}  // namespace elsewhere
#endif

// A base that binds a shared group once; the classes below it have the group too.
class Shelf : public Component {
 public:
  BW_CLASS(Shelf, Component);
  int32_t capacity = 0;
  int32_t cleared = 0;
  static void bind(Binder<Shelf>& b) {
    b.field("capacity", &Shelf::capacity).op("Clear", &Shelf::Clear);
  }
  // Counts its calls, so a test can see which object an operation ran on.
  void Clear() { ++cleared; }
};
class FruitShelf : public Shelf {
 public:
  BW_CLASS(FruitShelf, Shelf);
  std::string fruit;
  static void bind(Binder<FruitShelf>& b) { b.field("fruit", &FruitShelf::fruit); }
};
// Binds nothing of its own: it has what its bases bind.
class Crate final : public FruitShelf {
 public:
  // With no bind here, Crate::bind finds the one of FruitShelf. It must still run only once for
  // this class, since binding "fruit" twice would abort.
  BW_CLASS(Crate, FruitShelf);
};

#if GTEST_HAS_DEATH_TEST
// Binds its base's field again, as a class did before its base bound it.
class RepeatsItsBase final : public Shelf {
 public:
  BW_CLASS(RepeatsItsBase, Shelf);
  static void bind(Binder<RepeatsItsBase>& b) { b.field("capacity", &RepeatsItsBase::capacity); }
};
class RepeatsAnOperation final : public Shelf {
 public:
  BW_CLASS(RepeatsAnOperation, Shelf);
  static void bind(Binder<RepeatsAnOperation>& b) { b.op("Clear", &RepeatsAnOperation::Clear); }
};
#endif

std::vector<std::string> field_names(const ClassInfo& info) {
  std::vector<std::string> out;
  for (const FieldInfo& f : info.fields) out.push_back(f.name);
  return out;
}

TEST(Registry, RegisteringAClassAgainGivesWhatIsThere) {
  Registry registry;
  ClassInfo& first = registry.add<Plain>();
  ClassInfo& again = registry.add<Plain>();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(again.name, "Plain");
  EXPECT_EQ(again.fields.size(), 1u);  // bound once
  EXPECT_EQ(registry.names().size(), 1u);
}

#if GTEST_HAS_DEATH_TEST
TEST(RegistryDeathTest, OneNameForTwoClassesAborts) {
  EXPECT_DEATH(
      {
        Registry registry;
        registry.add<Plain>();
        registry.add<elsewhere::Plain>();
      },
      "component class name 'Plain' taken by two classes");
}
#endif

TEST(Registry, AClassHasWhatItsBoundBasesBindBeforeItsOwn) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"Shelf", {"capacity"}},
      {"FruitShelf", {"capacity", "fruit"}},
      {"Crate", {"capacity", "fruit"}},
  };
  Registry registry;
  registry.add<Shelf>();
  registry.add<FruitShelf>();
  registry.add<Crate>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClassInfo* info = registry.find(c.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(field_names(*info), c.fields);
    EXPECT_NE(info->op("Clear"), nullptr);
  }
  // The base's field and operation act on the derived object.
  const ClassInfo& crate_info = registry.info<Crate>();
  Crate original, copy;
  original.capacity = 7;
  crate_info.field("capacity")->copy(copy, original);
  EXPECT_EQ(copy.capacity, 7);
  crate_info.op("Clear")->call(copy, {});
  EXPECT_EQ(copy.cleared, 1);
}

#if GTEST_HAS_DEATH_TEST
TEST(RegistryDeathTest, AFieldOrOperationBoundAgainOverItsBaseAborts) {
  EXPECT_DEATH(
      {
        Registry registry;
        registry.add<RepeatsItsBase>();
      },
      "field 'capacity' bound twice in component class 'RepeatsItsBase'");
  EXPECT_DEATH(
      {
        Registry registry;
        registry.add<RepeatsAnOperation>();
      },
      "operation 'Clear' bound twice in component class 'RepeatsAnOperation'");
}
#endif

}  // namespace
}  // namespace bw::test
