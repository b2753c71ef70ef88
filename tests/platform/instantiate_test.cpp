// Copies of objects: what a copied component takes over from its original.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "support/test_world.h"

namespace bw::test {
namespace {

// Bound fields, state of its own and a member no C++ copy could take.
class InstantiateTestStocked : public Component {
 public:
  BW_CLASS(InstantiateTestStocked, Component);
  int32_t count = 1;
  std::vector<Ref<SceneObject>> shelf;
  PoolList<Ref<SceneObject>> back_shelf;  // the same kind of list, its storage from the pool
  int32_t sold = 0;                       // not bound: run-time state
  std::unique_ptr<int> ledger = std::make_unique<int>(0);
  static void bind(Binder<InstantiateTestStocked>& b) {
    b.field("count", &InstantiateTestStocked::count)
        .field("shelf", &InstantiateTestStocked::shelf)
        .field("back_shelf", &InstantiateTestStocked::back_shelf);
  }
};

struct InstantiateTest : ::testing::Test {
  static void SetUpTestSuite() {
    TestWorld::default_config();
    Registry::global().add<InstantiateTestStocked>();
  }
  TestWorld world;
};

TEST_F(InstantiateTest, ACopyTakesTheBoundFieldsAndTheEnabledFlagOnly) {
  SceneObject& original = world.object("Stall");
  SceneObject& item = world.object("Item", &original);
  auto& s = original.add_component<InstantiateTestStocked>();
  s.count = 7;
  s.shelf = {item.ref(), nullptr};
  s.back_shelf = {nullptr, item.ref(), item.ref()};
  s.sold = 3;
  s.set_enabled(false);

  SceneObject& copy = world.engine().instantiate(original, nullptr);
  auto* c = copy.get_component<InstantiateTestStocked>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, 7);
  ASSERT_EQ(c->shelf.size(), 2u);
  EXPECT_EQ(c->shelf[0].get(), copy.child(0));  // inside the copy: the copy's own object
  EXPECT_FALSE(c->shelf[1]);
  ASSERT_EQ(c->back_shelf.size(), 3u);
  EXPECT_FALSE(c->back_shelf[0]);
  EXPECT_EQ(c->back_shelf[1].get(), copy.child(0));
  EXPECT_EQ(c->back_shelf[2].get(), copy.child(0));
  EXPECT_EQ(s.back_shelf[1].get(), &item) << "the original keeps its own";
  EXPECT_EQ(c->sold, 0);
  EXPECT_FALSE(c->enabled());
  ASSERT_NE(c->ledger, nullptr);
}

// Only the copied root is renamed, and a copy of a copy adds to the copy's name.
TEST_F(InstantiateTest, ACopysNameIsItsOriginalsWithCloneAdded) {
  SceneObject& original = world.object("Basket");
  world.object("Handle", &original);
  SceneObject& copy = world.engine().instantiate(original, nullptr);
  SceneObject& copy_of_copy = world.engine().instantiate(copy, nullptr);
  EXPECT_EQ(copy.name(), "Basket(Clone)");
  EXPECT_EQ(copy.child(0)->name(), "Handle");
  EXPECT_EQ(copy_of_copy.name(), "Basket(Clone)(Clone)");
  EXPECT_EQ(&copy.name(), &world.engine().instantiate(original, nullptr).name())
      << "copies share their name";
}

// A copy placed inside its own original (under the original, or under one of its children)
// copies the original as it was, once.
TEST_F(InstantiateTest, ACopyUnderItsOwnOriginalCopiesItOnce) {
  SceneObject& original = world.object("Tray");
  SceneObject& cup = world.object("Cup", &original);
  for (SceneObject* parent : {&original, &cup}) {
    SCOPED_TRACE(parent->name());
    const int children_before = original.child_count();
    SceneObject& copy = world.engine().instantiate(original, parent);
    EXPECT_EQ(copy.parent(), parent);
    EXPECT_EQ(copy.child_count(), children_before) << "the copy is not copied into itself";
    EXPECT_EQ(copy.child(0)->name(), "Cup");
  }
}

// Every template of every shipped scene copies whole: the same objects with the same
// components, in order, and not one error line.
TEST_F(InstantiateTest, EveryShippedTemplateCopiesWhole) {
  int templates = 0;
  for (const auto& file : std::filesystem::directory_iterator(BW_ASSETS_DIR "/scenes")) {
    TestWorld scene;
    scene.load(file.path().stem().string());
    std::vector<SceneObject*> roots(scene.engine().roots().begin(), scene.engine().roots().end());
    for (SceneObject* original : roots) {
      if (!original->is_template()) continue;
      ++templates;
      SceneObject& copy = scene.engine().instantiate(*original, nullptr);
      std::function<void(const SceneObject&, const SceneObject&)> same = [&](const SceneObject& a,
                                                                             const SceneObject& b) {
        ASSERT_EQ(a.components().size(), b.components().size()) << a.name();
        for (size_t i = 0; i < a.components().size(); ++i)
          EXPECT_EQ(&a.components()[i]->class_info(), &b.components()[i]->class_info());
        ASSERT_EQ(a.child_count(), b.child_count()) << a.name();
        for (int i = 0; i < a.child_count(); ++i) same(*a.child(i), *b.child(i));
      };
      same(*original, copy);
    }
    for (const LogEntry& e : Log::captured())
      EXPECT_NE(e.level, LogLevel::error) << file.path() << ": " << e.text;
  }
  EXPECT_GT(templates, 0);
}

}  // namespace
}  // namespace bw::test
